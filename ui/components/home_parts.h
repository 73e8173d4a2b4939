#pragma once
// Small painted parts of the personal pages: a share bar, a short
// vertical rule, a text link and a text that wraps to its width.
#include <QColor>
#include <QWidget>
#include <functional>

#include "core/base/theme.h"
#include "ui/style/style.h"

namespace qj {

class PointerTracker;

// A bar with rounded ends on a track in `line`, filled to `share` (0..1).
class ShareBar : public QWidget {
  Q_OBJECT
public:
  ShareBar(qreal share, const QColor& color, int height, QWidget* parent = nullptr);
  qreal share() const { return share_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  qreal share_;
  QColor color_;
};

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
