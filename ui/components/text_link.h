#pragma once
// A line of text that acts when tapped.

#include "ui/style/style.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace qj {

class PointerTracker;

// A line of text that runs an action when tapped, with the pointing hand.
class TextLink : public QWidget {
  Q_OBJECT
public:
  TextLink(const QString& text, const TextStyle& style, std::function<void()> onTap,
           QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  TextStyle style_;
  PointerTracker* pointer_;
};

} // namespace qj
