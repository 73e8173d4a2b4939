// The personal book's entries page with its editor, the personal home and the income-tax page,
// driven by objectName.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/error_line.h"
#include "ui/components/num.h"
#include "ui/components/ring.h"
#include "ui/components/segmented.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/personal_flow/entry_editor.h"
#include "ui/personal_flow/personal_flow.h"
#include "ui/personal_home/personal_home.h"
#include "ui/personal_tax/personal_tax.h"
#include "ui/personal_tax/settle_result.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

namespace {

const DateTime kNow = DateTime::of(2026, 3, 15, 10, 30);

} // namespace

class TstPersonalScreens : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;

  AppStore& store() { return f_->store(); }
  QWidget* window() const { return f_->window(); }
  // The visible control of that name: a rebuilt editor body leaves its old one for a moment.
  template <class T = QWidget> T* find(const QString& name) const { return f_->shown<T>(name); }
  QList<QWidget*> visible(const QString& name) const { return f_->allShown(name); }
  void tap(QWidget* w) { ScreenFixture::tap(w); }
  void tap(const QString& name) { tap(find(name)); }
  QString tagOf(const QString& name) const {
    auto* t = find<Tag>(name);
    return t ? t->text() : QStringLiteral("<none>");
  }
  // Replaces the text of an editor field by typing, as a user would.
  void retype(const QString& field, const QString& text) { f_->typeInto(field, text); }
  EntryEditor* editor() const { return window()->findChild<EntryEditor*>(); }
  QWidget* kindChip(IncomeKind k) const {
    for (QWidget* w : visible("entryEditor.kind"))
      if (w->property("kind").toInt() == int(k))
        return w;
    return nullptr;
  }
  QWidget* flowRow(const QString& id) const {
    for (QWidget* w : visible("personalFlow.open"))
      if (w->property("entryId").toString() == id)
        return w;
    return nullptr;
  }
  // The personal demo book at the demo's "now". The fixture of init() goes first: it puts the
  // clock and the motion switch back when it ends.
  void demoBooks() {
    f_.reset();
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
  }
  PersonalFlow* openFlow() { return f_->show(new PersonalFlow(store())); }
