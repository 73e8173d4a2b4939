// The voucher list and the voucher editor driven by objectName, with the two pickers.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/pages/page_index.h"
#include "core/store/reading/read_books.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/ink.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/btn.h"
#include "ui/components/date_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/error_line.h"
#include "ui/components/glass.h"
#include "ui/components/icon_button.h"
#include "ui/components/lazy_rows.h"
#include "ui/components/search_field.h"
#include "ui/components/table_head.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"
#include "ui/vouchers/account_picker.h"
#include "ui/vouchers/balance_pill.h"
#include "ui/vouchers/voucher_editor.h"
#include "ui/vouchers/voucher_line_row.h"
#include "ui/vouchers/voucher_row_cells.h"
#include "ui/vouchers/vouchers_page.h"

using namespace qj;

namespace {

using Lines = QList<VoucherLine>;

const DateTime kNow = DateTime::of(2026, 3, 15, 10, 30);
constexpr int kPickerEdge = 8; // the card's rounded corners reach this far up

} // namespace

class TstVouchers : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;
  VouchersPage* page_ = nullptr;

  AppStore& store() { return f_->store(); }
  QWidget* window() const { return f_->window(); }
  void add(const Voucher& v) { insertVoucher(store(), v); }

  template <class T = QWidget> T* find(const QString& name) const {
    return window()->findChild<T*>(name);
  }
  template <class T = QWidget> QList<T*> all(const QString& name) const {
    return f_->allShown<T>(name);
  }
  void tap(QWidget* w) { ScreenFixture::tap(w); }
  void tap(const QString& name) { tap(find(name)); }
  VoucherEditor* editor() const { return window()->findChild<VoucherEditor*>(); }
  void openPage() { page_ = f_->show(new VouchersPage(store())); }
  static std::shared_ptr<Voucher> posted6000() {
    auto v = std::make_shared<Voucher>(VoucherBuilder("2026-03-03")
                                           .id("p")
                                           .line("1001", 600000)
                                           .line("100201", 0, 600000)
                                           .posted());
    v->no = 1;
    return v;
  }
  // The voucher `id` as the data file at `path` holds it.
  static Voucher storedInFile(const QString& path, const QString& id) {
    const datafile::BooksRead read = datafile::readDataFile(path);
    for (const auto& v : read.company.vouchers.value_or(QList<std::shared_ptr<Voucher>>{}))
      if (v->id == id)
        return *v;
    return {};
  }
  void type(QLineEdit* field, const QString& text) { ScreenFixture::typeText(field, text); }
  // The list row of a voucher's line, when it is built.
  QWidget* listRow(const QString& id, int line = 0) const {
    for (QWidget* w : all("vouchers.open"))
      if (w->property("voucherId").toString() == id && w->property("line").toInt() == line)
        return w;
    return nullptr;
  }
  QStringList listCodes() const {
    QStringList out;
    for (const auto& v : page_->data().list)
      out << v->code();
    return out;
  }
  void openStored(const QString& id) {
    tap(listRow(id));
    QVERIFY(editor());
  }
  // Picks a day through the date dialog, `steps` months away from the one it opens on.
  void pickDay(int steps, int day) {
    tap("voucherEditor.date");
    auto* dialog = window()->findChild<DateDialog*>();
    QVERIFY(dialog);
    for (int i = 0; i < std::abs(steps); ++i)
      tap(dialog->findChild<QWidget*>(steps < 0 ? "datePicker.prevMonth" : "datePicker.nextMonth"));
    for (QWidget* cell : dialog->findChildren<QWidget*>("datePicker.day"))
      if (cell->isVisible() && cell->property("day").toInt() == day) {
        tap(cell);
        break;
      }
    QTRY_VERIFY(!window()->findChild<DateDialog*>());
  }
  void closeEditor() {
    tap("voucherEditor.close");
    QTRY_VERIFY(!editor());
  }
  VoucherLineRow* lineRow(int i) const {
    VoucherEditor* e = editor();
    return e && i < e->lineRows().size() ? e->lineRows()[i] : nullptr;
  }
  // The right end of the ink drawn in `r` of `w`, on a grab of the window.
  int inkRightOf(const QImage& shot, QWidget* w, const QRect& r) const {
    return inkRight(shot, QRect(w->mapTo(window(), r.topLeft()), r.size()).adjusted(1, 1, 0, 0));
  }
