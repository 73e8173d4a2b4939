#pragma once
// A full-window page that paints its own background and places its children by hand.

#include <QWidget>

#include <functional>

class QPainter;

namespace qj {

class Backdrop : public QWidget {
  Q_OBJECT
public:
  explicit Backdrop(QWidget* parent = nullptr);
  std::function<void(QPainter&, const QRectF&)> onPaint;
  std::function<void()> onResize;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
};

} // namespace qj
