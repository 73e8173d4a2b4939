#pragma once
// A share of a whole as a filled bar.

#include <QColor>
#include <QWidget>

namespace qj {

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

} // namespace qj