private slots:
  void init() { f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, kNow); }
  void cleanup() {
    page_ = nullptr;
    f_.reset();
  }

  // Enter a two-line voucher, let the auto-save store it, post it, and find it in the list.
  void enterAndPost() {
    openPage();
    QCOMPARE(find("vouchers.empty") != nullptr, true);
    QCOMPARE(f_->textOf("vouchers.month"), QStringLiteral("2026年3月"));
    tap("vouchers.add");
    QVERIFY(editor());
    QCOMPARE(find<TextLine>("panelTitle")->text(), QStringLiteral("新增凭证"));
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 草稿自动保存"));
    type(lineRow(0)->summaryField(), "收到货款");
    type(lineRow(0)->debitField(), "1,234.5");
    type(lineRow(1)->creditField(), "1234.50");
    QVERIFY(store().vouchers.isEmpty());
    QTRY_COMPARE(store().vouchers.size(), 1);
    const auto v = store().vouchers.first();
    QVERIFY(v != editor()->voucher()); // the store holds a copy, not the record being edited
    QCOMPARE(v->status, VoucherStatus::draft);
    QCOMPARE(v->lines[0].debit, 123450);
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 已自动保存"));
    QCOMPARE(f_->textOf("voucherEditor.upper"), QStringLiteral("大写：壹仟贰佰叁拾肆元伍角"));
    QVERIFY(!find("voucherEditor.difference")->isVisible());
    tap("voucherEditor.post");
    QCOMPARE(store().vouchers.size(), 1);
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::posted);
    QCOMPARE(f_->toasts(), QStringList{"凭证 记-1 已过账"});
    QTRY_VERIFY(!editor());
    QCOMPARE(all("vouchers.open").size(), 2);
    QCOMPARE(f_->textOf("vouchers.count"), QStringLiteral("1 张凭证"));
    QCOMPARE(f_->textOf("vouchers.debitTotal"), QStringLiteral("¥1,234.50"));
    QCOMPARE(f_->textOf("vouchers.creditTotal"), QStringLiteral("¥1,234.50"));
    QVERIFY(find<BalancePill>("vouchers.balance")->balanced());
    QCOMPARE(voucherRowText(page_->data(), 0).code, QStringLiteral("记-1"));
  }

  void unbalancedPostRefused() {
    openPage();
    tap("vouchers.add");
    type(lineRow(0)->debitField(), "100");
    type(lineRow(1)->creditField(), "80");
    QCOMPARE(f_->textOf("voucherEditor.difference"), QStringLiteral("差额 ¥20.00 贷方少"));
    tap("voucherEditor.post");
    QCOMPARE(f_->toasts(), QStringList{"!借贷不平衡，无法过账"});
    QVERIFY(editor() && !editor()->isHidden());
    QVERIFY(store().vouchers.isEmpty());
    // The pending auto-save still runs, as a draft.
    QTRY_COMPARE(store().vouchers.size(), 1);
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::draft);
    tap("voucherEditor.close");
    QTRY_VERIFY(!editor());
  }

  void listSteps_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all") << "" << QStringList{"记-1", "记-2"};
    QTest::newRow("upper case, lower-case summary") << "RENT" << QStringList{"记-1"};
    QTest::newRow("second line's account only") << "一般户" << QStringList{"记-2"};
    QTest::newRow("nothing") << "没有" << QStringList{};
  }
  // The list opens on the latest voucher month, steps months, narrows by the search box.
  void listSteps() {
    QFETCH(QString, query);
    QFETCH(QStringList, codes);
    add(VoucherBuilder("2026-01-08")
            .id("a")
            .line("5602", 300000, 0, "office rent")
            .line("100201", 0, 300000)
            .posted());
    add(VoucherBuilder("2026-01-09")
            .id("b")
            .line("1001", 50000, 0, "取现")
            .line("100202", 0, 40000));
    openPage();
    QCOMPARE(f_->textOf("vouchers.month"), QStringLiteral("2026年1月")); // not today's March
    type(find<SearchField>("vouchers.search")->edit(), query);
    QCOMPARE(listCodes(), codes);
    if (codes.isEmpty()) {
      QVERIFY(find("vouchers.empty")->isVisible());
      QVERIFY(find<EmptyState>("vouchers.empty")->findChild<TextLine*>());
      QCOMPARE(f_->textOf("vouchers.count"), QStringLiteral("0 张凭证"));
    } else {
      // The unbalanced draft turns the pill; a query that leaves it out turns it back.
      QCOMPARE(find<BalancePill>("vouchers.balance")->balanced(), !codes.contains("记-2"));
      QCOMPARE(all("vouchers.open").size(), 2 * codes.size());
    }
    tap("vouchers.nextMonth");
    QCOMPARE(f_->textOf("vouchers.month"), QStringLiteral("2026年2月"));
    QVERIFY(listCodes().isEmpty());
    tap("vouchers.prevMonth");
    tap("vouchers.prevMonth");
    QCOMPARE(f_->textOf("vouchers.month"), QStringLiteral("2025年12月"));
  }

  // The empty state's button and the N key open a new voucher on the shown month, on today's
  // day capped at the month's end.
  void newVoucherDate() {
    Clock::setFixed(DateTime::of(2026, 3, 31, 9));
    openPage();
    tap("vouchers.prevMonth");
    tap("vouchers.emptyAdd");
    QVERIFY(editor());
    QCOMPARE(editor()->voucher()->date, DateTime::of(2026, 2, 28));
    closeEditor();
    tap("vouchers.nextMonth");
    page_->setFocus();
    QTest::keyClick(page_, Qt::Key_N);
    QVERIFY(editor());
    QCOMPARE(editor()->voucher()->date, DateTime::of(2026, 3, 31, 9));
    closeEditor();
    QVERIFY(store().vouchers.isEmpty()); // neither was touched
  }

  // Mend: a new voucher closed without an edit is not stored (nothing could delete it).
  void untouchedNewVoucherNotStored() {
    openPage();
    tap("vouchers.add");
    closeEditor();
    QVERIFY(store().vouchers.isEmpty());
    QVERIFY(find("vouchers.empty")->isVisible());
    // With one edit it is stored on closing, before its auto-save.
    tap("vouchers.add");
    type(lineRow(0)->summaryField(), "x");
    closeEditor();
    QCOMPARE(store().vouchers.size(), 1);
    QCOMPARE(listCodes(), QStringList{"记-1"});
  }

  // Mend: an amount on one side zeroes the other side and clears the other field's text.
  void otherSideCleared() {
    openPage();
    tap("vouchers.add");
    VoucherLineRow* row = lineRow(0);
    type(row->debitField(), "50");
    type(row->creditField(), ".."); // reads as 0: the debit stays
    QCOMPARE(row->debitField()->text(), QStringLiteral("50"));
    QCOMPARE(editor()->voucher()->lines[0].debit, 5000);
    row->creditField()->clear();
    type(row->creditField(), "3a0");
    QCOMPARE(row->creditField()->text(), QStringLiteral("30")); // other characters dropped
    QCOMPARE(row->debitField()->text(), QString());
    QCOMPARE(editor()->voucher()->lines[0], (VoucherLine{"", "", 0, 3000}));
    type(row->debitField(), "0.005");
    QCOMPARE(row->creditField()->text(), QString());
    QCOMPARE(editor()->voucher()->lines[0], (VoucherLine{"", "", 1, 0}));
    closeEditor();
  }

  // Mend: a voucher moved to another month takes that month's next number; within its month it
  // keeps it, so no month holds one code twice.
  void dateMoveRenumbers() {
    const auto two = [](When date, const char* id, qint64 no) {
      return VoucherBuilder(date).id(id).no(no).line("1001", 100).line("100201", 0, 100).posted();
    };
    add(two("2026-03-02", "m1", 1));
    add(two("2026-03-04", "m2", 2));
    add(two("2026-03-06", "m3", 3));
    add(two("2026-04-01", "a1", 1));
    add(two("2026-04-02", "a5", 5));
    openPage();
    tap("vouchers.prevMonth");
    openStored("m2");
    QCOMPARE(find<TextLine>("panelTitle")->text(), QStringLiteral("记账凭证"));
    pickDay(1, 10);
    QCOMPARE(editor()->voucher()->date, DateTime::of(2026, 4, 10));
    QCOMPARE(f_->textOf("voucherEditor.number"), QStringLiteral("凭证号 记-6"));
    pickDay(0, 20); // the same month: the number stays
    QCOMPARE(editor()->voucher()->no, 6);
    QTRY_VERIFY(!editor()->autoSavePending());
    closeEditor();
    QCOMPARE(listCodes(), (QStringList{"记-1", "记-3"}));
    tap("vouchers.nextMonth");
    QCOMPARE(listCodes(), (QStringList{"记-1", "记-5", "记-6"}));
    QCOMPARE(store().vouchers.last()->id, QStringLiteral("m2")); // sorted into April
  }

  // Mend: a posted voucher left unbalanced by an edit is saved as a draft, with a toast.
  void unbalancedPostedBecomesDraft() {
    add(VoucherBuilder("2026-03-03").id("p").line("1001", 10000).line("100201", 0, 10000).posted());
    openPage();
    openStored("p");
    QVERIFY(!find("voucherEditor.draftTag")->isVisible());
    lineRow(0)->debitField()->selectAll();
    type(lineRow(0)->debitField(), "90");
    QCOMPARE(f_->textOf("voucherEditor.difference"), QStringLiteral("差额 ¥10.00 借方少"));
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::posted); // until it is saved
    QTRY_COMPARE(store().vouchers.first()->status, VoucherStatus::draft);
    QCOMPARE(f_->toasts(), QStringList{"!凭证 记-1 借贷不平衡，已转为草稿"});
    QVERIFY(find("voucherEditor.draftTag")->isVisible());
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 已自动保存"));
    // Balanced again and posted; then "保存草稿" makes it a draft, as the list shows.
    lineRow(1)->creditField()->selectAll();
    type(lineRow(1)->creditField(), "90");
    tap("voucherEditor.post");
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::posted);
    QTRY_VERIFY(!editor());
    openStored("p");
    tap("voucherEditor.saveDraft");
    QTRY_VERIFY(!editor());
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::draft);
    auto* cells = listRow("p")->findChild<VoucherRowCells*>();
    QVERIFY(cells && cells->statusTag());
    QCOMPARE(cells->statusTag()->text(), QStringLiteral("草稿"));
  }

  // Mend: a posted voucher unbalanced at one auto-save and balanced again at the next is
  // posted again, so it stays in the books; left unbalanced, it stays a draft.
  void postedEditedInTwoSteps_data() {
    QTest::addColumn<bool>("balancedAgain");
    QTest::newRow("balanced again") << true;
    QTest::newRow("left unbalanced") << false;
  }
  void postedEditedInTwoSteps() {
    QFETCH(bool, balancedAgain);
    add(VoucherBuilder("2026-03-03").id("p").line("1001", 10000).line("100201", 0, 10000).posted());
    openPage();
    openStored("p");
    lineRow(0)->debitField()->selectAll();
    type(lineRow(0)->debitField(), "90");
    editor()->autoSaveNow();
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::draft);
    QCOMPARE(f_->toasts(), QStringList{"!凭证 记-1 借贷不平衡，已转为草稿"});
    lineRow(1)->creditField()->selectAll();
    type(lineRow(1)->creditField(), balancedAgain ? "90" : "95");
    editor()->autoSaveNow();
    const VoucherStatus expected = balancedAgain ? VoucherStatus::posted : VoucherStatus::draft;
    QCOMPARE(store().vouchers.first()->status, expected);
    QCOMPARE(find("voucherEditor.draftTag")->isVisible(), !balancedAgain);
    QCOMPARE(f_->toasts().size(), 1); // no second toast for a voucher that is a draft already
    closeEditor();
    QCOMPARE(store().vouchers.first()->status, expected);
    QCOMPARE(store().vouchers.first()->lines[1].credit, balancedAgain ? 9000 : 9500);
    auto* cells = listRow("p")->findChild<VoucherRowCells*>();
    QVERIFY(cells && cells->statusTag());
    QCOMPARE(cells->statusTag()->text(),
             balancedAgain ? QStringLiteral("已过账") : QStringLiteral("草稿"));
  }

  // Mend: an amount whose cents do not fit is marked on its field, the sums show no figure
  // for it, and nothing is stored until it is mended.
  void tooLargeAmountHeld() {
    openPage();
    tap("vouchers.add");
    type(lineRow(0)->debitField(), "50");
    type(lineRow(1)->creditField(), "99999999999999999999");
    AmountEdit* credit = lineRow(1)->creditField();
    QVERIFY(credit->tooLarge());
    QVERIFY(!lineRow(0)->debitField()->tooLarge());
    QCOMPARE(credit->text(), QStringLiteral("99999999999999999999")); // kept as typed
    auto* error = find<ErrorLine>("voucherEditor.amountError");
    QVERIFY(error);
    QCOMPARE(error->error().value_or(QString()), QStringLiteral("第 2 行贷方金额超出范围，请改小"));
    QCOMPARE(f_->textOf("voucherEditor.debitTotal"), QStringLiteral("¥50.00"));
    QCOMPARE(f_->textOf("voucherEditor.creditTotal"), QStringLiteral("—"));
    QVERIFY(!find("voucherEditor.difference")->isVisible());
    f_->grabInScheme("voucher_editor_too_large");
    editor()->autoSaveNow();
    QVERIFY(store().vouchers.isEmpty());
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 草稿自动保存"));
    // Neither a draft, nor posting, nor closing stores it; each says why.
    const QString why = QStringLiteral("!第 2 行贷方金额超出范围，请改小");
    for (const char* action :
         {"voucherEditor.saveDraft", "voucherEditor.post", "voucherEditor.close"}) {
      tap(action);
      QVERIFY2(editor() && editor()->isVisible(), action);
      QVERIFY(store().vouchers.isEmpty());
      QCOMPARE(f_->toasts().last(), why);
    }
    // Mended: the mark goes, the sums follow, and the voucher is stored.
    credit->selectAll();
    type(credit, "50");
    QVERIFY(!credit->tooLarge());
    QVERIFY(!error->error());
    QCOMPARE(f_->textOf("voucherEditor.creditTotal"), QStringLiteral("¥50.00"));
    tap("voucherEditor.post");
    QTRY_VERIFY(!editor());
    QCOMPARE(store().vouchers.size(), 1);
    QCOMPARE(store().vouchers.first()->lines[1].credit, 5000);
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::posted);
  }

  // ---- The editor's copy: what the store holds while a voucher is edited ----

  // Mend: the editor edits its own copy and stores a fresh one on each commit, so the store
  // never holds a posted voucher that does not balance, and a write while the edit is under way
  // carries the stored, balanced voucher.
  void storeHoldsOnlyCommitted() {
    QTemporaryDir tmp;
    store().dataFile = tmp.filePath("data.json");
    add(*posted6000());
    openPage();
    openStored("p");
    lineRow(0)->debitField()->selectAll();
    type(lineRow(0)->debitField(), "7000");
    QVERIFY(editor()->autoSavePending());
    QCOMPARE(store().vouchers.size(), 1);
    QCOMPARE(*store().vouchers.first(), *posted6000());
    QVERIFY(store().write().result().ok());
    QCOMPARE(storedInFile(*store().dataFile, "p"), *posted6000());
    // The auto-save commits by its rule: a draft, with the toast.
    editor()->autoSaveNow();
    QCOMPARE(f_->toasts(), QStringList{"!凭证 记-1 借贷不平衡，已转为草稿"});
    const auto committed = store().vouchers.first();
    QCOMPARE(committed->status, VoucherStatus::draft);
    QCOMPARE(committed->lines[0].debit, 700000);
    // Editing on does not reach the committed copy; balanced again, the next commit posts it.
    lineRow(1)->creditField()->selectAll();
    type(lineRow(1)->creditField(), "7000");
    QCOMPARE(committed->lines[1].credit, 600000);
    QCOMPARE(store().vouchers.first(), committed);
    closeEditor();
    QCOMPARE(store().vouchers.size(), 1);
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::posted);
    QCOMPARE(store().vouchers.first()->lines[1].credit, 700000);
    QCOMPARE(store().vouchers.first()->no, 1);
  }

  // Mend: while the data file cannot be written, the editor says its voucher is kept in memory
  // only, also after a later auto-save; once a write succeeds it says saved again.
  void unwrittenStatus() {
    QTemporaryDir tmp;
    store().dataFile = tmp.filePath("data.json");
    QVERIFY(QDir(tmp.path()).mkdir("data.json.tmp")); // the write's temporary file cannot be made
    openPage();
    tap("vouchers.add");
    type(lineRow(0)->summaryField(), "x");
    const QString unwritten = QStringLiteral("记-1 · 已保存在内存，尚未写入磁盘");
    QTRY_COMPARE(find<TextLine>("panelSubtitle")->text(), unwritten);
    QCOMPARE(store().vouchers.size(), 1);
    type(lineRow(0)->summaryField(), "y");
    editor()->autoSaveNow();
    QCOMPARE(find<TextLine>("panelSubtitle")->text(), unwritten);
    QVERIFY(QDir(tmp.path()).rmdir("data.json.tmp"));
    type(lineRow(0)->summaryField(), "z");
    QTRY_COMPARE(find<TextLine>("panelSubtitle")->text(), QStringLiteral("记-1 · 已自动保存"));
    QVERIFY(QFile::exists(*store().dataFile));
    closeEditor();
  }

  void postRule_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("posts");
    QTest::newRow("two zero lines") << Lines{{"", "", 0, 0}, {"", "", 0, 0}} << false;
    QTest::newRow("one line, equal sides") << Lines{{"", "", 100, 100}} << false;
    QTest::newRow("50 against 50, no accounts")
        << Lines{{"", "", 5000, 0}, {"", "", 0, 5000}} << true;
  }
  void postRule() {
    QFETCH(Lines, lines);
    QFETCH(bool, posts);
    auto v = store().createDraft(DateTime::of(2026, 3, 15));
    v->lines = lines;
    openPage();
    page_->openVoucher(v, true);
    tap("voucherEditor.post");
    QCOMPARE(store().vouchers.size(), posts ? 1 : 0);
    QCOMPARE(f_->toasts(), QStringList{posts ? "凭证 记-1 已过账" : "!借贷不平衡，无法过账"});
    if (!posts)
      closeEditor();
    QTRY_VERIFY(!editor());
  }

  // Rows belong to their line records: removing a middle line removes that row, and the
  // others keep their own text.
  void linesKeyedByRecord() {
    openPage();
    tap("vouchers.add");
    QCOMPARE(lineRow(0)->summaryField()->placeholderText(), QStringLiteral("摘要"));
    QVERIFY(lineRow(1)->summaryField()->placeholderText().isEmpty());
    for (int i : {0, 1})
      QVERIFY(!lineRow(i)->removable());
    type(lineRow(0)->summaryField(), "A");
    type(lineRow(1)->summaryField(), "B");
    tap("voucherEditor.addLine");
    QCOMPARE(editor()->voucher()->lines[2].summary, QStringLiteral("B")); // the line above's
    QCOMPARE(lineRow(2)->summaryField()->text(), QStringLiteral("B"));
    for (int i : {0, 1, 2})
      QVERIFY(lineRow(i)->removable());
    lineRow(2)->summaryField()->selectAll();
    type(lineRow(2)->summaryField(), "C");
    // Shift + Enter adds a line too.
    QTest::keyClick(lineRow(2)->summaryField(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(editor()->lineRows().size(), 4);
    tap(lineRow(3)->removeButton());
    tap(lineRow(1)->removeButton());
    QCOMPARE(editor()->lineRows().size(), 2);
    QCOMPARE(lineRow(0)->summaryField()->text(), QStringLiteral("A"));
    QCOMPARE(lineRow(1)->summaryField()->text(), QStringLiteral("C"));
    QCOMPARE(editor()->voucher()->lines[1].summary, QStringLiteral("C"));
    QVERIFY(!lineRow(0)->removable() && !lineRow(1)->removable());
    tap(lineRow(1)->removeButton()); // inert with two lines
    QCOMPARE(editor()->voucher()->lines.size(), 2);
    closeEditor();
  }

  // The account picker on the default chart: search, pick, the current mark, dismissal.
  void accountPicker() {
    openPage();
    tap("vouchers.add");
    AccountCell* cell = lineRow(0)->accountCell();
    QCOMPARE(cell->text(), QStringLiteral("选择科目"));
    tap(cell);
    auto* picker = window()->findChild<AccountPicker*>();
    QVERIFY(picker);
    QVERIFY(picker->search()->edit()->hasFocus());
    type(picker->search()->edit(), "银行");
    QStringList codes;
    QList<QWidget*> shown;
    for (QWidget* row : picker->findChildren<QWidget*>("accountPicker.pick"))
      if (row->isVisible()) {
        codes << row->property("code").toString();
        shown << row;
      }
    QCOMPARE(codes, (QStringList{"100201", "100202"}));
    tap(shown.value(0));
    QTRY_VERIFY(!window()->findChild<AccountPicker*>());
    QCOMPARE(cell->text(), QStringLiteral("100201 银行存款 · 基本户"));
    QCOMPARE(editor()->voucher()->lines[0].accountCode, QStringLiteral("100201"));
    // Opened again: the current account is marked; the barrier closes it without a change.
    tap(cell);
    picker = window()->findChild<AccountPicker*>();
    QStringList marked;
    for (QWidget* row : picker->findChildren<QWidget*>("accountPicker.pick"))
      if (row->property("current").toBool())
        marked << row->property("code").toString();
    QCOMPARE(marked, QStringList{"100201"});
    QTest::mouseClick(find("dialogLayer"), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(!window()->findChild<AccountPicker*>());
    QCOMPARE(editor()->voucher()->lines[0].accountCode, QStringLiteral("100201"));
    closeEditor();
  }

  // The date dialog marks the voucher's day only in its month and gives days at midnight.
  void dateDialog() {
    openPage();
    tap("vouchers.add");
    editor()->voucher()->date = DateTime::of(2026, 3, 5, 10, 30);
    tap("voucherEditor.date");
    auto* dialog = window()->findChild<DateDialog*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->grid().selected, 5);
    QCOMPARE(dialog->grid().leading, 0); // March 2026 begins on a Sunday
    tap(dialog->findChild<QWidget*>("datePicker.nextMonth"));
    QCOMPARE(dialog->grid().label, QStringLiteral("2026年4月"));
    for (QWidget* day : dialog->findChildren<QWidget*>("datePicker.day"))
      QVERIFY(!day->isVisible() || !day->property("selected").toBool());
    QTest::mouseClick(find("dialogLayer"), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY(!window()->findChild<DateDialog*>());
    QCOMPARE(editor()->voucher()->date, DateTime::of(2026, 3, 5, 10, 30)); // dismissed
    QVERIFY(!editor()->autoSavePending());
    pickDay(1, 1);
    QCOMPARE(editor()->voucher()->date, DateTime::of(2026, 4, 1));
    QCOMPARE(find<Btn>("voucherEditor.date")->params().label, QStringLiteral("2026-04-01"));
    closeEditor();
  }

  // The editor at its 660 pixels: the account cell keeps the part of a sub-account's name that
  // tells it from its siblings, and both totals show whole, in one size; small sums keep the
  // full size.
  void editorTextsFit_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("fullSize");
    QTest::newRow("top-level account, small sum") << "1002"
                                                  << "1002 银行存款" << qint64(12345) << true;
    QTest::newRow("sub-account, hundreds of millions")
        << "560202"
        << " · 办公费" << qint64(12345678900) << false;
    QTest::newRow("third level, trillions") << "22210101"
                                            << " · 销项税额" << qint64(999999999999999) << false;
  }
  void editorTextsFit() {
    QFETCH(QString, code);
    QFETCH(QString, tail);
    QFETCH(qint64, cents);
    QFETCH(bool, fullSize);
    add(VoucherBuilder("2026-03-05").line(code, cents).line("100201", 0, cents));
    openPage();
    tap(all("vouchers.open").value(0));
    QVERIFY(editor());
    f_->settle();
    AccountCell* cell = lineRow(0)->accountCell();
    const QString shown = cell->shownText();
    QVERIFY2(shown.endsWith(tail) && shown.startsWith(code), qPrintable(shown));
    QVERIFY2(textWidth(AccountCell::textStyle(), shown) <= cell->textBox().width(),
             qPrintable(shown));
    auto* debit = find<TextLine>("voucherEditor.debitTotal");
    auto* credit = find<TextLine>("voucherEditor.creditTotal");
    QCOMPARE(debit->text(), credit->text());
    for (TextLine* t : {debit, credit})
      QVERIFY2(textWidth(t->style(), t->text()) <= t->width(),
               qPrintable(QStringLiteral("%1 in %2 px").arg(t->text()).arg(t->width())));
    QCOMPARE(debit->style().size(), credit->style().size());
    QCOMPARE(qFuzzyCompare(debit->style().size(), 14), fullSize);
    f_->grabInScheme(QStringLiteral("vouchers_editor_fit_%1").arg(code));
  }

  // The account picker's list ends on a whole row at the card's bottom edge, not on a row cut
  // by the rounded corners.
  void pickerRowsClearTheEdge() {
    openPage();
    tap("vouchers.add");
    tap(lineRow(0)->accountCell());
    auto* picker = window()->findChild<AccountPicker*>();
    QVERIFY(picker);
    f_->settle();
    auto* card = picker->findChild<Glass*>();
    QVERIFY(card);
    const QRect cardRect(card->mapTo(window(), QPoint(0, 0)), card->size());
    int below = 0;
    for (QWidget* row : picker->findChildren<QWidget*>("accountPicker.pick")) {
      if (!row->isVisible() || row->visibleRegion().isEmpty())
        continue;
      const QRect shown = row->visibleRegion().boundingRect();
      QCOMPARE(shown.height(), row->height()); // no row cut at rest
      const QRect r(row->mapTo(window(), shown.topLeft()), shown.size());
      QVERIFY2(r.bottom() <= cardRect.bottom() - kPickerEdge,
               qPrintable(QStringLiteral("row %1 ends at %2, card at %3")
                              .arg(row->property("code").toString())
                              .arg(r.bottom())
                              .arg(cardRect.bottom())));
      ++below;
    }
    QVERIFY(below > 5);
    f_->grabInScheme("vouchers_account_picker_edge");
  }

  // A click on a part of the list that takes no text takes the focus from the search box, so
  // N opens a new voucher again instead of typing a letter.
  void clickAwayFromSearch_data() {
    QTest::addColumn<QString>("where"); // "head", "empty", "footer"
    QTest::newRow("table head") << "head";
    QTest::newRow("empty list") << "empty";
    QTest::newRow("footer") << "footer";
  }
  void clickAwayFromSearch() {
    QFETCH(QString, where);
    add(VoucherBuilder("2026-03-05")
            .line("5602", 300000, 0, "office rent")
            .line("100201", 0, 300000));
    openPage();
    QLineEdit* search = find<SearchField>("vouchers.search")->edit();
    const QString query = where == "empty" ? "xyz" : "rent";
    type(search, query);
    QVERIFY(search->hasFocus());
    QWidget* target = nullptr;
    QPoint at;
    if (where == "head") {
      target = window()->findChild<TableHead*>();
      at = target->rect().center();
    } else if (where == "empty") {
      target = find("vouchers.empty");
      at = QPoint(10, 10); // away from its button
    } else {
      target = find("vouchers.count")->parentWidget();
      at = QPoint(target->width() / 2, 4);
    }
    QVERIFY(target && target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QVERIFY(!search->hasFocus());
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window(), Qt::Key_N);
    QVERIFY(editor());
    QCOMPARE(search->text(), query);
    closeEditor();
  }

  // Closing the editor leaves the list where it was scrolled, or at its new end when the
  // voucher left the month; another month starts at its top.
  void scrollKeptAfterEditor_data() {
    QTest::addColumn<QString>("how"); // "open", "add", "move away"
    QTest::newRow("a listed voucher, untouched") << "open";
    QTest::newRow("a new voucher, untouched") << "add";
    QTest::newRow("the last voucher moved to April") << "move away";
  }
  void scrollKeptAfterEditor() {
    QFETCH(QString, how);
    for (int day = 1; day <= 28; ++day)
      add(VoucherBuilder(When(DateTime::of(2026, 3, day)))
              .line("5602", 1000 * day, 0, QStringLiteral("day %1").arg(day))
              .line("100201", 0, 1000 * day));
    openPage();
    f_->settle();
    LazyRows* rows = page_->rows();
    QScrollBar* bar = rows->verticalScrollBar();
    QVERIFY(bar->maximum() > 600);
    bar->setValue(how == "move away" ? bar->maximum() : 500);
    const int before = bar->value();
    const auto whole = [](QWidget* w) {
      return w && w->isVisible() && w->visibleRegion().boundingRect() == w->rect();
    };
    QWidget* row = nullptr;
    for (QWidget* w : all("vouchers.open"))
      if (whole(w) && (!row || how != "move away" || w->y() > row->y()))
        row = w;
    QVERIFY(row);
    const QString id = row->property("voucherId").toString();
    if (how == "add")
      tap("vouchers.add");
    else
      tap(row);
    QVERIFY(editor());
    if (how == "move away")
      pickDay(1, 1);
    closeEditor();
    f_->settle();
    if (how == "move away") {
      QCOMPARE(rows->count(), 54);
      QCOMPARE(bar->value(), bar->maximum());
      QVERIFY(bar->maximum() < before);
      QVERIFY(whole(rows->builtRow(rows->count() - 1))); // no empty band at the end
    } else {
      QCOMPARE(bar->value(), before);
      QVERIFY(whole(listRow(id)));
    }
    tap("vouchers.nextMonth");
    tap("vouchers.prevMonth");
    QCOMPARE(bar->value(), 0);
  }

  // The account picker scrolls by whole rows: after any number of wheel notches, down or up,
  // the list's bottom edge falls between rows and never through one.
  void pickerWheelWholeRows_data() {
    QTest::addColumn<int>("delta"); // of one wheel event
    QTest::addColumn<int>("events");
    QTest::newRow("one notch") << 120 << 1;
    QTest::newRow("notch by notch") << 120 << 6;
    QTest::newRow("fine steps of a touch pad") << 15 << 40;
  }
  void pickerWheelWholeRows() {
    QFETCH(int, delta);
    QFETCH(int, events);
    openPage();
    tap("vouchers.add");
    tap(lineRow(0)->accountCell());
    auto* picker = window()->findChild<AccountPicker*>();
    QVERIFY(picker);
    f_->settle();
    auto* scroll = picker->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QWidget* view = scroll->viewport();
    // Every heading and row in view, as rows of the list's own column.
    const auto cuts = [&] {
      QStringList out;
      QList<QWidget*> rows = picker->findChildren<QWidget*>("accountPicker.pick");
      for (QWidget* h : picker->findChildren<QWidget*>("accountPicker.heading"))
        rows << h->parentWidget();
      for (QWidget* r : rows) {
        if (!r->isVisible())
          continue;
        const int top = r->mapTo(view, QPoint(0, 0)).y();
        if (top < view->height() && top + r->height() > view->height())
          out << QStringLiteral("%1 from %2 to %3, edge at %4")
                     .arg(r->property("code").toString())
                     .arg(top)
                     .arg(top + r->height())
                     .arg(view->height());
      }
      return out;
    };
    QCOMPARE(cuts(), QStringList{});
    const auto wheel = [&](int angle) {
      const QPointF at = QRectF(view->rect()).center();
      QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view, &e);
      f_->settle();
    };
    QScrollBar* bar = scroll->verticalScrollBar();
    int before = bar->value();
    for (int i = 0; i < events; ++i) {
      wheel(-delta);
      QCOMPARE(cuts(), QStringList{});
    }
    QVERIFY(bar->value() > before);
    before = bar->value();
    for (int i = 0; i < events; ++i) {
      wheel(delta);
      QCOMPARE(cuts(), QStringList{});
    }
    QVERIFY(bar->value() < before);
    // To the end of the list and back: the last rows rest above the edge too.
    for (int i = 0; i < 60; ++i)
      wheel(-120);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(cuts(), QStringList{});
    wheel(120);
    QVERIFY(bar->value() < bar->maximum());
    QCOMPARE(cuts(), QStringList{});
  }

  // The list's amounts stand right-aligned under their heads, so their decimals line up.
  void listAmountsLineUp() {
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    openPage();
    const QImage shot = f_->grab("vouchers_list_amounts");
    for (int column : {4, 5}) {
      QList<int> rights;
      QSet<int> lengths;
      for (auto* cells : window()->findChildren<VoucherRowCells*>()) {
        const QString s = column == 4 ? cells->text().debit : cells->text().credit;
        if (!cells->isVisible() || s.isEmpty() || cells->visibleRegion().isEmpty())
          continue;
        rights << inkRightOf(shot, cells, cells->column(column).toRect());
        lengths << int(s.size());
      }
      QVERIFY2(rights.size() > 3 && lengths.size() > 1, "rows of amounts of differing lengths");
      const auto [lo, hi] = std::minmax_element(rights.begin(), rights.end());
      QVERIFY2(
          *hi - *lo <= 1,
          qPrintable(
              QStringLiteral("column %1: right edges %2 to %3").arg(column).arg(*lo).arg(*hi)));
    }
  }

  // Company page 1 of the frame is the list; a store notification alone does not rebuild it.
  void inTheFrame_data() { looks_data(); }
  void inTheFrame() {
    QFETCH(bool, dark);
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    f_->setDark(dark);
    store().mode = BookMode::company;
    f_->show(new Shell(store(), {}, companyPage::vouchers));
    auto* page = f_->find<VouchersPage>("vouchers");
    QVERIFY(page);
    QCOMPARE(f_->textOf("vouchers.month"), QStringLiteral("2026年11月"));
    QPointer<QWidget> firstRow = page->rows()->builtRow(0);
    QVERIFY(firstRow);
    store()._touch();
    f_->settle();
    QCOMPARE(f_->find<VouchersPage>("vouchers"), page);
    QCOMPARE(page->rows()->builtRow(0), firstRow.data());
    f_->grabInScheme("vouchers_frame");
  }

  // Grabs for looking at: the list, the editor and both pickers, in both schemes.
  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looks() {
    QFETCH(bool, dark);
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    f_->setDark(dark);
    openPage();
    f_->grabInScheme("vouchers_list");
    QVERIFY(f_->looksWhole());
    tap(all("vouchers.open").value(3));
    QVERIFY(editor());
    f_->grabInScheme("vouchers_editor");
    QVERIFY(f_->looksWhole());
    tap(lineRow(0)->accountCell());
    f_->grabInScheme("vouchers_account_picker");
    QVERIFY(f_->looksWhole());
    QTest::mouseClick(find("dialogLayer"), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY(!window()->findChild<AccountPicker*>());
    tap("voucherEditor.date");
    f_->grabInScheme("vouchers_date_dialog");
    QVERIFY(f_->looksWhole());
    QTest::mouseClick(find("dialogLayer"), Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY(!window()->findChild<DateDialog*>());
    tap("voucherEditor.close");
    QTRY_VERIFY(!editor());
  }
};

QTEST_MAIN(TstVouchers)
#include "tst_vouchers.moc"
