// The frame of the books: page changes, the page lifetime, the window buttons, the save
// button, the start hooks, and pictures of the frame in both schemes and books.
#include "core/base/clock.h"
#include "core/pages/dashboard.h"
#include "core/pages/page_index.h"
#include "core/pages/personal_home.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "tests/support/fakes.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_services.h"
#include "ui/account/account_page.h"
#include "ui/components/app_field.h"
#include "ui/components/glass.h"
#include "ui/components/num.h"
#include "ui/components/search_field.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/motion/page_switch.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/due_card.h"
#include "ui/shell/hover_tip.h"
#include "ui/shell/launch_fade.h"
#include "ui/shell/mode_switch.h"
#include "ui/shell/nav_tile.h"
#include "ui/shell/page_host.h"
#include "ui/shell/pages.h"
#include "ui/shell/shell.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/tax_schedule.h"
#include "ui/shell/title_bar.h"
#include "ui/shell/top_bar.h"
#include "ui/shell/user_row.h"
#include "ui/vouchers/voucher_editor.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace qj;

namespace {

struct FrameOptions {
  int page = 0;
  bool personal = false; // the personal book, not the company's
  ShellContext context = {};
  bool demo = false; // both demo books
  bool dark = false;
  bool motion = false; // animations run (the fixture makes them jump to their end)
  bool login = false;  // a stored login when the shell is made
};

// A shell in the fixture's window, on a store that writes into a scratch folder.
struct Frame {
  QTemporaryDir dir;
  ScreenFixture fx;
  AppStore& store;
  QWidget& window;
  QPointer<Shell> shell;

  explicit Frame(FrameOptions o = {})
      : fx(o.demo ? ScreenFixture::Books::demo : ScreenFixture::Books::fresh), store(fx.store()),
        window(*fx.window()) {
    store.dataFile = dir.filePath("data.json");
    store.mode = o.personal ? BookMode::personal : BookMode::company;
    store.onboarded = true; // the first-run question has tests of its own
    fx.setDark(o.dark);
    if (o.login) {
      store.session = login();
    }
    if (o.motion) {
      Anim::setInstant(false); // the fixture puts the switch back
    }
    shell = fx.show(new Shell(store, std::move(o.context), o.page));
  }
  static OaSession login() {
    OaSession s;
    s.username = "wf";
    s.name = "王芳";
    s.dept = "财务部";
    s.cookie = "sid=1";
    return s;
  }

  template <class T = QWidget> T* find(const QString& name) { return fx.find<T>(name); }
  void tap(const QString& name) { fx.click(name); }
  void settle() { fx.settle(); }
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
  QList<TaxSchedulePanel*> schedules() const { return window.findChildren<TaxSchedulePanel*>(); }
  QStringList toasts() const { return fx.toasts(); }
};

} // namespace

