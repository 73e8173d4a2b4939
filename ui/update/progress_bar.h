#pragma once
// The update's progress bar: 6 pixels high with round ends, a fraction or, without one, a
// segment that runs along the track.

#include <QWidget>

class QTimer;

namespace qj {

class UpdateProgressBar : public QWidget {
  Q_OBJECT
public:
  explicit UpdateProgressBar(QWidget* parent = nullptr);
  // fraction < 0: indeterminate.
  void setFraction(double fraction);
  double fraction() const { return fraction_; }
  QSize sizeHint() const override { return {200, 6}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  double fraction_ = -1;
  qreal phase_ = 0;
  QTimer* tick_;
};

} // namespace qj
