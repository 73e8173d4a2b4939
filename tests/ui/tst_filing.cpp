// The filing calendar, its task panel and the add-tax dialog, driven by objectName.
#include <algorithm>

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "core/xlsx/exporter.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_services.h"
#include "ui/components/app_field.h"
#include "ui/components/label.h"
#include "ui/components/text_line.h"
#include "ui/filing/add_tax_dialog.h"
#include "ui/filing/filing_page.h"
#include "ui/filing/month_cell.h"
#include "ui/filing/task_panel.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

// The temporary folder and the test services are shared by every test function. The per-test init
// resets what the desktop service has recorded.
class TstFiling : public QObject {
  Q_OBJECT
  QTemporaryDir docs_;
  TestServices services_; // its desktop records the folders opened

private slots:
  // Points USERPROFILE at the temporary folder, so anything resolved from the user's profile
  // during these tests lands there.
  void initTestCase();
  // Clears the recorded desktop calls, so folder counts in each test start from zero.
  void init() { services_.desktop.calls.clear(); }
  void firstShowRefreshesAnEmptyBook();
  void monthsAndYears();
  void markingFiledKeepsTheAmount();
  void packageFromThePanel();
  void packageThatCannotBeWritten();
  void refreshAndWizard();
  void addTaxDialog();
  void receiptFieldUnderItsCaption();
  void monthCellsAtTheSmallestWindow();
  void looks();
};

void TstFiling::initTestCase() {
  QVERIFY(docs_.isValid());
  qputenv("USERPROFILE", docs_.path().toUtf8());
}

void TstFiling::firstShowRefreshesAnEmptyBook() {
  {
    ScreenFixture f;
    auto* page = f.show(new FilingPage(f.store(), services_.services()));
    QCOMPARE(page->view().sel, monthStart(kDemoNow)); // no vouchers: today's month
    // Tasks arrive after the first show, not while the page is built, so this waits for them.
    QTRY_VERIFY(!f.store().tasks.isEmpty());
    // Every generated task belongs to 2026. Periods such as "2026-05" and "2026Q2" both match.
    QVERIFY(std::all_of(f.store().tasks.cbegin(), f.store().tasks.cend(), [](auto& t) {
      return t->period.startsWith(QStringLiteral("2026-")) || t->period.startsWith("2026");
    }));
    // At least two builds: the first one and one after the tasks were added.
    QVERIFY(page->rebuilds() >= 2);
  }
  {
    // Tasks of another year are enough: showing the page adds none.
    ScreenFixture f;
    // A single task from 2024 already keeps the page from adding any. The count staying at one
    // shows this.
    f.store().tasks.append(std::make_shared<TaxTask>(TaskBuilder(TaxKind::vat, "2024-05")));
    f.show(new FilingPage(f.store(), services_.services()));
    f.settle();
    // A short extra wait gives any delayed refresh a chance to add tasks before the count is
    // checked.
    QTest::qWait(20);
    QCOMPARE(f.store().tasks.size(), 1);
  }
}

void TstFiling::monthsAndYears() {
  ScreenFixture f(ScreenFixture::Books::demo);
  auto* page = f.show(new FilingPage(f.store(), services_.services()));
  QCOMPARE(page->view().sel, DateTime::of(2026, 11, 1)); // the latest voucher month
  QCOMPARE(f.find<TextLine>("filing.monthTitle")->text(), QStringLiteral("2026年11月"));

  // November is open in the demo book at kDemoNow: its cell has dots and is selected.
  QList<MonthCell*> cells = f.findAll<MonthCell>("filing.month");
  // One cell per month, in order, so index 10 is November and index 2 is March.
  QCOMPARE(cells.size(), 12);
  QVERIFY(cells[10]->cell().selected);
  QVERIFY(!cells[10]->cell().dots.isEmpty());
  // The selected month is filled with the current skin's ink colour.
  QCOMPARE(cells[10]->fill(), col(Skin::cur().ink));

  f.click(cells[2]);
  QCOMPARE(page->view().sel, DateTime::of(2026, 3, 1));
  QVERIFY(cells[2]->cell().selected);
  QVERIFY(!cells[10]->cell().selected);

  // Moving to the next year keeps the selected month, so the title still reads March 2026. No cell
  // in the 2027 grid is marked selected.
  f.click("filing.nextYear");
  QCOMPARE(page->view().year, 2027);
  QCOMPARE(f.find<TextLine>("filing.year")->text(), QStringLiteral("2027 征期"));
  QCOMPARE(f.find<TextLine>("filing.monthTitle")->text(), QStringLiteral("2026年3月"));
  QVERIFY(std::none_of(cells.cbegin(), cells.cend(), [](auto* c) { return c->cell().selected; }));
}

