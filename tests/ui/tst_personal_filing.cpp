// The personal filing calendar driven by objectName: choosing months and years, the task panel
// with its mark and undo (saved at once, put back when the save fails), and the task refresh.
#include <QSignalSpy>
#include <QtTest>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/personal_filing/month_cell.h"
#include "ui/personal_filing/personal_filing_page.h"
#include "ui/personal_filing/personal_task_sheet.h"
#include "ui/personal_settings/personal_settings_page.h"
#include "ui/shell/page_host.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

namespace {

// The fixed clock for every test here: the opened page measures past months against 2026-05-09,
// and a marked task's filedAt must equal this exact time.
const DateTime kNow = DateTime::of(2026, 5, 9, 10, 30);

// Builds a task whose id is "p-" plus its period, which is how the rows and the store lookups
// below find it; the kind is the plain income-tax one unless the annual settlement is asked for.
TaxTask personal(const QString& period, const char* due, TaxKind kind = TaxKind::iit) {
  return TaskBuilder(kind, period).due(due).id("p-" + period).build();
}

} // namespace

// Each test gets a fresh fixture from init() and loses it in cleanup(); the page and every widget
// the helpers find live inside the fixture's window.
class TstPersonalFiling : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;
  // Not owned: it points into the fixture's window and is valid only between openPage() and
  // cleanup().
  PersonalFilingPage* page_ = nullptr;

  AppStore& store() { return f_->store(); }
  void openPage() { page_ = f_->show(new PersonalFilingPage(store())); }
  // Returns the first visible task row whose taskId property matches, or null, so rows hidden on
  // the page never count.
  QWidget* taskRow(const QString& id) {
    for (QWidget* w : f_->findAll("personalFiling.task"))
      if (w->isVisible() && w->property("taskId").toString() == id)
        return w;
    return nullptr;
  }
  // Status texts of the visible rows in the order findAll gives them; tests compare whole lists,
  // so that order matters.
  QStringList rowStatuses() {
    QStringList out;
    for (Tag* t : f_->findAll<Tag>("personalFiling.taskStatus"))
      if (t->isVisible())
        out << t->text();
    return out;
  }
  // A widget that exists but is hidden counts as absent here.
  bool has(const char* name) const {
    auto* w = f_->window()->findChild<QWidget*>(name);
    return w && w->isVisible();
  }
  // Null once the sheet is gone; closing is not immediate, so tests wait for it with QTRY_VERIFY.
  PersonalTaskSheet* sheet() const { return f_->window()->findChild<PersonalTaskSheet*>(); }
  // A failing QVERIFY returns only from this helper; the calling test goes on after the failure is
  // recorded.
  void openTask(const QString& id) {
    QVERIFY(f_->click(taskRow(id)));
    QVERIFY(sheet());
  }
  // Hands back the store's own shared record, so changes made through the page show up here; null
  // when the id is unknown.
  std::shared_ptr<TaxTask> task(const QString& id) {
    for (const auto& t : store().personalTasks)
      if (t->id == id)
        return t;
    return nullptr;
  }
