#pragma once
// The frame of every side panel: a strong glass card with a title, actions and a close button.
#include <QList>
#include <QWidget>
#include <functional>

namespace qj {

class Glass;
class IconButton;

class PanelFrame : public QWidget {
  Q_OBJECT
public:
  PanelFrame(const QString& title, const QString& subtitle, QWidget* body,
             const QList<QWidget*>& actions, std::function<void()> onClose,
             QWidget* parent = nullptr);

  Glass* card() const { return card_; }
  QWidget* body() const { return body_; }
  IconButton* closeButton() const { return close_; }

  static constexpr int kInset = 12;

private:
  Glass* card_;
  QWidget* body_;
  IconButton* close_;
};

} // namespace qj