void TstFiling::markingFiledKeepsTheAmount() {
  ScreenFixture f(ScreenFixture::Books::demo);
  auto* page = f.show(new FilingPage(f.store(), services_.services()));
  QList<QWidget*> rows = f.findAll("filing.task");
  QVERIFY(!rows.isEmpty());
  // Each task row carries its task id as a property. The test uses it to reach the store's task,
  // and later to find the same row after rebuilds.
  const QString id = rows.first()->property("taskId").toString();
  const auto task = f.store().taskById(id);
  QVERIFY(task);
  const qint64 amount = task->amount;
  f.click(rows.first());
  auto* panel = f.find<TaskPanel>("taskPanel");
  QVERIFY(panel);
  QCOMPARE(panel->data().title, task->label());

  // The spaces around the receipt must be trimmed before it is stored.
  panel->receiptField()->setText(QStringLiteral("  SB-2026-001 "));
  const int before = page->rebuilds();
  f.click("taskPanel.markFiled");
  QCOMPARE(task->status, TaskStatus::accepted);
  QCOMPARE(task->receipt, QStringLiteral("SB-2026-001"));
  QCOMPARE(task->amount, amount);
  // The time is compared exactly with Clock::now(), so the clock must not move between the click
  // and this check.
  QCOMPARE(task->filedAt, std::optional<DateTime>(Clock::now()));
  QVERIFY(page->rebuilds() > before);
  QVERIFY(f.toasts().contains(QStringLiteral("已登记申报回执")));
  // After marking, the panel is closed, or the one found is a different panel.
  QVERIFY(!f.findAll<TaskPanel>("taskPanel").size() || f.find<TaskPanel>("taskPanel") != panel);
  // Rows are rebuilt after the change, so the row is looked up again by its id.
  for (QWidget* row : f.findAll("filing.task"))
    if (row->property("taskId").toString() == id)
      QCOMPARE(row->findChild<TextLine*>("filing.taskSub")->text(),
               QStringLiteral("回执 SB-2026-001"));

  // Paid from the panel, with the field emptied: the receipt goes, the due date shows.
  for (QWidget* row : f.findAll("filing.task"))
    if (row->property("taskId").toString() == id)
      f.click(row);
  panel = f.find<TaskPanel>("taskPanel");
  QVERIFY(panel);
  // The reopened panel is prefilled with the stored receipt. Emptying the field and marking paid
  // should clear the receipt too.
  QCOMPARE(panel->receiptField()->text(), QStringLiteral("SB-2026-001"));
  panel->receiptField()->setText(QString());
  f.click("taskPanel.markPaid");
  QCOMPARE(task->status, TaskStatus::paid);
  QCOMPARE(task->receipt, QString());
  QVERIFY(f.toasts().contains(QStringLiteral("已标记缴款")));
  for (QWidget* row : f.findAll("filing.task"))
    if (row->property("taskId").toString() == id)
      QCOMPARE(row->findChild<TextLine*>("filing.taskSub")->text(),
               QStringLiteral("截止 ") + dateStr(task->due));
}

// Generating from the panel writes a package, opens its folder through the desktop service, and
// leaves the panel open.
void TstFiling::packageFromThePanel() {
  ScreenFixture f(ScreenFixture::Books::demo);
  f.show(new FilingPage(f.store(), services_.services()));
  f.click(f.findAll("filing.task").first());
  auto* panel = f.find<TaskPanel>("taskPanel");
  QVERIFY(panel);
  f.click("taskPanel.generate");
  // Waits for the export to finish, then gives the toast time to appear.
  Exporter::waitForIdle();
  QTRY_VERIFY(f.toasts().contains(QStringLiteral("申报包已生成")));
  // Exactly one folder is opened. It lies under the store's export directory and holds
  // manifest.json.
  QCOMPARE(services_.desktop.folders().size(), 1);
  QVERIFY(services_.desktop.folders().first().startsWith(Exporter::exportDir(f.store())));
  QVERIFY(QFileInfo::exists(QDir(services_.desktop.folders().first()).filePath("manifest.json")));
  QVERIFY(!panel->outcome()->done()); // the panel stays open

  // Closed before the package is written: no toast, no folder.
  panel->generatePackage();
  panel->close();
  Exporter::waitForIdle();
  QTest::qWait(20);
  // Still the one folder from the first package.
  QCOMPARE(services_.desktop.folders().size(), 1);
}

