// Paint time of the heaviest component: a window-sized Glass with backdrop blur and shadow.
// Prints the cold frame (backdrop taken and blurred), frames at rest (cached face) and frames
// while the panel moves (face recomposed from the cached backdrop).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/components/glass.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

using namespace qj;

namespace {

class Backdrop : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, col(Skin::cur().bgTop));
    g.setColorAt(1, col(Skin::cur().bgBottom));
    p.fillRect(rect(), g);
    p.setPen(QPen(col(Skin::cur().ink), 3));
    for (int x = -height(); x < width(); x += 24)
      p.drawLine(x, 0, x + height(), height());
  }
};

double msPerFrame(int frames, const std::function<void()>& frame) {
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < frames; ++i)
    frame();
  return double(t.nsecsElapsed()) / 1e6 / frames;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Anim::setInstant(true);
  const QSize size(1380, 880);
  Backdrop window;
  window.resize(size);
  auto* glass =
      new Glass({.radius = 30, .blur = 26, .strong = true, .shadow = true}, nullptr, &window);
  glass->setGeometry(QRect(QPoint(0, 0), size));
  window.show();
  QCoreApplication::processEvents();

  QImage target(size, QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer cold;
  cold.start();
  glass->captureBackdrop();
  glass->render(&target);
  const double coldMs = double(cold.nsecsElapsed()) / 1e6;

  const int frames = 200;
  const double restMs = msPerFrame(frames, [&] { glass->render(&target); });
  int step = 0;
  const double movingMs = msPerFrame(frames, [&] {
    glass->move(0, (++step % 2) ? 1 : 0); // inside the captured area: no new capture
    glass->render(&target);
  });

  std::printf(
      "glass %dx%d blur 26: cold frame %.2f ms, at rest %.3f ms/frame, moving %.3f ms/frame\n",
      size.width(), size.height(), coldMs, restMs, movingMs);
  return restMs < 4.0 ? 0 : 1;
}
