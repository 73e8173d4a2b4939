// The frame of the books: page changes, the page lifetime, the window buttons, the save
// button, the start hooks, and pictures of the frame in both schemes and books.
#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "tests/support/fakes.h"
#include "ui/components/glass.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/shell/mode_switch.h"
#include "ui/shell/nav_tile.h"
#include "ui/shell/page_host.h"
#include "ui/shell/shell.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/top_bar.h"
#include "ui/shell/user_row.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace qj;

namespace {

// A store in a scratch folder, a window of the program's size and a shell in it.
struct Frame {
  QTemporaryDir dir;
  AppStore store;
  QWidget window;
  QPointer<Shell> shell;

  explicit Frame(int page = 0, ShellContext ctx = {}, bool demo = false, bool dark = false) {
    store.dataFile = dir.filePath("data.json");
    store.mode = BookMode::company;
    if (demo) {
      store.loadDemo();
    }
    store.setDark(dark);
    window.resize(1380, 880);
    auto* lay = new QVBoxLayout(&window);
    lay->setContentsMargins(0, 0, 0, 0);
    shell = new Shell(store, std::move(ctx), page, &window);
    lay->addWidget(shell);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
  }
  // Runs the queued rebuilds of the turn.
  static void settle() { QCoreApplication::processEvents(); }

  template <class T = QWidget> T* find(const QString& name) const {
    return window.findChild<T*>(name);
  }
  void tap(const QString& name) const {
    QWidget* w = find(name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle();
  }
  QString title() const { return shell->topBar()->title(); }
  int selectedTile() const {
    const QList<NavTile*> tiles = shell->sidebar()->tiles();
    for (int i = 0; i < tiles.size(); ++i) {
      if (tiles[i]->selected()) {
        return i;
      }
    }
    return -1;
  }
  QStringList toasts() const {
    QStringList out;
    for (QWidget* w : OverlayHost::of(const_cast<QWidget*>(&window))->toasts()) {
      if (auto* t = qobject_cast<ToastEntry*>(w)) {
        out << (t->isError() ? "error " : "") + t->message();
      }
    }
    return out;
  }
};

QString galleryDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
  QDir().mkpath(dir);
  return QDir(dir).absolutePath();
}

} // namespace

class TstShell : public QObject {
  Q_OBJECT
  FakeWindowControl window_;

private slots:
  void initTestCase() {
    // The packaged logo, read from the current folder.
    QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR));
    Anim::setInstant(true);
    Clock::setFixed(DateTime(QDate(2026, 3, 18), 10LL * 3600 * 1000000));
    WindowControl::setInstance(&window_);
  }
  void cleanupTestCase() {
    WindowControl::setInstance(nullptr);
    Clock::reset();
  }
  void init() { window_.calls.clear(); }

  void grabs_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<int>("page");
    QTest::newRow("company light") << false << false << 1;
    QTest::newRow("company dark") << true << false << 1;
    QTest::newRow("personal light") << false << true << 2;
    QTest::newRow("personal dark") << true << true << 2;
    QTest::newRow("account light") << false << false << -1;
  }
  void grabs() {
    QFETCH(bool, dark);
    QFETCH(bool, personal);
    QFETCH(int, page);
    Frame f(page, {}, true, dark);
    if (personal) {
      f.tap("shell.switchBook.personal");
      f.shell->navigate(page);
    }
    const QImage img = f.window.grab().toImage();
    QCOMPARE(img.size(), QSize(1380, 880));
    const QString name = QString("shell-%1-%2-%3.png")
                             .arg(personal ? "personal" : "company", dark ? "dark" : "light")
                             .arg(page);
    QVERIFY(img.save(QDir(galleryDir()).filePath(name)));
    img.copy(0, 0, 560, 300).scaled(1120, 600).save(QDir(galleryDir()).filePath("zoomA-" + name));
    img.copy(880, 0, 500, 120).scaled(1000, 240).save(QDir(galleryDir()).filePath("zoomB-" + name));
    img.copy(0, 740, 400, 140).scaled(800, 280).save(QDir(galleryDir()).filePath("zoomC-" + name));
  }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