void TstFiling::packageThatCannotBeWritten() {
  ScreenFixture f(ScreenFixture::Books::demo);
  // The documents folder's place is taken by a file.
  QTemporaryDir blocked;
  // A plain file named Documents in a fresh temporary folder stands where the documents folder
  // would be, so the export cannot create its directory.
  QFile file(QDir(blocked.path()).filePath("Documents"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  qputenv("USERPROFILE", blocked.path().toUtf8());
  f.show(new FilingPage(f.store(), services_.services()));
  f.click("filing.export");
  Exporter::waitForIdle();
  // Matches any toast that contains this text, leading "!" included.
  QTRY_VERIFY(!f.toasts().filter(QStringLiteral("!申报包生成失败：")).isEmpty());
  QVERIFY(services_.desktop.folders().isEmpty());
  // Puts USERPROFILE back on the shared folder for the tests that follow.
  qputenv("USERPROFILE", docs_.path().toUtf8());
}

void TstFiling::refreshAndWizard() {
  ScreenFixture f(ScreenFixture::Books::demo);
  auto* page = f.show(new FilingPage(f.store(), services_.services()));
  // Emptying the tasks first makes the refresh's effect visible in the task count.
  f.store().tasks.clear();
  f.click("filing.refresh");
  QVERIFY(!f.store().tasks.isEmpty());
  QVERIFY(f.toasts().contains(QStringLiteral("征期已刷新")));
  QVERIFY(!page->data().rows.isEmpty());

  // "识别税种" opens the wizard; its "生成" refreshes the tasks of the year shown.
  f.click("filing.nextYear");
  // Read after moving to the next year, so the wizard must generate tasks for the year on screen,
  // not the current one.
  const int shownYear = page->view().year;
  f.click("filing.identify");
  QVERIFY(f.find("taxWizard"));
  f.click("taxWizard.generate");
  f.settle();
  QTRY_VERIFY(f.toasts().contains(QStringLiteral("已按识别结果生成申报日历")));
  QVERIFY(std::any_of(f.store().tasks.cbegin(), f.store().tasks.cend(), [&](const auto& t) {
    return t->period.startsWith(QString::number(shownYear));
  }));
  // A notification that is not the wizard's leaves the page alone.
  const int builds = page->rebuilds();
  // A bare changed signal, with no wizard result behind it, must not rebuild the page.
  emit f.store().changed();
  QCOMPARE(page->rebuilds(), builds);
}

void TstFiling::addTaxDialog() {
  ScreenFixture f(ScreenFixture::Books::demo);
  // Shows the fixture's window with no page, so the dialog opens over an empty window.
  f.show();
  std::optional<int> result;
  bool done = false;
  const DateTime june = DateTime::of(2026, 6, 1);
  // June has a plan already in the demo book: vat and the others are done.
  f.store().tasks.removeIf([](auto& t) { return t->id == "iit-2026-06"; });
  openAddTaxDialog(f.window(), f.store(), june, [&](std::optional<int> n) {
    result = n;
    done = true;
  });
  f.settle();
  auto* dialog = f.find<AddTaxDialog>("addTax");
  QVERIFY(dialog);
  QCOMPARE(dialog->selection().kinds, QList<TaxKind>{TaxKind::iit});
  QVERIFY(!f.findAll("addTax.done").isEmpty());
  // Clicking a chip turns its fee on. Only the two named fees are clicked.
  for (QWidget* chip : f.findAll("addTax.fee"))
    if (chip->property("fee") == QStringLiteral("房产税") ||
        chip->property("fee") == QStringLiteral("消费税"))
      f.click(chip);
  QCOMPARE(dialog->selection().fees, (QStringList{"房产税", "消费税"}));
  // One kind plus two fees makes three items on the confirm button and three in the result.
  QCOMPARE(dialog->data().confirmLabel, QStringLiteral("加入申报 3 项"));
  f.click("addTax.confirm");
  QVERIFY(done);
  QCOMPARE(result, std::optional<int>(3));
  QVERIFY(f.store().taskById("iit-2026-06"));
  // The 2026Q2 fee task falls due on 2026-07-15.
  QCOMPARE(dateStr(f.store().taskById("other-房产税-2026Q2")->due), QStringLiteral("2026-07-15"));

  // Cancelled after a change: nothing added, 0.
  done = false;
  // Counted before the second dialog. Every chip is toggled and then the dialog is cancelled,
  // which must report 0, not an empty result, and add nothing.
  const qsizetype count = f.store().tasks.size();
  openAddTaxDialog(f.window(), f.store(), june, [&](std::optional<int> n) {
    result = n;
    done = true;
  });
  f.settle();
  for (QWidget* chip : f.findAll("addTax.fee"))
    f.click(chip);
  f.click("addTax.cancel");
  QVERIFY(done);
  QCOMPARE(result, std::optional<int>(0));
  QCOMPARE(f.store().tasks.size(), count);
}

// The receipt field's box follows its caption after the one 6-pixel gap, with no empty caption
// line of the field's own between them.
void TstFiling::receiptFieldUnderItsCaption() {
  ScreenFixture f(ScreenFixture::Books::demo);
  f.show(new FilingPage(f.store(), services_.services()));
  f.click(f.findAll("filing.task").first());
  auto* panel = f.find<TaskPanel>("taskPanel");
  QVERIFY(panel);
  f.settle();
  Label* caption = nullptr;
  for (auto* l : panel->findChildren<Label*>())
    if (l->text() == QStringLiteral("回执号 / 受理编号"))
      caption = l;
  QVERIFY(caption);
  // The box is taken to be the line edit's parent widget, so the gap is measured to the box, not
  // to the text inside it.
  QWidget* box = panel->receiptField()->lineEdit()->parentWidget();
  // Caption bottom is the window y of the caption's height, one pixel past its last row. Caption
  // ends at 100 and box starts at 106 give the 6 expected.
  const int captionBottom = caption->mapTo(f.window(), QPoint(0, caption->height())).y();
  const int boxTop = box->mapTo(f.window(), QPoint(0, 0)).y();
  QCOMPARE(boxTop - captionBottom, 6);
}

// At the smallest window (1160 x 720), beside the sidebar, every month's label stands clear
// above its deadline.
void TstFiling::monthCellsAtTheSmallestWindow() {
  ScreenFixture f(ScreenFixture::Books::demo);
  f.store().mode = BookMode::company;
  f.show(new Shell(f.store(), {}, companyPage::filing));
  // Resized after showing, so the cells are laid out again at the smallest size before they are
  // measured.
  f.window()->resize(1160, 720);
  f.settle();
  const QList<MonthCell*> cells = f.findAll<MonthCell>("filing.month");
  QCOMPARE(cells.size(), 12);
  for (MonthCell* c : cells) {
    // The label must end at least 2 pixels above the deadline. A failure names the month and both
    // edges.
    QVERIFY2(c->labelBox().bottom() + 2 <= c->deadlineBox().top(),
             qPrintable(QStringLiteral("%1: label ends at %2, deadline starts at %3")
                            .arg(c->cell().label)
                            .arg(c->labelBox().bottom())
                            .arg(c->deadlineBox().top())));
  }
  f.grab("filing-smallest");
}

// Two fixtures per scheme: one for the page, its scrolled bottom and the task panel; one for the
// add-tax dialog.
void TstFiling::looks() {
  for (bool dark : {false, true}) {
    const QString scheme = dark ? "dark" : "light";
    {
      ScreenFixture f(ScreenFixture::Books::demo);
      f.setDark(dark);
      f.show(new FilingPage(f.store(), services_.services()));
      f.grab("filing-" + scheme);
      QVERIFY(f.looksWhole());
      // Scrolling happens only when the page has a scroll area. It goes back to the top before a
      // task is clicked, so the first task is on screen.
      if (auto* scroll = f.window()->findChild<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        f.grab("filing-bottom-" + scheme);
        QVERIFY(f.looksWhole());
        scroll->verticalScrollBar()->setValue(0);
      }
      f.click(f.findAll("filing.task").first());
      f.grab("filing-panel-" + scheme);
      QVERIFY(f.looksWhole());
    }
    {
      ScreenFixture f(ScreenFixture::Books::demo);
      f.setDark(dark);
      f.show(new FilingPage(f.store(), services_.services()));
      // Opened for March 2027, with a callback that ignores the result.
      openAddTaxDialog(f.window(), f.store(), DateTime::of(2027, 3, 1), [](std::optional<int>) {});
      f.settle();
      f.grab("filing-addtax-" + scheme);
      QVERIFY(f.looksWhole());
    }
  }
}

QTEST_MAIN(TstFiling)
#include "tst_filing.moc"
