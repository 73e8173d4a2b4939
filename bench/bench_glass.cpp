// Paint time of the heaviest component, a window-sized Glass with backdrop blur and shadow, and
// of opening side panels. Prints the first frame of a glass after it is shown (backdrop taken and
// blurred, shadow drawn, the window rendered), frames at rest (cached face) and frames while the
// panel moves (face recomposed from the cached backdrop); then, for three side panels opened one
// after another, the longest frame and all frames until the panel has settled, with the
// opening's motion and with motion off.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "ui/components/glass.h"
#include "ui/components/panel_frame.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/panel.h"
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
    // A page of text, as behind every real panel.
    p.setFont(txt(13, col(Skin::cur().ink)).font);
    for (int y = 20; y < height(); y += 22)
      p.drawText(20, y, QStringLiteral("2026-03-05  记-12  销售商品 · 星河公司  113,000.00"));
  }
};

double msPerFrame(int frames, const std::function<void()>& frame) {
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < frames; ++i)
    frame();
  return double(t.nsecsElapsed()) / 1e6 / frames;
}

struct Frames {
  double longest = 0;
  double total = 0;
  int count = 0;
};

// Runs the event loop for `ms`, timing each turn that did any work as one frame.
Frames runFrames(int ms) {
  Frames out;
  QElapsedTimer all;
  all.start();
  while (all.elapsed() < ms) {
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double took = double(t.nsecsElapsed()) / 1e6;
    if (took > 0.2) {
      out.longest = std::max(out.longest, took);
      out.total += took;
      ++out.count;
    }
  }
  return out;
}

// A detail sheet: the panel frame around an empty body.
class Sheet : public PanelContent<int> {
public:
  Sheet() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PanelFrame(QStringLiteral("凭证详情"),
                                     QStringLiteral("记-12 · 2026-03-05"), new QWidget, {},
                                     [this] { close(); }));
  }
};

void openPanels(QWidget& window, bool motion) {
  Anim::setInstant(!motion);
  for (int n = 1; n <= 3; ++n) {
    auto* sheet = new Sheet;
    QElapsedTimer t;
    t.start();
    showPanel(&window, sheet);
    const double call = double(t.nsecsElapsed()) / 1e6;
    const Frames f = runFrames(motion ? kPanelTransitionMs + 200 : 120);
    std::printf("panel %d (%s): showPanel %.2f ms, longest frame %.2f ms, %d frames %.1f ms\n", n,
                motion ? "motion" : "no motion", call, f.longest, f.count, f.total);
    sheet->close();
    runFrames(motion ? kPanelTransitionMs + 100 : 50);
  }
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
  window.show();
  QCoreApplication::processEvents();

  // The first frame of a glass: shown, its backdrop taken, the window drawn with it.
  auto* glass =
      new Glass({.radius = 30, .blur = 26, .strong = true, .shadow = true}, nullptr, &window);
  glass->hide();
  glass->setGeometry(QRect(QPoint(0, 0), size));
  QImage target(size, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent); // as a window's backing store, already in memory
  QElapsedTimer cold;
  cold.start();
  glass->show();
  glass->captureBackdrop();
  const double captureMs = double(cold.nsecsElapsed()) / 1e6;
  window.render(&target);
  const double coldMs = double(cold.nsecsElapsed()) / 1e6;

  const int frames = 200;
  const double restMs = msPerFrame(frames, [&] { glass->render(&target); });
  int step = 0;
  const double movingMs = msPerFrame(frames, [&] {
    glass->move(0, (++step % 2) ? 1 : 0); // inside the captured area: no new capture
    glass->render(&target);
  });
  std::printf("glass %dx%d blur 26: first frame %.2f ms (backdrop %.2f ms), at rest %.3f ms/frame, "
              "moving %.3f ms/frame\n",
              size.width(), size.height(), coldMs, captureMs, restMs, movingMs);
  delete glass;

  openPanels(window, true);
  openPanels(window, false);
  return restMs < 4.0 ? 0 : 1;
}
