// The frame's due-date card with its list, the tax-schedule panel, the command palette and the
// first-run and clear-demo dialogs, driven by objectName, with pictures in both schemes.
#include "core/base/clock.h"
#include "core/pages/command_palette.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/empty_state.h"
#include "ui/components/ring.h"
#include "ui/components/text_line.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/shell/clear_demo_dialog.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/due_card.h"
#include "ui/shell/first_run_dialog.h"
#include "ui/shell/nav_tile.h"
#include "ui/shell/pages.h"
#include "ui/shell/shell.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/tax_schedule.h"
#include "ui/shell/user_row.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qj;

namespace {

// The clock for fresh books. Due dates in the tests count from it, so "2026-04-13" is 3 days ahead
// and "2026-04-03" is 7 days overdue.
const DateTime kNow = DateTime::of(2026, 4, 10, 9, 30);

TaskBuilder task(TaxKind kind, const char* due, TaskStatus status = TaskStatus::todo) {
  return TaskBuilder(kind, QString::fromLatin1(due).left(7)).due(due).status(status);
}

// page is the page the shell opens on. onboarded is written into the store before the shell is
// built. demo selects the demo books together with kDemoNow instead of kNow.
struct Options {
  int page = 1;
  bool onboarded = true;
  bool dark = false;
  bool demo = false;
};

// A shell on a store that writes into a scratch folder, its backups too.
struct Frame {
  // Members are built in declaration order and destroyed in reverse. The fixture and its shell
  // therefore go before the scratch folder is removed.
  QTemporaryDir dir;
  ScreenFixture fx;
  // Refers into fx, so it is only valid while fx lives.
  AppStore& store;
  // QPointer turns null if the shell widget is deleted, instead of dangling.
  QPointer<Shell> shell;

  explicit Frame(Options o = {}, const std::function<void(AppStore&)>& fill = {})
      : fx(o.demo ? ScreenFixture::Books::demo : ScreenFixture::Books::fresh,
           o.demo ? kDemoNow : kNow),
        store(fx.store()) {
    // Set before dataDir() is read on the next lines, so the data file and the folder made below
    // are resolved after the variable changes.
    qputenv("APPDATA", dir.path().toLocal8Bit());
    store.dataFile = QDir(store.dataDir()).filePath("data.json");
    QDir().mkpath(store.dataDir());
    // Every frame starts in company mode. Tests that need the personal book call switchMode
    // afterwards.
    store.mode = BookMode::company;
    // Set before fill runs, so fill may still override it. Both happen before the shell is
    // constructed, so the shell sees the final values.
    store.onboarded = o.onboarded;
    if (fill) {
      fill(store);
    }
    fx.setDark(o.dark);
    // The shell opens on o.page. settle() lets pending layout and animations finish before the
    // test looks at widgets.
    shell = fx.show(new Shell(store, {}, o.page));
    fx.settle();
  }
  // Runs before the members are destroyed, so later tests do not inherit the scratch APPDATA.
  ~Frame() { qunsetenv("APPDATA"); }

  template <class T = QWidget> T* find(const QString& name) { return fx.find<T>(name); }
  // True if any child has the name, visible or not. Use shows() when visibility is what matters.
  bool has(const QString& name) const {
    return !fx.window()->findChildren<QWidget*>(name).isEmpty();
  }
  bool shows(const QString& name) const {
    for (QWidget* w : fx.window()->findChildren<QWidget*>(name)) {
      if (w->isVisible()) {
        return true;
      }
    }
    return false;
  }
  void tap(const QString& name) { fx.click(name); }
  DueCard* card() { return fx.window()->findChild<DueCard*>(); }
  // Returns the first modal that is a DialogLayer and not closing. A dialog still animating out
  // already counts as gone, which lets QTRY_VERIFY(!f.dialog()) pass once dismissal starts.
  DialogLayer* dialog() {
    for (QWidget* w : OverlayHost::of(fx.window())->modals()) {
      if (auto* d = qobject_cast<DialogLayer*>(w); d && !d->isClosing()) {
        return d;
      }
    }
    return nullptr;
  }
  // A tap on the barrier beside the dialog.
  void tapBeside() {
    DialogLayer* d = dialog();
    // A failing QVERIFY here only returns from this helper. The failure is still recorded for the
    // test.
    QVERIFY(d);
    // The point (8, 8) near the layer's top-left corner is taken as lying on the barrier, outside
    // the dialog card.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(8, 8));
    fx.settle();
  }
  QStringList toasts() const { return fx.toasts(); }
  QString text(const QString& name) { return find<TextLine>(name)->text(); }
};

// Four tasks. The paid March stamp task drops out of the due list, which shows three lines, while
// the schedule panel lists all four rows.
void companyTasks(AppStore& s) {
  s.tasks = {task(TaxKind::vat, "2026-04-15"), task(TaxKind::cit, "2026-04-20"),
             task(TaxKind::iit, "2026-04-15", TaskStatus::generated),
             task(TaxKind::stamp, "2026-03-31", TaskStatus::paid)};
}

} // namespace

