#pragma once
// The one overlay layer of a window: side panels and toasts live here, over the window content.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace qj {

class OverlayHost : public QWidget {
  Q_OBJECT
public:
  // The host of the window that holds `context`, created on first use; null without a context.
  static OverlayHost* of(QWidget* context);

  // Modal layers take the pointer; while none is open, clicks pass through to the content.
  void addModal(QWidget* layer);
  void addToast(QWidget* toast);
  QList<QWidget*> modals() const;
  QList<QWidget*> toasts() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void childEvent(QChildEvent* event) override;

private:
  explicit OverlayHost(QWidget* window);
  void restack();
  void updateInput();

  QList<QPointer<QWidget>> modals_;
  QList<QPointer<QWidget>> toasts_;
};

} // namespace qj
