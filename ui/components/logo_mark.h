#pragma once
// The product's logo picture in a circle, optionally with a soft shadow below it.

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace qj {

class Overhang;

class LogoMark : public QWidget {
  Q_OBJECT
public:
  LogoMark(qreal diameter, bool shadow, QWidget* parent = nullptr);
  ~LogoMark() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasPicture() const { return !picture_.isNull(); }
  // The packaged logo; null when it is not there.
  static QImage picture();

protected:
  void paintEvent(QPaintEvent*) override;

private:
  qreal diameter_;
  QImage picture_;
  QPointer<Overhang> shadow_;
};

} // namespace qj