private slots:
  void init() { f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, kNow); }
  void cleanup() { f_.reset(); }

  // Add an income, change it to an expense, then delete it, through the editor.
  void addEditRemove() {
    openFlow();
    QCOMPARE(f_->textOf("personalFlow.month"), QStringLiteral("2026年3月"));
    QVERIFY(find("personalFlow.empty")->isVisible());
    tap("personalFlow.add");
    QVERIFY(editor());
    QCOMPARE(f_->textOf("panelTitle"), QStringLiteral("新增流水"));
    QCOMPARE(f_->textOf("panelSubtitle"), QStringLiteral("个人账 · 与企业账完全独立"));
    QCOMPARE(find<AppField>("entryEditor.date")->text(), QStringLiteral("2026-03-15"));
    QVERIFY(!find("entryEditor.remove"));
    tap(kindChip(IncomeKind::service));
    QCOMPARE(editor()->draft().kind, IncomeKind::service);
    QVERIFY(kindChip(IncomeKind::service)->property("selected").toBool());
    retype("entryEditor.amount", "1,234.56");
    retype("entryEditor.note", "外包");
    retype("entryEditor.date", "2026-03-05");
    tap("entryEditor.save");
    QTRY_VERIFY(!editor());
    QCOMPARE(store().entries.size(), 1);
    const auto e = store().entries.first();
    QCOMPARE(e->amount, qint64(123456));
    QCOMPARE(e->category, QStringLiteral("劳务报酬"));
    QCOMPARE(e->kind, IncomeKind::service);
    QCOMPARE(e->date, DateTime::of(2026, 3, 5));
    QCOMPARE(e->note, QStringLiteral("外包"));
    QCOMPARE(tagOf("personalFlow.income"), QStringLiteral("收入 1,234.56"));
    QCOMPARE(f_->textOf("personalFlow.count"), QStringLiteral("1 笔"));

    // Turned into an expense: the typed amount stays, the kind becomes other.
    tap(flowRow(e->id));
    QVERIFY(editor());
    QCOMPARE(f_->textOf("panelTitle"), QStringLiteral("编辑流水"));
    QCOMPARE(find<AppField>("entryEditor.amount")->text(), QStringLiteral("1234.56"));
    QVERIFY(f_->tapSegment("entryEditor.type", 1));
    QVERIFY(!kindChip(IncomeKind::salary));
    QCOMPARE(find<AppField>("entryEditor.amount")->text(), QStringLiteral("1234.56"));
    QCOMPARE(find<AppField>("entryEditor.category")->text(), QStringLiteral("劳务报酬"));
    retype("entryEditor.category", "");
    tap("entryEditor.save");
    QTRY_VERIFY(!editor());
    QCOMPARE(store().entries.size(), 1);
    QCOMPARE(store().entries.first(), e); // the very record
    QVERIFY(!e->income);
    QCOMPARE(e->kind, IncomeKind::other);
    QCOMPARE(e->category, QString());
    QCOMPARE(f_->textOf("personalFlow.balance"), QStringLiteral("结余 -1,234.56"));

    tap(flowRow(e->id));
    tap("entryEditor.remove");
    QTRY_VERIFY(!editor());
    QVERIFY(store().entries.isEmpty());
    QVERIFY(find("personalFlow.empty")->isVisible());
  }

  void missingAmount_data() {
    QTest::addColumn<QString>("amount");
    QTest::newRow("nothing") << "";
    QTest::newRow("negative") << "-5";
    QTest::newRow("not a number") << "12元";
  }
  // No amount: the error toast, the panel stays open with what was typed, nothing is stored.
  void missingAmount() {
    QFETCH(QString, amount);
    openFlow();
    tap("personalFlow.add");
    retype("entryEditor.note", "稿费");
    if (!amount.isEmpty())
      retype("entryEditor.amount", amount);
    tap("entryEditor.save");
    QCOMPARE(f_->toasts(), QStringList{"!请填写金额"});
    QVERIFY(editor() && editor()->isVisible());
    QCOMPARE(find<AppField>("entryEditor.note")->text(), QStringLiteral("稿费"));
    QVERIFY(store().entries.isEmpty());
    tap("entryEditor.close");
    QTRY_VERIFY(!editor());
    QVERIFY(store().entries.isEmpty());
  }

  // A partly typed date leaves the editor's date; the next rebuild of the body shows it again.
  void partlyTypedDate() {
    openFlow();
    tap("personalFlow.add");
    retype("entryEditor.date", "2026-0");
    QCOMPARE(editor()->draft().date, DateTime::of(2026, 3, 15));
    QVERIFY(find<AppField>("entryEditor.date")->marked());
    tap(kindChip(IncomeKind::royalty));
    QCOMPARE(find<AppField>("entryEditor.date")->text(), QStringLiteral("2026-03-15"));
    QVERIFY(!find<AppField>("entryEditor.date")->marked());
    retype("entryEditor.date", "20260201");
    QCOMPARE(find<AppField>("entryEditor.date")->text(), QStringLiteral("2026-02-01"));
    QCOMPARE(editor()->draft().date, DateTime::of(2026, 2, 1));
    tap("entryEditor.close");
    QTRY_VERIFY(!editor());
  }

  void unreadDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("slashes") << "2026/11/20";
    QTest::newRow("no such month or day") << "2026-13-45";
  }
  // A date that does not read marks the field; a save is refused with the message and keeps
  // the panel and the entry as they were, until a date that reads is typed.
  void unreadDate() {
    QFETCH(QString, typed);
    BookBuilder()
        .entry(EntryBuilder("2026-03-05").income(IncomeKind::salary, 500000).id("pay"))
        .addTo(store());
    openFlow();
    tap(flowRow("pay"));
    QVERIFY(editor());
    retype("entryEditor.date", typed);
    const QString unread = QStringLiteral("日期无法识别，请按 YYYY-MM-DD 填写");
    QVERIFY(find<AppField>("entryEditor.date")->marked());
    QCOMPARE(find<ErrorLine>("entryEditor.dateError")->error().value_or(QString()), unread);
    tap("entryEditor.save");
    QCOMPARE(f_->toasts(), QStringList{"!" + unread});
    QVERIFY(editor() && editor()->isVisible());
    QCOMPARE(find<AppField>("entryEditor.date")->text(), typed);
    QCOMPARE(store().entries.first()->date, DateTime::of(2026, 3, 5));

    retype("entryEditor.date", "2026-03-20");
    QVERIFY(!find<AppField>("entryEditor.date")->marked());
    QVERIFY(!find<ErrorLine>("entryEditor.dateError")->error());
    tap("entryEditor.save");
    QTRY_VERIFY(!editor());
    QCOMPARE(store().entries.first()->date, DateTime::of(2026, 3, 20));
  }

  // The month steps; the page follows only its own events.
  void monthSteps() {
    BookBuilder()
        .entry(EntryBuilder("2026-05-02").income(IncomeKind::salary, 800000).id("may"))
        .entry(EntryBuilder("2026-04-09").expense(20000).id("apr"))
        .addTo(store());
    auto* page = openFlow();
    QCOMPARE(f_->textOf("personalFlow.month"), QStringLiteral("2026年5月")); // after today's March
    QVERIFY(flowRow("may"));
    tap("personalFlow.prevMonth");
    QCOMPARE(f_->textOf("personalFlow.month"), QStringLiteral("2026年4月"));
    QVERIFY(flowRow("apr") && !flowRow("may"));
    QCOMPARE(tagOf("personalFlow.expense"), QStringLiteral("支出 200.00"));
    store().removeEntry("apr");
    f_->settle();
    QCOMPARE(page->data().rows.size(), 1); // not rebuilt by the store's notification
    tap("personalFlow.nextMonth");
    tap("personalFlow.nextMonth");
    QCOMPARE(f_->textOf("personalFlow.month"), QStringLiteral("2026年6月"));
    QVERIFY(find("personalFlow.empty")->isVisible());
  }

  // The home in the frame follows store changes; its link opens the filing page also with
  // nothing pending.
  void homeInTheFrame() {
    store().mode = BookMode::personal;
    auto* shell = f_->show(new Shell(store(), {}, personalPage::home));
    QVERIFY(f_->find<PersonalHome>("personalHome"));
    QCOMPARE(f_->textOf("personalHome.task"), QStringLiteral("暂无待办"));
    QVERIFY(find("personalHome.empty"));
    QCOMPARE(find<Num>("personalHome.income")->value(), qint64(0));
    store().addEntry(300000, QString(), DateTime::of(2026, 3, 1), true, IncomeKind::salary, {});
    QTRY_COMPARE(find<Num>("personalHome.income") ? find<Num>("personalHome.income")->value() : 0,
                 qint64(300000));
    QVERIFY(!find("personalHome.empty"));
    QCOMPARE(visible("personalHome.recent").size(), 1);
    QCOMPARE(find<Tag>("personalHome.netTag")->color(), col(Skin::cur().green));
    // More spent than earned: the balance turns red.
    store().addEntry(500000, QString(), DateTime::of(2026, 3, 2), false, IncomeKind::other, {});
    QTRY_COMPARE(tagOf("personalHome.netTag"), QStringLiteral("本年结余 -¥2,000.00"));
    QCOMPARE(find<Tag>("personalHome.netTag")->color(), col(Skin::cur().red));
    tap("personalHome.openFiling");
    QCOMPARE(shell->page(), int(personalPage::filing));
  }

  // Home grabs on the personal demo book; a task due in the demo's December fills part of the
  // ring.
  void homeLooks_data() { looks_data(); }
  void homeLooks() {
    QFETCH(bool, dark);
    demoBooks();
    f_->setDark(dark);
    store().mode = BookMode::personal;
    f_->show(new Shell(store(), {}, personalPage::home));
    auto* home = f_->find<PersonalHome>("personalHome");
    QVERIFY(home);
    QCOMPARE(find<Ring>("personalHome.ring")->value(), home->data().ring);
    QCOMPARE(visible("personalHome.recent").size(), 6);
    f_->grabInScheme("personal_home");
    QVERIFY(f_->looksWhole());
  }

  void storeChangeLooksAsBuiltFresh_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("motion");
    QTest::newRow("light, at once") << false << false;
    QTest::newRow("dark, at once") << true << false;
    QTest::newRow("light, with motion") << false << true;
    QTest::newRow("dark, with motion") << true << true;
  }
  // After a store change the frame on the home, frosted cards and all, shows what a frame built
  // afresh on the changed books shows.
  void storeChangeLooksAsBuiltFresh() {
    QFETCH(bool, dark);
    QFETCH(bool, motion);
    demoBooks();
    f_->setDark(dark);
    Anim::setInstant(!motion); // the fixture puts the switch back
    store().mode = BookMode::personal;
    f_->show(new Shell(store(), {}, personalPage::home));
    const QImage before = f_->restedGrab();
    std::shared_ptr<PersonalEntry> income;
    for (const auto& e : std::as_const(store().entries))
      if (e->income)
        income = e;
    QVERIFY(income);
    income->amount += 1234500;
    store().updateEntry(income);
    f_->settle();
    const QImage changed = f_->restedGrab();
    QVERIFY(changed != before);
    f_->show(new Shell(store(), {}, personalPage::home));
    const QImage fresh = f_->restedGrab();
    QCOMPARE(fresh, changed);
  }

  // The income-tax page in the frame: the figures of the year, a refund in green, and a constant
  // page that a store notification leaves as it was built.
  void taxInTheFrame() {
    store().person.social = 0;
    store().person.special = 0;
    store().addEntry(3000000, QString(), DateTime::of(2026, 2, 1), true, IncomeKind::service, {});
    store().mode = BookMode::personal;
    f_->show(new Shell(store(), {}, personalPage::incomeTax));
    auto* page = f_->find<PersonalTax>("personalTax");
    QVERIFY(page);
    QCOMPARE(f_->textOf("personalTax.year"), QStringLiteral("2026 年度"));
    QCOMPARE(find<Num>("personalTax.income1")->text(), QStringLiteral("30,000.00"));
    QCOMPARE(find<Num>("personalTax.tax1")->text(), QStringLiteral("5,200.00"));
    auto* result = find<SettleResult>("personalTax.result");
    QVERIFY(result && result->refund());
    QCOMPARE(result->label(), QStringLiteral("预计应退税"));
    QCOMPARE(result->amount(), QStringLiteral("5,200.00"));
    QCOMPARE(result->tint(), col(Skin::cur().green));
    store().addEntry(100, QString(), DateTime::of(2026, 2, 2), true, IncomeKind::service, {});
    f_->settle();
    QCOMPARE(f_->find<PersonalTax>("personalTax"), page);
    QCOMPARE(page->data().cards[1].income, qint64(3000000));
  }

  // Grabs of the income-tax page on the personal demo book.
  void taxLooks_data() { looks_data(); }
  void taxLooks() {
    QFETCH(bool, dark);
    demoBooks();
    f_->setDark(dark);
    store().mode = BookMode::personal;
    f_->show(new Shell(store(), {}, personalPage::incomeTax));
    QVERIFY(f_->find<PersonalTax>("personalTax"));
    // The rules wrap inside their card rather than run past it.
    for (QWidget* rule : visible("personalTax.rule"))
      QVERIFY(rule->mapTo(window(), QPoint(rule->width(), 0)).x() <= window()->width());
    f_->grabInScheme("personal_tax");
    QVERIFY(f_->looksWhole());
  }

  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  // Grabs for looking at, on the personal demo book in the frame.
  void looks() {
    QFETCH(bool, dark);
    demoBooks();
    f_->setDark(dark);
    store().mode = BookMode::personal;
    f_->show(new Shell(store(), {}, personalPage::entries));
    QVERIFY(f_->find<PersonalFlow>("personalFlow"));
    f_->grabInScheme("personal_flow");
    QVERIFY(f_->looksWhole());
    tap(visible("personalFlow.open").value(0));
    QVERIFY(editor());
    f_->grabInScheme("personal_entry_editor");
    QVERIFY(f_->looksWhole());
    tap("entryEditor.close");
    QTRY_VERIFY(!editor());
    tap("personalFlow.add");
    tap(kindChip(IncomeKind::royalty));
    f_->grabInScheme("personal_entry_editor_new");
    QVERIFY(f_->looksWhole());
    tap("entryEditor.close");
    QTRY_VERIFY(!editor());
  }
};

QTEST_MAIN(TstPersonalScreens)
#include "tst_personal_screens.moc"