class TstShellParts : public QObject {
  Q_OBJECT

private slots:
  // Makes relative paths resolve against the source tree.
  void initTestCase() { QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR)); }

  // Each row gives a due date, the expected day number, the days caption and whether the card is
  // red. Against kNow, 2026-04-13 is 3 days ahead and red, while 2026-05-01 is 21 days ahead and
  // not.
  void cardShowsOffTheDashboard_data() {
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("red");
    QTest::newRow("today") << "2026-04-10"
                           << "0"
                           << "0 天后截止" << true;
    QTest::newRow("in 3 days") << "2026-04-13"
                               << "3"
                               << "3 天后截止" << true;
    QTest::newRow("in 21 days") << "2026-05-01"
                                << "21"
                                << "21 天后截止" << false;
  }
  void cardShowsOffTheDashboard() {
    QFETCH(QString, due);
    QFETCH(QString, number);
    QFETCH(QString, days);
    QFETCH(bool, red);
    // Page 0 shows no card. The card only appears after navigating to kAccountPage.
    Frame f({.page = 0}, [&](AppStore& s) {
      s.tasks = {TaskBuilder(TaxKind::vat, "2026-03").due(When(due.toLatin1().constData()))};
    });
    QVERIFY(!f.card());
    f.shell->navigate(kAccountPage);
    f.fx.settle();
    QVERIFY(f.card());
    QCOMPARE(f.text("shell.dueCard.number"), number);
    QCOMPARE(f.text("shell.dueCard.days"), days);
    // Red rows colour both the caption and the ring red. Other rows get muted text and a fixed
    // pink ring.
    QCOMPARE(f.find<TextLine>("shell.dueCard.days")->color(),
             col(red ? Skin::cur().red : Skin::cur().muted));
    QCOMPARE(f.card()->ring()->painter().color, red ? col(Skin::cur().red) : col(fixed::pink));
  }

  // The list unfolds under the card, one line per kind, and the flag outlives page changes.
  void dueList() {
    Frame f({}, companyTasks);
    QVERIFY(!f.has("shell.dueList"));
    QCOMPARE(f.card()->hint(), QStringLiteral("看全部税种"));
    f.tap("shell.toggleDue");
    QVERIFY(f.shell->dueOpen());
    QCOMPARE(f.card()->hint(), QStringLiteral("收起"));
    QStringList lines;
    for (TextLine* l : f.fx.findAll<TextLine>("shell.dueList.label")) {
      lines << l->text();
    }
    QCOMPARE(lines, (QStringList{"增值税", "个人所得税", "企业所得税"}));
    // The list stays open on another page, so the open flag belongs to the shell and not to the
    // card.
    f.shell->navigate(2);
    f.fx.settle();
    QVERIFY(f.shows("shell.dueList"));
    f.tap("shell.toggleDue");
    f.fx.settle();
    QVERIFY(!f.shell->dueOpen());
    // Closing removes the list widget entirely rather than hiding it.
    QVERIFY(!f.has("shell.dueList"));
  }

  // The card's face has the width of the tiles above it and of the user row below it.
  void cardLinesUpWithTheSidebar_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("closed") << false;
    QTest::newRow("open") << true;
  }
  void cardLinesUpWithTheSidebar() {
    QFETCH(bool, open);
    Frame f({}, companyTasks);
    if (open) {
      f.tap("shell.toggleDue");
    }
    QWidget* sidebar = f.shell->sidebar();
    // Returns left and right x in sidebar coordinates after trimming inset from each side. A
    // widget at x = 10 with width 200 and inset 6 gives (16, 204).
    const auto span = [sidebar](QWidget* w, int inset) {
      const QPoint left = w->mapTo(sidebar, QPoint(inset, 0));
      return std::pair(left.x(), left.x() + w->width() - 2 * inset);
    };
    QWidget* face = f.find("shell.toggleDue");
    QVERIFY(face);
    const auto card = span(face, 0);
    QCOMPARE(card, span(f.shell->sidebar()->tiles().value(1), 0));
    // The user row is trimmed by kShadowRoom so that its face, not its shadow margin, is compared.
    QCOMPARE(card, span(sidebar->findChild<UserRow*>(), UserRow::kShadowRoom));
    if (open) {
      QCOMPARE(span(f.find("shell.dueList"), 0), card);
    }
  }

  // The card stays while it would look the same; its open list follows the store.
  void cardFollowsTheStore() {
    // The nearest deadline is VAT on 2026-04-15, 5 days ahead.
    Frame f({}, companyTasks);
    DueCard* first = f.card();
    f.shell->navigate(3);
    f.fx.settle();
    QCOMPARE(f.card(), first);
    f.tap("shell.toggleDue");
    // A stamp task due 2026-04-30 leaves the nearest deadline unchanged. The card object survives
    // and the open list grows to four lines.
    f.store.tasks.append(task(TaxKind::stamp, "2026-04-30"));
    f.store._touch();
    f.fx.settle();
    QCOMPARE(f.card(), first);
    QCOMPARE(f.fx.findAll<TextLine>("shell.dueList.label").size(), 4);
    // A VAT task due 2026-04-11 moves the nearest deadline to 1 day, so the card is rebuilt while
    // the open flag is kept.
    f.store.tasks.append(task(TaxKind::vat, "2026-04-11"));
    f.store._touch();
    f.fx.settle();
    QVERIFY(f.card() != first);
    QCOMPARE(f.text("shell.dueCard.days"), QStringLiteral("1 天后截止"));
    QVERIFY(f.shows("shell.dueList")); // still open
  }

  void dueListLinks_data() {
    QTest::addColumn<bool>("personal");
    QTest::newRow("company") << false;
    QTest::newRow("personal") << true;
  }
  void dueListLinks() {
    QFETCH(bool, personal);
    Frame f({}, [](AppStore& s) {
      companyTasks(s);
      s.personalTasks = {task(TaxKind::iit, "2026-04-15")};
    });
    if (personal) {
      // After switchMode the shell is navigated again before the card is used.
      f.store.switchMode(BookMode::personal);
      f.shell->navigate(1);
      f.fx.settle();
    }
    f.tap("shell.toggleDue");
    f.tap("shell.goFiling");
    // Filing is page 3 in the personal book and page 6 in the company book. The schedule then
    // holds 1 or 4 rows to match the book's tasks.
    QCOMPARE(f.shell->page(), personal ? 3 : 6);
    f.tap("shell.openTaxSchedule");
    auto* panel = f.find<TaxSchedulePanel>("taxSchedule");
    QVERIFY(panel);
    QCOMPARE(panel->view().rows.size(), personal ? 1 : 4);
  }

  // An overdue company task still makes a card; its list has nothing ahead.
  void overdueCard() {
    // Due 2026-04-03 against kNow is 7 days late, so the ring is full at 1.0.
    Frame f({}, [](AppStore& s) { s.tasks = {task(TaxKind::vat, "2026-04-03")}; });
    QVERIFY(f.card());
    QCOMPARE(f.text("shell.dueCard.days"), QStringLiteral("已逾期 7 天"));
    QCOMPARE(f.card()->ring()->value(), 1.0);
    f.tap("shell.toggleDue");
    // Nothing is ahead of the overdue task, so the open list shows its empty text.
    QCOMPARE(f.text("shell.dueList.empty"), QStringLiteral("暂无临近期限"));
  }

  void scheduleGoesToFiling_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("page");
    QTest::newRow("a row") << "taxSchedule.row" << 6;
    QTest::newRow("the button") << "taxSchedule.openFiling" << 6;
    // The close button leaves the page unchanged at 2. A row and the filing button both lead to
    // page 6.
    QTest::newRow("the close button") << "panelClose" << 2;
  }
  void scheduleGoesToFiling() {
    QFETCH(QString, control);
    QFETCH(int, page);
    Frame f({.page = 2}, companyTasks);
    f.shell->openTaxSchedule();
    f.fx.settle();
    auto* panel = f.find<TaxSchedulePanel>("taxSchedule");
    QVERIFY(panel);
    QCOMPARE(f.fx.findAll<SchedRow>("taxSchedule.row").size(), 4);
    // Four rows for the four companyTasks, including the paid one, plus three summary figures.
    QCOMPARE(f.fx.findAll<KpiCell>("taxSchedule.figure").size(), 3);
    QWidget* target = control == "taxSchedule.row"
                          ? f.fx.findAll<SchedRow>("taxSchedule.row").first()
                          : f.find(control);
    f.fx.click(target);
    // Polled because the panel may leave later than the click.
    QTRY_VERIFY(!f.has("taxSchedule"));
    QCOMPARE(f.shell->page(), page);
  }

  // The panel is computed when it opens and stays as it was while the store changes.
  void scheduleDoesNotFollowTheStore() {
    Frame f({}, companyTasks);
    f.shell->openTaxSchedule();
    f.fx.settle();
    // Clearing the tasks after opening leaves the four rows in place.
    f.store.tasks.clear();
    f.store._touch();
    f.fx.settle();
    QCOMPARE(f.fx.findAll<SchedRow>("taxSchedule.row").size(), 4);
  }

  void emptySchedule() {
    Frame f({}, [](AppStore& s) { s.mode = BookMode::personal; });
    f.store.mode = BookMode::personal;
    // Cleared after the shell is built but before the panel opens. The panel is computed at open,
    // so it sees the empty list.
    f.store.personalTasks.clear();
    f.shell->openTaxSchedule();
    f.fx.settle();
    QVERIFY(f.find<EmptyState>("taxSchedule.empty"));
    QVERIFY(!f.has("taxSchedule.row"));
  }

  void paletteNamesAreTheNavigation() {
    for (BookMode book : {BookMode::company, BookMode::personal}) {
      // Entries must follow bookPages in order: entry i points at page i and carries that page's
      // label.
      const QList<PaletteEntry>& entries = paletteEntries(book);
      QCOMPARE(entries.size(), bookPages(book).size());
      for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i].page, i);
        QCOMPARE(entries[i].name, bookPages(book)[i].label);
      }
    }
  }

  void palette_data() {
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<int>("choose");
    QTest::addColumn<int>("page");
    using namespace companyPage;
    const int personalSettings = personalPage::settings;
    // "报" matches three company pages and the row picks statements. "备份" matches only the personal
    // settings page. "abc" matches nothing, so the test taps beside the dialog and expects the
    // page not to change from the default frame's page.
    QTest::newRow("报 in the company book")
        << false << "报" << QList<int>{dashboard, statements, filing} << int(statements)
        << int(statements);
    QTest::newRow("备份 in the personal book")
        << true << "备份" << QList<int>{personalSettings} << personalSettings << personalSettings;
    QTest::newRow("no match") << false << "abc" << QList<int>{} << -1 << int(vouchers);
  }
  void palette() {
    QFETCH(bool, personal);
    QFETCH(QString, query);
    QFETCH(QList<int>, listed);
    QFETCH(int, choose);
    QFETCH(int, page);
    Frame f;
    if (personal) {
      f.store.switchMode(BookMode::personal);
      // Switching books and moving to personal entries before opening the palette.
      f.shell->navigate(personalPage::entries);
    }
    f.tap("shell.openPalette");
    auto* palette = f.find<CommandPalette>("palette");
    QVERIFY(palette);
    // Focus reaches the field asynchronously, so it is polled.
    QTRY_VERIFY(palette->field()->hasFocus());
    // Unfiltered, the palette lists one entry per page of the current book.
    QCOMPARE(palette->listed().size(),
             pageCount(personal ? BookMode::personal : BookMode::company));
    const int fullHeight = palette->height();
    // insert() adds the whole string at once instead of simulating key presses.
    palette->field()->insert(query); // typed, as an input method commits it
    f.fx.settle();
    QCOMPARE(palette->listed(), listed);
    QVERIFY(palette->height() < fullHeight); // the card follows the list
    // Enter chooses nothing.
    QTest::keyClick(palette->field(), Qt::Key_Return);
    f.fx.settle();
    QVERIFY(f.dialog());
    if (choose >= 0) {
      // Each choose button is named by the page index it leads to.
      f.tap(QStringLiteral("palette.choose.%1").arg(choose));
    } else {
      f.tapBeside();
    }
    QTRY_VERIFY(!f.dialog());
    QCOMPARE(f.shell->page(), page);
  }

  void paletteEscape() {
    Frame f({.page = 3});
    f.shell->openPalette();
    f.fx.settle();
    auto* palette = f.find<CommandPalette>("palette");
    QTRY_VERIFY(palette->field()->hasFocus());
    // Escape closes the palette without changing page 3.
    QTest::keyClick(palette->field(), Qt::Key_Escape);
    f.fx.settle();
    QVERIFY(!f.dialog());
    QCOMPARE(f.shell->page(), 3);
  }

  // Steps: "close" (the cross), "beside" (a tap beside it), "demo", "blank".
  void firstRun_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("closed with the cross") << "close";
    QTest::newRow("tapped beside") << "beside";
    QTest::newRow("demo books") << "demo";
    QTest::newRow("blank books") << "blank";
  }
  void firstRun() {
    QFETCH(QString, answer);
    // Tasks alone do not count as records; a personal-only profile stays as it is.
    Frame f({.onboarded = false},
            [](AppStore& s) { s.tasks = {task(TaxKind::vat, "2026-04-15")}; });
    // Tasks alone do not stop the first-run dialog from appearing.
    QTRY_VERIFY(f.dialog());
    QVERIFY(f.find<OnboardingDialog>("onboarding"));
    // The store already counts as onboarded while the dialog is up.
    QVERIFY(f.store.onboarded); // before any answer
    const PersonalProfile person = f.store.person;
    if (answer == "close") {
      f.tap("onboarding.close");
    } else if (answer == "beside") {
      f.tapBeside();
    } else if (answer == "demo") {
      f.tap("onboarding.chooseDemo");
    } else {
      f.tap("onboarding.chooseBlank");
    }
    QTRY_VERIFY(!f.dialog());
    f.fx.settle();
    const bool demo = answer == "demo";
    QCOMPARE(f.store.demo, demo);
    // Only the demo answer loads vouchers. Every answer leaves entries empty and the personal
    // profile unchanged.
    QCOMPARE(f.store.vouchers.isEmpty(), !demo);
    QCOMPARE(f.shows("shell.clearDemo"), demo);
    QVERIFY(f.store.entries.isEmpty());
    QCOMPARE(f.store.person, person);
    if (answer == "close" || answer == "beside") {
      QCOMPARE(f.store.tasks.size(), 1); // untouched
    }
    // Answered for good: a new frame over the same store asks nothing.
    f.fx.show(new Shell(f.store, {}, 1));
    f.fx.settle();
    QTest::qWait(50);
    QVERIFY(!f.dialog());
  }

  void firstRunOverRecords() {
    Frame f({.onboarded = false}, [](AppStore& s) {
      // A single existing entry is enough to skip the dialog while still marking the store
      // onboarded.
      s.entries.append(EntryBuilder("2026-03-10").income(IncomeKind::salary, 100000));
    });
    QTest::qWait(50);
    f.fx.settle();
    QVERIFY(!f.dialog());
    QVERIFY(f.store.onboarded);
  }

  void clearDemoKeeps_data() {
    QTest::addColumn<bool>("beside");
    QTest::newRow("保留演示") << false;
    QTest::newRow("tap beside") << true;
  }
  void clearDemoKeeps() {
    QFETCH(bool, beside);
    Frame f({.page = 3, .demo = true});
    // Kept to show that keeping the demo leaves the voucher count, the page and the backups
    // untouched and raises no toast.
    const qsizetype vouchers = f.store.vouchers.size();
    f.tap("shell.clearDemo");
    QVERIFY(f.find<ClearDemoQuestion>("clearDemo"));
    if (beside) {
      f.tapBeside();
    } else {
      f.tap("clearDemo.keep");
    }
    QTRY_VERIFY(!f.dialog());
    QTest::qWait(50);
    f.fx.settle();
    QVERIFY(f.store.demo);
    QCOMPARE(f.store.vouchers.size(), vouchers);
    QCOMPARE(f.shell->page(), 3);
    QVERIFY(f.toasts().isEmpty());
    QVERIFY(f.store.backups().isEmpty());
  }

  void clearDemo() {
    Frame f({.page = 3, .demo = true});
    // The clear is started from the personal book on page 3.
    f.store.switchMode(BookMode::personal);
    f.shell->navigate(3);
    const QString name = f.store.person.name;
    QVERIFY(!f.store.entries.isEmpty());
    f.tap("shell.clearDemo");
    f.tap("clearDemo.confirm");
    QTRY_VERIFY(!f.store.demo);
    // After clearing, the shell returns to page 0 and the clear-demo control is hidden.
    QCOMPARE(f.shell->page(), 0);
    QVERIFY(f.store.vouchers.isEmpty());
    QVERIFY(f.store.invoices.isEmpty());
    QVERIFY(f.store.entries.isEmpty());
    // The person's name is kept.
    QCOMPARE(f.store.person.name, name);
    QVERIFY(!f.store.personalTasks.isEmpty()); // renewed for the year
    QCOMPARE(f.toasts(), QStringList{"已清空演示数据"});
    QVERIFY(!f.shows("shell.clearDemo"));
    // What was cleared is in the backup.
    const QStringList backups = f.store.backups();
    QCOMPARE(backups.size(), 1);
    QFile copy(backups.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // Exactly one backup is written, and it holds the demo data as it was before the clear.
    QVERIFY(copy.readAll().contains("\"demo\": true"));
  }

  // Without a backup nothing is cleared.
  void clearDemoWithoutBackup() {
    Frame f({.page = 3, .demo = true});
    // The backups folder cannot be made: a plain file stands in its place.
    QFile blocker(QDir(f.store.dataDir()).filePath("backups"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.tap("shell.clearDemo");
    f.tap("clearDemo.confirm");
    QTRY_COMPARE(f.toasts().size(), 1);
    // The only outcome is a failure toast. The demo flag, the vouchers and page 3 all stay as they
    // were.
    QVERIFY(f.toasts().first().startsWith("!备份失败"));
    QVERIFY(f.store.demo);
    QVERIFY(!f.store.vouchers.isEmpty());
    QCOMPARE(f.shell->page(), 3);
  }

  void grabs_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void grabs() {
    QFETCH(bool, dark);
    // Picture names carry the scheme, for example "shellparts-card-dark".
    const QString scheme = dark ? "dark" : "light";
    {
      // Each frame lives in its own block, so it is torn down and APPDATA is unset before the next
      // one is built.
      Frame f({.page = 2, .dark = dark, .demo = true});
      f.tap("shell.toggleDue");
      f.fx.grab("shellparts-card-" + scheme);
      QVERIFY(f.fx.looksWhole());
      f.tap("shell.openTaxSchedule");
      f.fx.grab("shellparts-schedule-" + scheme);
      QVERIFY(f.fx.looksWhole());
    }
    {
      // Due today, overdue, and paid after its deadline.
      Frame f({.page = 2, .dark = dark}, [](AppStore& s) {
        // Against kNow: VAT is due today, IIT is 7 days overdue, CIT was paid after its March
        // deadline, and stamp is uploaded and due in 2 days.
        s.tasks = {task(TaxKind::vat, "2026-04-10"), task(TaxKind::iit, "2026-04-03"),
                   task(TaxKind::cit, "2026-03-31", TaskStatus::paid),
                   task(TaxKind::stamp, "2026-04-12", TaskStatus::uploaded)};
      });
      f.tap("shell.toggleDue");
      f.tap("shell.openTaxSchedule");
      f.fx.grab("shellparts-hot-" + scheme);
      QVERIFY(f.fx.looksWhole());
    }
    {
      Frame f({.page = 1, .dark = dark, .demo = true});
      f.tap("shell.openPalette");
      f.find<CommandPalette>("palette")->field()->insert("报");
      f.fx.grab("shellparts-palette-" + scheme);
      QVERIFY(f.fx.looksWhole());
    }
    {
      Frame f({.page = 1, .dark = dark, .demo = true});
      f.tap("shell.clearDemo");
      f.fx.grab("shellparts-cleardemo-" + scheme);
      QVERIFY(f.fx.looksWhole());
    }
    {
      // The first-run dialog is polled for before the picture is taken.
      Frame f({.page = 0, .onboarded = false, .dark = dark});
      QTRY_VERIFY(f.dialog());
      f.fx.grab("shellparts-firstrun-" + scheme);
      QVERIFY(f.fx.looksWhole());
    }
  }
};

// QTEST_MAIN provides main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstShellParts)
#include "tst_shell_parts.moc"