private slots:
  void init() {
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, kNow);
    // Two March tasks (due 04-20 and 04-15), one July task and the annual settlement due
    // 2027-06-30: four open tasks, two of them in March.
    BookBuilder()
        .personalTask(personal("2026-03", "2026-04-20"))
        .personalTask(personal("2026-03-经营所得", "2026-04-15"))
        .personalTask(personal("2026-07", "2026-08-15"))
        .personalTask(personal("2026-汇算", "2027-06-30", TaxKind::annual))
        .addTo(store());
  }
  void cleanup() {
    // Cleared before the reset, because the page dies with the fixture's window.
    page_ = nullptr;
    f_.reset();
  }

  void opensOnLatestPastMonth() {
    openPage();
    QCOMPARE(f_->find<TextLine>("personalFiling.year")->text(), QStringLiteral("2026 年"));
    QCOMPARE(f_->find<Tag>("personalFiling.open")->text(), QStringLiteral("待办 4"));
    QCOMPARE(page_->view().sel, DateTime::of(2026, 3, 1));
    // Cells are counted from January at zero, so index 2 is March, the latest month with tasks
    // before May 9; July lies ahead and is not chosen.
    QVERIFY(page_->cells()[2]->cell().selected);
    QCOMPARE(page_->cells()[2]->restingFill(), col(Skin::cur().ink));
    QCOMPARE(rowStatuses(), (QStringList{"待申报", "待申报"}));
    // Another month; then a year on keeps the month card and selects nothing.
    QVERIFY(f_->click(page_->cells()[1]));
    QVERIFY(f_->find("personalFiling.empty"));
    QVERIFY(f_->click(page_->cells()[2]));
    QVERIFY(f_->click("personalFiling.nextYear"));
    QCOMPARE(f_->find<TextLine>("personalFiling.year")->text(), QStringLiteral("2027 年"));
    QCOMPARE(f_->find<Tag>("personalFiling.open")->text(), QStringLiteral("待办 0"));
    // Still the two March rows, although the year now shows 2027.
    QCOMPARE(rowStatuses().size(), 2);
    for (auto* cell : page_->cells())
      QVERIFY(!cell->cell().selected);
  }

  // Marking notifies at once (the due-date card follows), writes and shows 已缴款; undoing
  // brings 待申报 back.
  void markAndUndo() {
    openPage();
    // Made before the task is opened, so it counts only what the mark itself sends.
    QSignalSpy notified(&store(), &AppStore::changed);
    openTask("p-2026-03");
    QVERIFY(f_->find("personalTask.markFiled"));
    QVERIFY(f_->click("personalTask.markFiled"));
    QTRY_VERIFY(!sheet());
    QCOMPARE(task("p-2026-03")->status, TaskStatus::paid);
    QCOMPARE(task("p-2026-03")->filedAt, std::optional<DateTime>(kNow));
    QCOMPARE(notified.size(), 1);
    QVERIFY(!store().saveTimer.isActive()); // written at once, not later
    QCOMPARE(rowStatuses(), (QStringList{"待申报", "已缴款"}));
    QCOMPARE(f_->find<Tag>("personalFiling.open")->text(), QStringLiteral("待办 3"));

    openTask("p-2026-03");
    QVERIFY(f_->click("personalTask.undo"));
    QTRY_VERIFY(!sheet());
    QCOMPARE(task("p-2026-03")->status, TaskStatus::todo);
    QVERIFY(!task("p-2026-03")->filedAt);
    QCOMPARE(rowStatuses(), (QStringList{"待申报", "待申报"}));
    // Gives any late toast time to appear; neither the mark nor the undo may show one.
    QTest::qWait(50);
    QCOMPARE(f_->toasts(), QStringList());
  }

  void failedWriteIsReportedAndUndone() {
    QTemporaryDir dir;
    store().dataFile = dir.filePath("missing/folder/data.json");
    openPage();
    openTask("p-2026-03");
    QVERIFY(f_->click("personalTask.markFiled"));
    QTRY_COMPARE(f_->toasts().size(), 1);
    QVERIFY(f_->toasts().first().startsWith("!写入数据文件失败"));
    QCOMPARE(task("p-2026-03")->status, TaskStatus::todo);
    QCOMPARE(rowStatuses(), (QStringList{"待申报", "待申报"}));
  }

  void bannerOpensSettlement() {
    openPage();
    QCOMPARE(f_->find<TextLine>("personalFiling.settleStatus")->text(),
             QStringLiteral("办理期 2027年3月1日 – 6月30日 · 待申报"));
    QVERIFY(f_->click("personalFiling.handle"));
    QVERIFY(sheet());
    // The banner's button opens the sheet for the annual task, not for a monthly one.
    QCOMPARE(sheet()->data().title, task("p-2026-汇算")->label());
    QVERIFY(f_->click("personalTask.close"));
    QTRY_VERIFY(!sheet());
  }

  void refreshAddsThenIsCurrent() {
    // With no tasks the banner's button is missing; a February service income is the only thing
    // the refresh can build tasks from.
    store().personalTasks.clear();
    BookBuilder()
        .entry(EntryBuilder("2026-02-10").income(IncomeKind::service, 300000))
        .addTo(store());
    openPage();
    QVERIFY(!has("personalFiling.handle"));
    QVERIFY(f_->click("personalFiling.refresh"));
    QVERIFY(!store().personalTasks.isEmpty());
    // The list was empty before, so the number added equals the store's whole count.
    QCOMPARE(f_->toasts().last(),
             QStringLiteral("新增 %1 条申报任务").arg(store().personalTasks.size()));
    QVERIFY(has("personalFiling.handle"));
    QVERIFY(f_->click("personalFiling.refresh"));
    // A second refresh finds nothing new and says so instead of adding duplicates.
    QCOMPARE(f_->toasts().last(), QStringLiteral("任务已是最新"));
  }

  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looks() {
    QFETCH(bool, dark);
    f_.reset(); // its end puts the clock back
    // Demo books at 2026-06-02 09:00, a moment that yields a handle button for the second grab.
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo, DateTime::of(2026, 6, 2, 9));
    f_->setDark(dark);
    openPage();
    f_->grabInScheme("personal_filing");
    QVERIFY(f_->looksWhole());
    QVERIFY(f_->click("personalFiling.handle"));
    f_->grabInScheme("personal_filing_sheet");
    QVERIFY(f_->looksWhole());
  }

  // Both pages in the frame, as the sidebar leads to them.
  void inTheFrame_data() { looks_data(); }
  void inTheFrame() {
    QFETCH(bool, dark);
    f_.reset();
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo, DateTime::of(2026, 6, 2, 9));
    f_->setDark(dark);
    QTemporaryDir dir;
    // The store writes into this temporary folder; the fixture is reset at the end, while the
    // folder still exists.
    store().dataFile = dir.filePath("data.json");
    store().mode = BookMode::personal;
    auto* shell = f_->show(new Shell(store(), {}, 3));
    // The shell built with this start index must show the filing page.
    QVERIFY(qobject_cast<PersonalFilingPage*>(shell->host()->page()));
    f_->grabInScheme("personal_filing_frame");
    QVERIFY(f_->click("shell.navigate.4"));
    QVERIFY(qobject_cast<PersonalSettingsPage*>(shell->host()->page()));
    f_->grabInScheme("personal_settings_frame");
    f_.reset();
  }
};

QTEST_MAIN(TstPersonalFiling)
#include "tst_personal_filing.moc"
