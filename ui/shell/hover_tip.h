#pragma once
// The frame's own tooltip: a dark bubble above a button, shown after the pointer rests on it
// and gone shortly after it leaves.

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qj {

class TipBubble : public QWidget {
  Q_OBJECT
public:
  TipBubble(const QString& text, QWidget* parent);
  QString text() const { return text_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
};

class HoverTip : public QObject {
  Q_OBJECT
public:
  static constexpr int kShowMs = 260, kHideMs = 80;

  // Watches `target`; the bubble lives in the target's window.
  HoverTip(QWidget* target, const QString& text);
  ~HoverTip() override;
  // The bubble while it shows, else null.
  TipBubble* bubble() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showBubble();
  void hideBubble();

  QWidget* target_;
  QString text_;
  QTimer showTimer_, hideTimer_;
  QPointer<TipBubble> bubble_;
};

} // namespace qj
