// The floor of the start benchmark: the least a Qt Widgets program does before its first
// frame. One window the size of the program's with one line of Chinese text in the system's
// font, shown and painted once; the first paint is written to the same log, the same way, so
// the benchmark measures both alike.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF4, 0xF6, 0xFB));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("青简账税"));
    if (!painted_) {
      painted_ = true;
      // After the paint has really happened, not from inside it.
      // Its first frame is its content too.
      QTimer::singleShot(0, this, [] {
        log("first frame");
        log("first content");
      });
    }
  }

private:
  static void log(const char* line) {
    QFile f(QDir(QDir::tempPath()).filePath(QStringLiteral("qj_sys.log")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
      f.write(QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' ' + line +
              '\n');
    }
  }
  bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window w;
  w.resize(1380, 880);
  w.show();
  return QApplication::exec();
}