class TstShell : public QObject {
  Q_OBJECT
  FakeWindowControl window_;

private slots:
  void initTestCase() {
    // The packaged logo, read from the current folder.
    QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR));
  }
  void init() {
    window_.calls.clear();
    window_.maximized = false;
  }

  // A page built by the frame opens what it exported through the file browser the frame was
  // handed: the report's folder, or the package folder itself.
  void exportsOpenThroughTheFramesDesktop_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("folder"); // below the documents folder
    QTest::newRow("ledgers") << int(companyPage::ledgers) << "ledger.export"
                             << "报表";
    QTest::newRow("invoices") << int(companyPage::invoices) << "invoices.export"
                              << "报表";
    QTest::newRow("statements") << int(companyPage::statements) << "reports.export"
                                << "报表";
    QTest::newRow("filing") << int(companyPage::filing) << "filing.export"
                            << "申报包/";
    QTest::newRow("settings") << int(companyPage::settings) << "settings.exportPackages"
                              << "申报包/";
  }
  void exportsOpenThroughTheFramesDesktop() {
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, folder);
    QTemporaryDir home;
    qputenv("USERPROFILE", home.path().toUtf8());
    TestServices services;
    {
      ScreenFixture f(ScreenFixture::Books::demo);
      f.store().mode = BookMode::company;
      ShellContext context;
      context.services = services.services();
      f.show(new Shell(f.store(), context, page));
      QVERIFY(f.click(button));
      QTRY_COMPARE_WITH_TIMEOUT(services.desktop.folders().size(), 1, 10000);
      Exporter::waitForIdle();
    }
    const QString docs = QDir(home.path()).filePath(QStringLiteral("Documents/青简账税/"));
    const QString opened = services.desktop.folders().first();
    QVERIFY2(opened.startsWith(docs + folder), qPrintable(opened));
  }

  // Every row of the table names its own index, in page order.
  void pageTable() {
    for (BookMode book : {BookMode::company, BookMode::personal}) {
      const QList<PageEntry>& pages = bookPages(book);
      QCOMPARE(pages.size(), pageCount(book));
      for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages[i].index, i);
        QVERIFY(hasIcon(pages[i].icon));
        QCOMPARE(pages[i].followsStore, i == 0);
      }
      QCOMPARE(pageEntry(book, 99).label, QStringLiteral("设置"));
    }
  }

  // Steps: "tap <objectName>", "navigate <index>" (a page's onNavigate), "defaultMode personal".
  void pageChanges_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("key");
    QTest::newRow("tile") << 0 << QStringList{"tap shell.navigate.3"} << 3 << "发票" << 3
                          << "company-3-false";
    QTest::newRow("onNavigate") << 0 << QStringList{"navigate 6"} << 6 << "申报" << 6
                                << "company-6-false";
    QTest::newRow("account") << 5 << QStringList{"tap shell.openAccount"} << -1 << "账户" << -1
                             << "company--1-false";
    QTest::newRow("account and back")
        << 5 << QStringList{"tap shell.openAccount", "tap shell.closeAccount"} << 5 << "税务" << 5
        << "company-5-false";
    QTest::newRow("user row twice, then back")
        << 2
        << QStringList{"tap shell.openAccount", "tap shell.openAccount", "tap shell.closeAccount"}
        << 2 << "账簿" << 2 << "company-2-false";
    QTest::newRow("start on the account page")
        << -1 << QStringList{"tap shell.closeAccount"} << 0 << "工作台" << 0 << "company-0-false";
    QTest::newRow("book switch") << 6 << QStringList{"tap shell.switchBook.personal"} << 0
                                 << "工作台" << 0 << "personal-0-false";
    QTest::newRow("current book does nothing") << 6 << QStringList{"tap shell.switchBook.company"}
                                               << 6 << "申报" << 6 << "company-6-false";
    QTest::newRow("page 99") << 99 << QStringList{} << 99 << "设置" << 7 << "company-7-false";
    QTest::newRow("page -5") << -5 << QStringList{} << -5 << "设置" << 7 << "company-7-false";
    QTest::newRow("company settings, book turns personal")
        << 7 << QStringList{"defaultMode personal"} << 7 << "设置" << 4 << "personal-4-false";
  }
  void pageChanges() {
    QFETCH(int, start);
    QFETCH(QStringList, steps);
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(int, tile);
    QFETCH(QString, key);
    Frame f({.page = start});
    for (const QString& step : steps) {
      const QString arg = step.section(' ', 1);
      if (step.startsWith("tap ")) {
        f.tap(arg);
      } else if (step.startsWith("navigate ")) {
        f.shell->host()->context().onNavigate(arg.toInt());
      } else if (step == "defaultMode personal") {
        f.store.setDefaultMode(BookMode::personal);
        f.settle();
      }
    }
    QCOMPARE(f.shell->page(), page);
    QCOMPARE(f.title(), title);
    QCOMPARE(f.selectedTile(), tile);
    QCOMPARE(f.shell->host()->key(), key);
    if (page == kAccountPage) {
      QVERIFY(qobject_cast<AccountPage*>(f.shell->host()->page()));
    } else if (key.startsWith(u"company-7-"_qs)) {
      QVERIFY(qobject_cast<SettingsPage*>(f.shell->host()->page()));
    } else {
      QVERIFY(f.shell->host()->page());
    }
    QCOMPARE(f.find("shell.closeAccount")->isVisible(), page == kAccountPage);
    QCOMPARE(f.find("shell.openPalette")->isVisible(), page != kAccountPage);
    QCOMPARE(f.shell->sidebar()->userRow()->active(), page == kAccountPage);
  }

  void bookSwitchToast_data() {
    QTest::addColumn<bool>("entries");
    QTest::newRow("empty personal book") << false;
    QTest::newRow("with entries") << true;
  }
  void bookSwitchToast() {
    QFETCH(bool, entries);
    Frame f({.page = 3});
    if (entries) {
      f.store.loadPersonalDemo();
    }
    f.tap("shell.switchBook.personal");
    const QStringList expected =
        entries ? QStringList{} : QStringList{"个人账还是空的，可在「设置」里载入演示数据"};
    QCOMPARE(f.toasts(), expected);
    QCOMPARE(f.shell->sidebar()->modeSwitch()->book(), BookMode::personal);
    QCOMPARE(f.shell->sidebar()->tiles().size(), 5);
    QCOMPARE(f.shell->sidebar()->subtitle(), QStringLiteral("个人账 · 陈思源"));
  }

  // One action that notifies many times rebuilds the frame once, and a page that follows the
  // store once, in place: the same page object shows the changed books. A fixed page not at all.
  void storeNotifications_data() {
    QTest::addColumn<bool>("personal");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageBuilds");
    QTest::addColumn<QString>("figure"); // a figure of the page that the demo books move
    QTest::newRow("dashboard follows") << false << 0 << 1 << QStringLiteral("dashboard.revenue");
    QTest::newRow("personal home follows")
        << true << 0 << 1 << QStringLiteral("personalHome.income");
    QTest::newRow("vouchers are fixed") << false << 1 << 0 << QString();
    QTest::newRow("account page is fixed") << false << -1 << 0 << QString();
  }
  void storeNotifications() {
    QFETCH(bool, personal);
    QFETCH(int, page);
    QFETCH(int, pageBuilds);
    QFETCH(QString, figure);
    Frame f({.page = page, .personal = personal});
    const auto shownFigure = [&] {
      auto* num = f.fx.shown<Num>(figure);
      return num ? num->value() : -1;
    };
    const qint64 before = figure.isEmpty() ? 0 : shownFigure();
    const int frames = f.shell->frameBuilds();
    const int builds = f.shell->host()->builds();
    QPointer<QWidget> shown = f.shell->host()->page();
    QSignalSpy notes(&f.store, &AppStore::changed);
    f.store.loadDemo();
    f.store.loadPersonalDemo();
    QVERIFY(notes.count() > 2);
    QCOMPARE(f.shell->frameBuilds(), frames); // not before the turn ends
    f.settle();
    QCOMPARE(f.shell->frameBuilds(), frames + 1);
    QCOMPARE(f.shell->host()->builds(), builds + pageBuilds);
    QVERIFY(shown);
    QCOMPARE(f.shell->host()->page(), shown.data());
    if (!figure.isEmpty()) {
      const qint64 now = personal ? personalHome(f.store, Clock::now()).income
                                  : dashboard(f.store, Clock::now()).revenue;
      QVERIFY(now != before);
      QCOMPARE(shownFigure(), now);
      QCOMPARE(f.fx.allShown<Num>(figure).size(), 1);
    }
    QVERIFY(f.shell->view().demoTag); // the frame followed the store
  }

  // A page change that also notifies builds the new page once.
  void actionBuildsOnce() {
    Frame f({.page = 1});
    const int builds = f.shell->host()->builds();
    f.tap("shell.switchBook.personal"); // notifies and changes the page
    f.settle();
    QCOMPARE(f.shell->host()->builds(), builds + 1);
    f.tap("shell.toggleTheme");
    f.settle();
    QCOMPARE(f.shell->host()->builds(), builds + 2);
  }

  // A change of scheme restarts the page shown, with the transition.
  void schemeRestartsPage() {
    Frame f({.page = 1, .motion = true});
    QPointer<QWidget> before = f.shell->host()->page();
    // Called directly: a slow repaint under the sanitizers can outlast the 170 ms exit.
    f.shell->toggleTheme();
    QVERIFY(f.store.dark);
    QCOMPARE(f.shell->host()->key(), QStringLiteral("company-1-true"));
    QVERIFY(f.shell->host()->page() != before.data());
    QVERIFY(f.shell->host()->pageSwitch()->hasOutgoing());
    QCOMPARE(f.find<BarIconBtn>("shell.toggleTheme")->icon(), QStringLiteral("sun"));
    // The same key again starts no transition.
    QTRY_VERIFY(!f.shell->host()->pageSwitch()->hasOutgoing());
    QTRY_VERIFY(!f.shell->host()->pageSwitch()->entering());
    f.shell->navigate(companyPage::vouchers);
    QVERIFY(!f.shell->host()->pageSwitch()->hasOutgoing());
    QVERIFY(!f.shell->host()->pageSwitch()->entering());
  }

  // With motion on, a page reached by a switch looks, once the switch has ended, as the same
  // page opened at start: no frosted card keeps a blurred picture of the page that was left.
  void switchedPageLooksOpened_data() {
    // "tile", "palette", "book", "scheme"; "navigate" goes straight to the page, so that a
    // dialog opens within the switch however slow the machine is.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("dark");   // the scheme of the page reached
    QTest::addColumn<bool>("dialog"); // the palette opens as the switch begins and stays
    QTest::newRow("tile, filing to statements, light")
        << "tile" << int(companyPage::filing) << int(companyPage::statements) << false << false;
    QTest::newRow("tile, ledgers to invoices, dark")
        << "tile" << int(companyPage::ledgers) << int(companyPage::invoices) << true << false;
    QTest::newRow("palette, tax centre to vouchers, light")
        << "palette" << int(companyPage::taxCentre) << int(companyPage::vouchers) << false << false;
    QTest::newRow("scheme, tax centre to dark")
        << "scheme" << int(companyPage::taxCentre) << int(companyPage::taxCentre) << true << false;
    QTest::newRow("scheme, statements to light") << "scheme" << int(companyPage::statements)
                                                 << int(companyPage::statements) << false << false;
    QTest::newRow("book, company filing to personal home, dark")
        << "book" << int(companyPage::filing) << int(kHomePage) << true << false;
    QTest::newRow("dialog over a switching page, light")
        << "navigate" << int(companyPage::taxCentre) << int(companyPage::filing) << false << true;
    QTest::newRow("dialog over a switching page, dark")
        << "navigate" << int(companyPage::filing) << int(companyPage::taxCentre) << true << true;
  }
  void switchedPageLooksOpened() {
    QFETCH(QString, how);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, dark);
    QFETCH(bool, dialog);
    const bool personal = how == "book";
    const auto pageArea = [](Frame& f) {
      QWidget* host = f.shell->host();
      return QRect(host->mapTo(&f.window, QPoint(0, 0)), host->size());
    };
    const QString name = QString("shell-switched-%1-%2-%3").arg(how).arg(to).arg(dark);
    QImage switched;
    QRect area;
    {
      Frame f({.page = from, .demo = true, .dark = how == "scheme" ? !dark : dark, .motion = true});
      QTRY_VERIFY(!f.shell->sidebarPanel()->parentWidget()->graphicsEffect()); // launch fade
      PageSwitch* sw = f.shell->host()->pageSwitch();
      QTRY_VERIFY(!sw->entering());
      if (how == "tile") {
        f.tap(QString("shell.navigate.%1").arg(to));
      } else if (how == "navigate") {
        f.shell->navigate(to);
      } else if (how == "palette") {
        f.shell->openPalette();
        f.tap(QString("palette.choose.%1").arg(to));
      } else if (how == "scheme") {
        f.shell->toggleTheme();
      } else {
        f.shell->switchBook(BookMode::personal);
      }
      QCOMPARE(f.store.dark, dark);
      QCOMPARE(f.shell->page(), to);
      QPointer<DialogLayer> layer;
      if (dialog) {
        QVERIFY(sw->hasOutgoing());
        f.shell->openPalette();
        layer = f.window.findChild<DialogLayer*>();
        QVERIFY(layer);
      }
      // The real end of the switch (and of the dialog's entrance), then every other motion at
      // its end.
      QTRY_VERIFY(!sw->hasOutgoing() && !sw->entering());
      QTRY_VERIFY(!layer || !layer->box()->graphicsEffect()); // at rest
      Anim::setInstant(true);
      area = pageArea(f);
      switched = f.fx.grab(name + "-after").copy(area);
    }
    Frame direct({.page = to, .demo = true, .dark = dark});
    if (personal) {
      direct.shell->switchBook(BookMode::personal);
      direct.settle();
    }
    if (dialog) {
      direct.shell->openPalette();
      direct.settle();
    }
    QCOMPARE(pageArea(direct), area);
    const QImage opened = direct.fx.grab(name + "-direct").copy(area);
    QCOMPARE(switched.size(), opened.size());
    // Small differences of rounding aside, the pictures agree.
    int off = 0;
    for (int y = 0; y < opened.height(); ++y) {
      for (int x = 0; x < opened.width(); ++x) {
        const QRgb a = switched.pixel(x, y), b = opened.pixel(x, y);
        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        off += d > 6;
      }
    }
    QVERIFY2(off * 1000 < opened.width() * opened.height(),
             qPrintable(QString("%1 pixels differ").arg(off)));
  }

  // N opens a new voucher whenever the voucher list is the page shown and no text field has
  // the focus; in a text field it is a letter, and over an open panel it does nothing.
  void newVoucherKey_data() {
    QTest::addColumn<QString>("how"); // "start", "sidebar", "search", "searched", "panel"
    QTest::addColumn<bool>("opens");
    QTest::newRow("fresh start on the list") << "start" << true;
    QTest::newRow("arrived from the sidebar") << "sidebar" << true;
    QTest::newRow("typing in the search box") << "search" << false;
    QTest::newRow("after a search, focus gone") << "searched" << true;
    QTest::newRow("editor panel open") << "panel" << false;
  }
  void newVoucherKey() {
    QFETCH(QString, how);
    QFETCH(bool, opens);
    Frame f({.page = how == "sidebar" ? int(companyPage::dashboard) : int(companyPage::vouchers)});
    if (how == "sidebar") {
      f.tap(QString("shell.navigate.%1").arg(companyPage::vouchers));
    }
    auto* search = f.find<SearchField>("vouchers.search");
    QVERIFY(search);
    if (how == "search" || how == "searched") {
      search->edit()->setFocus();
      QTest::keyClicks(search->edit(), "x");
      f.settle();
      if (how == "searched") {
        search->edit()->clearFocus();
      }
    }
    int editors = 0;
    if (how == "panel") {
      f.tap("vouchers.add");
      editors = 1;
      if (QWidget* focus = QApplication::focusWidget()) {
        focus->clearFocus(); // not in a text field
      }
    }
    QCOMPARE(f.window.findChildren<VoucherEditor*>().size(), editors);
    // The key goes where the window sends it: the focused control, or the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &f.window;
    QTest::keyClick(target, Qt::Key_N);
    f.settle();
    QCOMPARE(f.window.findChildren<VoucherEditor*>().size(), editors + (opens ? 1 : 0));
    QCOMPARE(search->edit()->text(), how == "search"     ? u"xn"_qs
                                     : how == "searched" ? u"x"_qs
                                                         : QString());
  }

  void demoTag() {
    Frame f({.page = 1, .demo = true});
    QVERIFY(f.find("shell.clearDemo")->isVisible());
    f.tap("shell.switchBook.personal");
    QVERIFY(f.find("shell.clearDemo")->isVisible());
    f.store.clearAllDemo();
    f.settle();
    QVERIFY(!f.find("shell.clearDemo")->isVisible());
    QCOMPARE(f.shell->topBar()->bookTag(), QStringLiteral("个人记账报税"));
  }

  void save_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("unnamedEdit");
    QTest::newRow("written") << true << false;
    QTest::newRow("write fails") << false << false;
    // The button's write compares only the records named since the last write, unless an edit
    // named nothing: then it compares them all and still carries it.
    QTest::newRow("after an edit that named nothing") << true << true;
  }
  void save() {
    QFETCH(bool, writable);
    QFETCH(bool, unnamedEdit);
    Frame f({.page = 1, .demo = unnamedEdit});
    const QString edited = QStringLiteral("保存前原地改过");
    if (unnamedEdit) {
      QVERIFY(f.store.write().result().ok()); // the copies the next write compares with
      std::as_const(f.store.vouchers)[3]->lines[0].summary = edited;
      f.store.noteEdited();
      f.store.saveTimer.stop();
    }
    if (!writable) {
      // Every write fails: the data file would lie below a plain file.
      QFile blocker(f.dir.filePath("plain"));
      QVERIFY(blocker.open(QIODevice::WriteOnly));
      f.store.dataFile = f.dir.filePath("plain/data.json");
    }
    f.tap("shell.save");
    QTRY_VERIFY(!f.toasts().isEmpty());
    const QString toast = f.toasts().constFirst();
    if (writable) {
      QCOMPARE(toast, QStringLiteral("已保存到本地账套"));
      QVERIFY(QFileInfo(f.dir.filePath("data.json")).isFile());
      QFile file(f.dir.filePath("data.json"));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll().contains(edited.toUtf8()), unnamedEdit);
    } else {
      QVERIFY2(toast.startsWith("!") && toast.size() > 1, qPrintable(toast));
    }
  }

  void windowButtons() {
    ShellContext context;
    context.services.window = &window_;
    Frame f({.page = 1, .context = context});
    f.tap("shell.minimizeWindow");
    f.tap("shell.toggleMax");
    f.tap("shell.toggleMax");
    DragArea* drag = f.find<DragArea>("shell.dragArea");
    QTest::mouseDClick(drag, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(drag, Qt::RightButton, {}, QPoint(20, 10));
    QTest::mousePress(drag, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(drag, QPoint(60, 12));
    QTest::mouseRelease(drag, Qt::LeftButton, {}, QPoint(60, 12));
    const QPoint menuAt = drag->mapToGlobal(QPoint(20, 10));
    QCOMPARE(window_.calls,
             (QStringList{"minimize", "maximize", "unmaximize", "maximize",
                          QString("menu %1,%2").arg(menuAt.x()).arg(menuAt.y()), "move"}));
    // Close writes first, then asks the window to close (the intercepted path follows).
    window_.calls.clear();
    f.tap("shell.closeWindow");
    QTRY_COMPARE(window_.calls, QStringList{"close"});
    QVERIFY(QFileInfo(f.dir.filePath("data.json")).isFile());
  }

  // The buttons keep to the right band that the runner leaves to the title bar.
  void buttonBand() {
    Frame f({.page = 1});
    const int right = f.window.width();
    for (const char* name : {"shell.minimizeWindow", "shell.toggleMax", "shell.closeWindow"}) {
      QWidget* b = f.find(name);
      const QRect r(b->mapTo(&f.window, QPoint(0, 0)), b->size());
      QVERIFY(r.left() >= right - TitleBar::kButtonBand);
      QVERIFY(r.bottom() < TitleBar::kHeight);
    }
    QCOMPARE(f.shell->titleBar()->height(), 40);
    QCOMPARE(f.shell->topBar()->height(), 66);
    QCOMPARE(f.shell->sidebarPanel()->width(), 224);
  }

  void tooltip() {
    Frame f({.page = 1});
    auto* theme = f.find<BarIconBtn>("shell.toggleTheme");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(theme, &enter);
    QVERIFY(!theme->tip()->bubble());
    QTRY_VERIFY(theme->tip()->bubble());
    TipBubble* bubble = theme->tip()->bubble();
    QCOMPARE(bubble->text(), QStringLiteral("外观"));
    QVERIFY(bubble->geometry().bottom() < theme->mapTo(&f.window, QPoint(0, 0)).y());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(theme, &leave);
    QVERIFY(theme->tip()->bubble());
    QTRY_VERIFY(!theme->tip()->bubble());
  }

  void launchFade() {
    Frame f({.page = 1, .motion = true});
    QWidget* canvas = f.shell->sidebarPanel()->parentWidget();
    auto* fade = qobject_cast<LaunchFade*>(canvas->graphicsEffect());
    QVERIFY(fade);
    QVERIFY(fade->opacity() < 1);
    QVERIFY(fade->scale() >= LaunchFade::kStartScale);
    QTRY_VERIFY(!canvas->graphicsEffect());
  }

  // Before its first tick the fade is fully transparent: nothing of the frame is drawn, not
  // even into the effect's picture, so the window's first frame does not wait for it. Once the
  // frame shows, it is drawn.
  void launchFadeDrawsNothingAtNoOpacity() {
    Frame f({.motion = true}); // for the motion switch; the fade below is a fresh one
    struct Counted : QWidget {
      int paints = 0;
      void paintEvent(QPaintEvent*) override { ++paints; }
    };
    QWidget target;
    target.resize(120, 80);
    auto* inside = new Counted;
    inside->setParent(&target);
    inside->resize(120, 80);
    LaunchFade::play(&target);
    auto* fade = qobject_cast<LaunchFade*>(target.graphicsEffect());
    QVERIFY(fade);
    QCOMPARE(fade->opacity(), 0.0);
    target.grab();
    QCOMPARE(inside->paints, 0);
    QTRY_VERIFY(fade->opacity() > 0);
    target.grab();
    QVERIFY(inside->paints > 0);
    QTRY_VERIFY(!target.graphicsEffect());
  }

  // The frame tells once when the page has reached the screen: not at its first paint, while
  // the entrance fade still lets nothing through, but after a paint that drew a card of the
  // page with the fade showing it.
  void contentShownOnceThePageShows() {
    ScreenFixture fx; // the store, the clock and the fonts
    Anim::setInstant(false);
    QWidget window;
    window.resize(1380, 880);
    auto* shell = new Shell(fx.store(), {}, kHomePage, &window);
    shell->resize(window.size());
    struct Paints : QObject {
      Shell* shell;
      int cards = 0;
      explicit Paints(Shell* s) : shell(s) {}
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<Glass*>(o) &&
            shell->host()->isAncestorOf(static_cast<QWidget*>(o))) {
          ++cards;
        }
        return false;
      }
    } paints(shell);
    qApp->installEventFilter(&paints);
    std::optional<qreal> opacity;
    int cardsAtSignal = 0;
    QObject::connect(shell, &Shell::contentShown, shell, [&] {
      const QWidget* canvas = shell->sidebarPanel()->parentWidget();
      const auto* fade = qobject_cast<LaunchFade*>(canvas->graphicsEffect());
      opacity = fade ? fade->opacity() : 1.0;
      cardsAtSignal = paints.cards;
    });
    QSignalSpy spy(shell, &Shell::contentShown);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY(*opacity > 0);
    QVERIFY(cardsAtSignal > 0);
    QTRY_VERIFY(!Anim::anyRunning());
    window.update();
    QTRY_VERIFY(paints.cards > cardsAtSignal);
    QCOMPARE(spy.size(), 1); // once
    qApp->removeEventFilter(&paints);
  }

  void startSwitches_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("QJ_MENU opens the account page") << "QJ_MENU";
    QTest::newRow("QJ_TOAST") << "QJ_TOAST";
    QTest::newRow("QJ_DUEOPEN") << "QJ_DUEOPEN";
    QTest::newRow("QJ_PANEL opens the tax schedule") << "QJ_PANEL";
  }
  void startSwitches() {
    QFETCH(QString, name);
    ShellContext ctx;
    ctx.switches = {.menu = name == "QJ_MENU",
                    .toast = name == "QJ_TOAST",
                    .dueOpen = name == "QJ_DUEOPEN",
                    .panel = name == "QJ_PANEL"};
    Frame f({.page = 2, .context = ctx});
    if (name == "QJ_PANEL") {
      f.settle();
      QVERIFY(f.schedules().isEmpty()); // delayed, not at once
      QTRY_COMPARE(f.schedules().size(), 1);
      QCOMPARE(f.shell->page(), 2);
    } else if (name == "QJ_MENU") {
      QTRY_COMPARE(f.shell->page(), kAccountPage);
    } else if (name == "QJ_TOAST") {
      QTRY_COMPARE(f.toasts(), QStringList{"个人账还是空的，可在「设置」里载入演示数据"});
    } else {
      QVERIFY(f.shell->dueOpen());
    }
    Frame plain({.page = 2});
    QVERIFY(!plain.shell->dueOpen());
  }

  // QJ_DUEOPEN opens the due list on every start page; on the dashboard, where the card is
  // hidden, it shows open on the next page.
  void dueOpenAtStart_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("on");
    for (int page : {int(kHomePage), int(companyPage::ledgers), int(companyPage::settings),
                     int(kAccountPage)}) {
      QTest::addRow("page %d, switch on", page) << page << true;
      QTest::addRow("page %d, switch off", page) << page << false;
    }
  }
  void dueOpenAtStart() {
    QFETCH(int, page);
    QFETCH(bool, on);
    ShellContext ctx;
    ctx.switches.dueOpen = on;
    Frame f({.page = page, .context = ctx, .demo = true});
    if (page == kHomePage) {
      QVERIFY(!f.window.findChild<DueCard*>());
      f.tap(QString("shell.navigate.%1").arg(companyPage::filing));
    }
    auto* card = f.window.findChild<DueCard*>();
    QVERIFY(card);
    QCOMPARE(card->isOpen(), on);
    QCOMPARE(f.shell->dueOpen(), on);
  }

  // A delayed hook of a shell that is no longer shown does nothing.
  void hooksOfAHiddenShell() {
    ShellContext ctx;
    ctx.switches = {.menu = true, .toast = true, .dueOpen = true, .panel = true};
    Frame f({.page = 2, .context = ctx});
    f.shell->hide();
    waitPast(Shell::kMenuDelayMs);
    QCOMPARE(f.shell->page(), 2);
    QVERIFY(f.toasts().isEmpty());
    QVERIFY(f.schedules().isEmpty());
  }

  void sessionRefresh_data() {
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("answer"); // "none", "same", "avatar", "name", "dept"
    QTest::addColumn<bool>("gone");      // the shell is gone before the answer
    QTest::addColumn<bool>("stored");
    QTest::newRow("no login: no refresh") << false << "" << false << false;
    QTest::newRow("nothing found") << true << "none" << false << false;
    QTest::newRow("unchanged") << true << "same" << false << false;
    QTest::newRow("new avatar") << true << "avatar" << false << true;
    QTest::newRow("new name") << true << "name" << false << true;
    QTest::newRow("new organisation") << true << "dept" << false << true;
    QTest::newRow("answer after the shell is gone") << true << "avatar" << true << false;
  }
  void sessionRefresh() {
    QFETCH(bool, login);
    QFETCH(QString, answer);
    QFETCH(bool, gone);
    QFETCH(bool, stored);
    const OaSession mine = Frame::login();
    int asked = 0;
    std::function<void(std::optional<OaSession>)> reply;
    ShellContext ctx;
    ctx.refreshSession = [&](const OaSession& s, std::function<void(std::optional<OaSession>)> d) {
      ++asked;
      QCOMPARE(s, mine);
      reply = std::move(d);
    };
    Frame f({.page = 1, .context = ctx, .login = login});
    if (!login) {
      waitPast(Shell::kRefreshDelayMs); // a refresh would have been asked by now
      QCOMPARE(asked, 0);
      return;
    }
    QTRY_COMPARE(asked, 1);
    std::optional<OaSession> fresh = mine;
    if (answer == "none") {
      fresh.reset();
    } else if (answer == "avatar") {
      fresh->avatarUrl = "https://oa.example/new.png";
    } else if (answer == "name") {
      fresh->name = "王芳芳";
    } else if (answer == "dept") {
      fresh->dept = "总经办";
    }
    if (gone) {
      delete f.shell.data();
    }
    QSignalSpy notes(&f.store, &AppStore::changed);
    reply(fresh);
    QCOMPARE(notes.count(), stored ? 1 : 0);
    QCOMPARE(f.store.session, stored ? fresh : std::optional<OaSession>(mine));
  }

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
    Frame f({.page = page, .demo = true, .dark = dark});
    if (personal) {
      f.tap("shell.switchBook.personal");
      f.shell->navigate(page);
    }
    const QImage img =
        f.fx.grab(QString("shell-%1-%2-%3")
                      .arg(personal ? "personal" : "company", dark ? "dark" : "light")
                      .arg(page));
    QCOMPARE(img.size(), ScreenFixture::kWindowSize);
    // The chosen tile (the user row on the account page) stands out of the panel above it.
    QWidget* chosen = page < 0 ? static_cast<QWidget*>(f.shell->sidebar()->userRow())
                               : f.shell->sidebar()->tiles().at(page);
    const QPoint in = chosen->mapTo(&f.window, QPoint(chosen->width() - 30, chosen->height() / 2));
    QVERIFY(img.pixel(in) != img.pixel(in - QPoint(0, chosen->height())));
  }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
