/*
 * A divider widget that keeps a fractional thickness for painting and a whole-pixel height for
 * layout.
 */
#pragma once
// A full-width hairline.
#include <QWidget>

namespace qj {

class ThinDivider : public QWidget {
  Q_OBJECT
public:
  explicit ThinDivider(qreal thickness = 1, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  qreal thickness_;
};

} // namespace qj
