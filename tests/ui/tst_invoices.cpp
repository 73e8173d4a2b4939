// The invoices page and the invoice editor driven by objectName: entering invoices, their
// vouchers, the search, the export and the editor's rules.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "tests/support/books.h"
#include "tests/support/ink.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_services.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/date_dialog.h"
#include "ui/components/error_line.h"
#include "ui/components/lazy_rows.h"
#include "ui/components/search_field.h"
#include "ui/components/segmented.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/invoices/invoice_date_box.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoice_row_cells.h"
#include "ui/invoices/invoice_stat_card.h"
#include "ui/invoices/invoices_page.h"
#include "ui/invoices/rate_chip.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

namespace {
// The fixture's clock stands at this moment, so a new invoice's date and its id built from
// Clock::nowEpochMicros can be compared exactly.
const DateTime kNow = DateTime::of(2026, 3, 15, 10, 30);
} // namespace

// Each test gets a fresh fixture from init and drops it in cleanup; page_ is set only by openPage
// or by finding the page inside a Shell, so the helpers that read page_ need one of those first.
class TstInvoices : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;
  // Points at a widget the fixture's window owns; cleanup nulls it before the fixture is reset, so
  // nothing holds it past its window.
  InvoicesPage* page_ = nullptr;
  // Serves as USERPROFILE, so exports land under it; exportBook later points USERPROFILE at a
  // plain file inside it.
  QTemporaryDir home_;
  TestServices services_; // its desktop records the folders opened

  AppStore& store() { return f_->store(); }
  QWidget* window() const { return f_->window(); }
  // Looks a shown widget up by objectName and casts it to T, a plain QWidget by default.
  template <class T = QWidget> T* find(const QString& name) const { return f_->shown<T>(name); }
  void tap(QWidget* w) { ScreenFixture::tap(w); }
  void tap(const QString& name) { tap(find(name)); }
  // Finds any editor under the window; null means the panel has closed, which save and the cancel
  // checks wait for.
  InvoiceEditor* editor() const { return window()->findChild<InvoiceEditor*>(); }
  // The page gets the fixture's store and the test services, so folders it opens are recorded in
  // services_.desktop.
  void openPage() { page_ = f_->show(new InvoicesPage(store(), services_.services())); }
  // Types into an AppField or a search field, in place of its text.
  void type(const QString& field, const QString& text) { f_->typeInto(field, text); }
  // The editor's derived figures in the order amount, tax, sum; saveRefused compares all three
  // against one expected text.
  QStringList figures() const {
    return {f_->textOf("invoiceEditor.amount"), f_->textOf("invoiceEditor.tax"),
            f_->textOf("invoiceEditor.sum")};
  }
  // Labels of the selected rate chips in chip order; an empty list means no chip is selected.
  QStringList selectedChips() const {
    QStringList out;
    for (RateChip* c : editor()->chips())
      if (c->isSelected())
        out << c->label();
    return out;
  }
  // Taps the first chip with the label and returns; when none matches, the test is failed.
  void tapChip(const QString& label) {
    for (RateChip* c : editor()->chips())
      if (c->label() == label)
        return tap(c);
    QFAIL(qPrintable("no chip " + label));
  }
  // Only a visible row counts; null when no shown row carries the id.
  QWidget* row(const QString& id) const {
    for (QWidget* w : window()->findChildren<QWidget*>("invoices.open"))
      if (w->isVisible() && w->property("invoiceId").toString() == id)
        return w;
    return nullptr;
  }
  // Null when the row is not shown, so callers check it before using its cells.
  InvoiceRowCells* cells(const QString& id) const {
    QWidget* r = row(id);
    return r ? r->findChild<InvoiceRowCells*>() : nullptr;
  }
  // Ids in the order of the page's current list, the shown tab after the search, e.g. {"b", "a"}
  // in searchAndCards.
  QStringList listed() const {
    QStringList out;
    for (const auto& inv : page_->data().list)
      out << inv->id;
    return out;
  }
  // "figure | small" of stat card i; QList::value gives null past the end, which yields an empty
  // string.
  QString card(int i) const {
    InvoiceStatCard* c = page_->cards().value(i);
    return c ? c->figure() + " | " + c->small() : QString();
  }
  // Waits until the editor is gone, so it serves only where the save is meant to pass; a refused
  // save keeps the panel and this would time out.
  void save() {
    tap("invoiceEditor.save");
    QTRY_VERIFY(!editor());
  }
private slots:
  // The temporary folder must exist before init hands its path out as USERPROFILE.
  void initTestCase() { QVERIFY(home_.isValid()); }
  void init() {
    // Set before the fixture is built, and again per test because exportBook points it elsewhere.
    qputenv("USERPROFILE", home_.path().toUtf8());
    // Cleared so folders() counts only the folders opened in this test.
    services_.desktop.calls.clear();
    // A fresh book with the clock held at kNow.
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, kNow);
  }
  void cleanup() {
    // Nulled before the fixture goes, since the fixture's window owns the page.
    page_ = nullptr;
    f_.reset();
  }

  // A sale and a purchase entered through the editor, stored with their split, then booked.
  void enterAndBook() {
    openPage();
    QVERIFY(find("invoices.empty"));
    tap("invoices.add");
    QVERIFY(editor());
    QCOMPARE(find<TextLine>("panelTitle")->text(), QStringLiteral("新增销项发票"));
    // A sale starts on the 1% chip with kind index 2.
    QCOMPARE(selectedChips(), QStringList{"1%"});
    QCOMPARE(find<Segmented>("invoiceEditor.kind")->selected(), 2);
    QCOMPARE(find<Segmented>("invoiceEditor.status")->labels().first(), QStringLiteral("待处理"));
    type("invoiceEditor.party", "星河科技");
    // The total accepts a thousands separator.
    type("invoiceEditor.total", "1,130.00");
    tapChip("13%");
    QCOMPARE(selectedChips(), QStringList{"13%"});
    // The split comes from the total: 1,130.00 / 1.13 gives 1,000.00, and the tax is the rest,
    // 130.00.
    QCOMPARE(figures(), (QStringList{"¥1,000.00", "¥130.00", "¥1,130.00"}));
    save();
    QCOMPARE(f_->toasts(), QStringList{"发票已保存"});
    QCOMPARE(store().invoices.size(), 1);
    const auto sale = store().invoices.first();
    // The id is "inv" followed by the clock's microseconds.
    QCOMPARE(sale->id, "inv" + QString::number(Clock::nowEpochMicros()));
    QCOMPARE(sale->dir, InvoiceDir::output);
    QCOMPARE(sale->kind, InvoiceKind::electronic);
    // A sale saved with no number is stored as "—".
    QCOMPARE(sale->number, QStringLiteral("—"));
    QCOMPARE(sale->date, kNow); // the time of day the panel opened
    // Money is kept in cents: ¥1,130.00 is 113000.
    QCOMPARE((QList<qint64>{sale->amount, sale->tax, sale->total}),
             (QList<qint64>{100000, 13000, 113000}));
    QCOMPARE(sale->rate, 0.13);
    QCOMPARE(listed(), QStringList{sale->id});
    QCOMPARE(card(0), QStringLiteral("¥1,130.00 | 1 张"));
    QCOMPARE(card(3), QStringLiteral("1 | 未关联凭证"));

    // Tab 1 holds the purchases.
    page_->showTab(1);
    QCOMPARE(find<TextLine>("invoices.note")->text(),
             QStringLiteral("进项发票在小规模纳税人下不参与抵扣"));
    tap("invoices.emptyAdd");
    QCOMPARE(find<TextLine>("panelTitle")->text(), QStringLiteral("新增进项发票"));
    // A purchase starts on 6% with kind index 1, and its first status differs from a sale's.
    QCOMPARE(selectedChips(), QStringList{"6%"});
    QCOMPARE(find<Segmented>("invoiceEditor.kind")->selected(), 1);
    QCOMPARE(find<Segmented>("invoiceEditor.status")->labels().first(), QStringLiteral("待认证"));
    type("invoiceEditor.party", "松柏软件");
    // The number is trimmed on save, as the stored "2431" shows.
    type("invoiceEditor.number", " 2431 ");
    type("invoiceEditor.total", "100");
    tapChip("3%");
    // 100 / 1.03 is 97.087…, rounded to 97.09; the tax is the rest, 100.00 − 97.09 = 2.91, so the
    // three still add up.
    QCOMPARE(figures(), (QStringList{"¥97.09", "¥2.91", "¥100.00"}));
    save();
    QCOMPARE(store().invoices.size(), 2);
    const auto buy = store().invoices.last();
    // Both saves see the same clock value, yet the second id is not the first.
    QVERIFY(buy->id != sale->id); // the clock stands still: the id moves on
    QCOMPARE(buy->number, QStringLiteral("2431"));
    QCOMPARE((QList<qint64>{buy->amount, buy->tax, buy->total}), (QList<qint64>{9709, 291, 10000}));
    // The purchases tab lists only the purchase.
    QCOMPARE(listed(), QStringList{buy->id});

    // Its voucher: posted, linked, the tick in place of the button.
    QVERIFY(cells(buy->id) && cells(buy->id)->voucherButton());
    // Booking from the row's button posts a voucher at once.
    tap(cells(buy->id)->voucherButton());
    QVERIFY(f_->toasts().contains("已生成凭证"));
    // Tapping the button must not also open the row's editor.
    QVERIFY(!editor()); // the button's tap is not the row's
    QVERIFY(buy->voucherId);
    QCOMPARE(store().vouchers.size(), 1);
    QCOMPARE(store().vouchers.first()->id, *buy->voucherId);
    QCOMPARE(store().vouchers.first()->status, VoucherStatus::posted);
    // The voucher's credit side equals the invoice total, 10000 cents.
    QCOMPARE(store().vouchers.first()->creditTotal(), 10000);
    // QTRY because the row's cells are rebuilt after booking; the button gives way to the linked
    // mark.
    QTRY_VERIFY(cells(buy->id) && !cells(buy->id)->voucherButton());
    QVERIFY(cells(buy->id)->text().linked);
    // Asked again for a linked invoice (a stale button): refused, nothing booked.
    page_->makeVoucher(buy);
    QVERIFY(f_->toasts().contains("!该发票已关联凭证"));
    QCOMPARE(store().vouchers.size(), 1);
  }

  // An invoice whose amount and tax do not add up to its total books nothing, and says why.
  void unbalancedNotBooked() {
    // 100000 + 13000 is 113000, not the stored 120000, so booking is refused.
    auto sale = std::make_shared<Invoice>();
    sale->id = QStringLiteral("inv-odd");
    sale->dir = InvoiceDir::output;
    sale->date = kNow;
    sale->party = QStringLiteral("星河科技");
    sale->amount = 100000;
    sale->tax = 13000;
    sale->total = 120000;
    store().invoices.append(sale);
    openPage();
    QVERIFY(cells(sale->id) && cells(sale->id)->voucherButton());
    tap(cells(sale->id)->voucherButton());
    QCOMPARE(f_->toasts(), QStringList{"!生成凭证失败：金额与税额之和不等于价税合计"});
    QVERIFY(!sale->voucherId);
    QVERIFY(store().vouchers.isEmpty());
    // The button stays, so the invoice can still be booked once mended.
    QTRY_VERIFY(cells(sale->id) && cells(sale->id)->voucherButton());
  }

  // An empty figure leaves the figures unchecked; "—" marks the row whose total is too large.
  void saveRefused_data() {
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("figure"); // each of the three, when there is a party
    const QString missing = QStringLiteral("!请填写对方单位与价税合计");
    QTest::newRow("no party") << ""
                              << "100" << missing << "";
    QTest::newRow("spaces for a party") << "   "
                                        << "100" << missing << "";
    QTest::newRow("no total") << "星河"
                              << "" << missing << "¥0.00";
    QTest::newRow("letters") << "星河"
                             << "abc" << missing << "¥0.00";
    QTest::newRow("negative") << "星河"
                              << "-5" << missing << "";
    // Mend: said as what it is, and the figures show nothing false.
    QTest::newRow("does not fit") << "星河"
                                  << "999999999999999999999"
                                  << "!价税合计超出范围，请改小"
                                  << "—";
  }
  // Refused with the form kept; text that is no number shows ¥0.00.
  void saveRefused() {
    QFETCH(QString, party);
    QFETCH(QString, total);
    QFETCH(QString, toast);
    QFETCH(QString, figure);
    openPage();
    tap("invoices.add");
    if (!party.isEmpty())
      type("invoiceEditor.party", party);
    if (!total.isEmpty())
      type("invoiceEditor.total", total);
    // Only the oversized total shows the error line, and it shows before any save is tried.
    const bool tooLarge = figure == "—";
    QCOMPARE(find<ErrorLine>("invoiceEditor.totalError")->error().has_value(), tooLarge);
    if (tooLarge)
      f_->grabInScheme("invoice_editor_too_large");
    tap("invoiceEditor.save");
    QCOMPARE(f_->toasts(), QStringList{toast});
    QVERIFY(editor() && editor()->isVisible());
    QVERIFY(store().invoices.isEmpty());
    // The total field keeps the text as it was typed.
    QCOMPARE(find<AppField>("invoiceEditor.total")->text(), total);
    if (!figure.isEmpty())
      QCOMPARE(figures(), (QStringList{figure, figure, figure}));
    if (tooLarge) {
      // Mended, the line goes and the invoice is stored.
      type("invoiceEditor.total", "1,130");
      // Typing a total that fits removes the error line.
      QVERIFY(!find<ErrorLine>("invoiceEditor.totalError")->error());
      QCOMPARE(f_->textOf("invoiceEditor.sum"), QStringLiteral("¥1,130.00"));
      save();
      QCOMPARE(store().invoices.size(), 1);
      // "1,130" is stored as 113000 cents.
      QCOMPARE(store().invoices.first()->total, 113000);
      return;
    }
    tap("invoiceEditor.cancel");
    QTRY_VERIFY(!editor());
  }

  // An existing invoice: the form starts from it, cancelling changes nothing, saving changes
  // that very record (id, direction and voucher kept), deleting removes it.
  void editExisting() {
    // A purchase booked in an earlier year, with a rate no chip offers, a receipt kind and a
    // voucher.
    Invoice stored = InvoiceBuilder::purchase("2019-06-01")
                         .id("old")
                         .number("2431001")
                         .party("方格办公")
                         .amount(100000)
                         .rate(0.05)
                         .kind(InvoiceKind::receipt)
                         .status(InvoiceStatus::verified)
                         .voucher("v1");
    store().invoices.append(std::make_shared<Invoice>(stored));
    const auto record = store().invoices.first();
    openPage();
    page_->showTab(1);
    tap(row("old"));
    QVERIFY(editor());
    QCOMPARE(find<TextLine>("panelTitle")->text(), QStringLiteral("发票详情"));
    // The field shows the stored total with no thousands separator: 100000 cents at 5% is 105000,
    // shown as "1050.00".
    QCOMPARE(find<AppField>("invoiceEditor.total")->text(), QStringLiteral("1050.00"));
    QVERIFY(selectedChips().isEmpty());
    // A receipt has no segment, so none is selected.
    QCOMPARE(find<Segmented>("invoiceEditor.kind")->selected(), -1);
    QCOMPARE(find<Segmented>("invoiceEditor.status")->selected(), 1);
    type("invoiceEditor.party", "别的单位");
    tap("invoiceEditor.cancel");
    QTRY_VERIFY(!editor());
    // Cancelling leaves the record equal to the copy taken before opening it.
    QCOMPARE(*record, stored);

    tap(row("old"));
    // The picker opens inside its range (the stored date lies before it); a picked day is
    // taken at midnight.
    tap("invoiceEditor.date");
    auto* dialog = window()->findChild<DateDialog*>();
    QVERIFY(dialog);
    // The stored date of 2019-06-01 lies before the picker's range, so it opens on January 2020.
    QCOMPARE(dialog->month(), DateTime::of(2020, 1, 1));
    // Day 9 of that month gives 2020-01-09 at midnight.
    dialog->pickDay(9);
    QTRY_VERIFY(!window()->findChild<DateDialog*>());
    QCOMPARE(window()->findChild<InvoiceDateBox*>()->date(), QStringLiteral("2020-01-09"));
    // A cleared number is stored as an empty string, unlike a new sale's "—".
    find<AppField>("invoiceEditor.number")->lineEdit()->clear();
    type("invoiceEditor.party", " 方格 ");
    save();
    // Still the same shared record, edited in place rather than replaced.
    QCOMPARE(store().invoices.first(), record);
    QCOMPARE(record->number, QString());
    QCOMPARE(record->party, QStringLiteral("方格"));
    QCOMPARE(record->date, DateTime::of(2020, 1, 9));
    QCOMPARE(record->rate, 0.05);
    QCOMPARE(record->kind, InvoiceKind::receipt);
    QCOMPARE(record->status, InvoiceStatus::verified);
    QCOMPARE(record->voucherId, std::optional<QString>("v1"));
    QCOMPARE(record->dir, InvoiceDir::input);
    // The total, rate, kind, status, voucher and direction all survive the edit.
    QCOMPARE(record->total, 105000);

    tap(row("old"));
    tap("invoiceEditor.delete");
    QTRY_VERIFY(!editor());
    QVERIFY(store().invoices.isEmpty());
    QVERIFY(find("invoices.empty"));
    // Deleting adds no toast, so only the save's toast from earlier is listed.
    QCOMPARE(f_->toasts(), QStringList{"发票已保存"}); // deleting shows no toast
  }

  // The search narrows by party or number on the shown tab; the cards follow; a voided invoice
  // counts but is offered no voucher.
  void searchAndCards() {
    store().invoices = {
        InvoiceBuilder::sale("2026-03-01").id("a").number("1001").party("远山 公司").amount(10000),
        InvoiceBuilder::sale("2026-03-03")
            .id("b")
            .number("1002")
            .party("星河")
            .amount(20000)
            .status(InvoiceStatus::voided),
        InvoiceBuilder::purchase("2026-03-02").id("c").number("1001").party("远山").amount(300),
    };
    openPage();
    // The later date comes first, and only the sales are shown on tab 0.
    QCOMPARE(listed(), (QStringList{"b", "a"}));
    // The voided invoice still counts: a totals ¥113.00 and b ¥226.00, ¥339.00 over 2 invoices.
    QCOMPARE(card(0), QStringLiteral("¥339.00 | 2 张"));
    QVERIFY(cells("b") && !cells("b")->voucherButton() && !cells("b")->text().linked);
    QCOMPARE(cells("b")->statusTag()->text(), QStringLiteral("作废"));
    QVERIFY(cells("a")->voucherButton());
    // A single space matches only the party "远山 公司", which contains one.
    type("invoices.search", " ");
    QCOMPARE(listed(), QStringList{"a"});
    // The tax-base card shows a's amount, ¥100.00.
    QCOMPARE(card(1), QStringLiteral("¥100.00 | 计税基础"));
    // "100" matches the numbers 1001 and 1002.
    type("invoices.search", "100");
    QCOMPARE(listed(), (QStringList{"b", "a"}));
    page_->showTab(1);
    // The query carries over when the tab changes.
    QCOMPARE(listed(), QStringList{"c"}); // the query stays
    // The purchase's ¥3.00 amount gives ¥0.39 of input tax.
    QCOMPARE(card(2), QStringLiteral("¥0.39 | 进项税额"));
    QCOMPARE(card(3), QStringLiteral("1 | 未认证"));
    type("invoices.search", "没有");
    QVERIFY(find("invoices.empty"));
  }

  // The export writes the book of both directions since 1 January of the start year and opens
  // its folder; a failure says why.
  void exportBook() {
    store().invoices = {InvoiceBuilder::sale("2026-03-01").party("远山").amount(10000)};
    openPage();
    tap("invoices.export");
    QTRY_VERIFY(f_->toasts().contains("发票台账已导出"));
    const QString folder = Exporter::reportDir(store());
    // The file is named for January of the start year.
    QVERIFY(QFile::exists(QDir(folder).filePath("发票台账_2026-01.xlsx")));
    // The folder opened is the report folder as an absolute path.
    QCOMPARE(services_.desktop.folders(),
             QStringList{QFileInfo(QDir(folder).filePath("x")).absolutePath()});

    // A plain file used as USERPROFILE makes folder creation fail.
    QFile blocker(home_.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("USERPROFILE", blocker.fileName().toUtf8());
    tap("invoices.export");
    QTRY_VERIFY(
        !f_->toasts().filter(QStringLiteral("!发票台账导出失败：无法创建文件夹")).isEmpty());
    // The failed export opens no second folder.
    QCOMPARE(services_.desktop.folders().size(), 1);
  }

  // A long book builds only the rows in view.
  void lazyRows() {
    for (int i = 0; i < 2000; ++i)
      store().invoices.append(InvoiceBuilder::sale("2026-03-01").amount(100 + i));
    openPage();
    QCOMPARE(page_->rows()->count(), 2000);
    // Every row is counted, but only those in view are built as widgets.
    QVERIFY(page_->rows()->builtCount() < 40);
  }

  // Company page 3 of the frame; the demo invoices are booked already, so none offers a voucher.
  void inTheFrame_data() { looks_data(); }
  void inTheFrame() {
    QFETCH(bool, dark);
    // The demo book in the full shell; the page is reached through objectName.
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    f_->setDark(dark);
    store().mode = BookMode::company;
    f_->show(new Shell(store(), {}, companyPage::invoices));
    page_ = f_->find<InvoicesPage>("invoices");
    QVERIFY(page_);
    QCOMPARE(listed().size(), 3);
    // A store notification alone does not rebuild the page.
    QPointer<QWidget> firstRow = page_->rows()->builtRow(0);
    QVERIFY(firstRow);
    // Sends a store notification with no change.
    store()._touch();
    f_->settle();
    QCOMPARE(f_->find<InvoicesPage>("invoices"), page_);
    // The same row widget is still built, so nothing was rebuilt.
    QCOMPARE(page_->rows()->builtRow(0), firstRow.data());
    for (const auto& id : listed()) {
      QVERIFY(cells(id) && !cells(id)->voucherButton());
      QVERIFY(cells(id)->text().linked);
    }
    f_->grabInScheme("invoices_sales");
    QVERIFY(f_->looksWhole());
    page_->showTab(1);
    QCOMPARE(listed().size(), 6);
    f_->grabInScheme("invoices_purchases");
    QVERIFY(f_->looksWhole());
    tap(row(listed().first()));
    QVERIFY(editor());
    f_->grabInScheme("invoices_editor");
    QVERIFY(f_->looksWhole());
    tap("invoiceEditor.close");
    QTRY_VERIFY(!editor());
    // Every status, and rows still to be booked.
    const InvoiceStatus statuses[] = {InvoiceStatus::pending, InvoiceStatus::verified,
                                      InvoiceStatus::deducted, InvoiceStatus::voided};
    // Statuses cycle through all four; every third invoice keeps its voucher and the others lose
    // it.
    for (int i = 0; i < store().invoices.size(); ++i) {
      store().invoices[i]->status = statuses[i % 4];
      if (i % 3 != 0)
        store().invoices[i]->voucherId.reset();
    }
    // Rebuilt by hand, since a store notification alone does not rebuild the page.
    page_->rebuild();
    f_->grabInScheme("invoices_mixed");
    QVERIFY(f_->looksWhole());
    // An empty store shows the empty form.
    store().invoices.clear();
    page_->rebuild();
    f_->grabInScheme("invoices_empty");
    QVERIFY(f_->looksWhole());
  }
  // At the smallest window (1160 x 720) the dates and the amounts show whole, and the amounts
  // stand right-aligned so that their decimals line up.
  void rowsAtTheSmallestWindow_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("sales") << 0;
    QTest::newRow("purchases") << 1;
  }
  void rowsAtTheSmallestWindow() {
    QFETCH(int, tab);
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    store().mode = BookMode::company;
    f_->show(new Shell(store(), {}, companyPage::invoices));
    // Resized after the shell is shown.
    f_->window()->resize(1160, 720);
    page_ = f_->find<InvoicesPage>("invoices");
    QVERIFY(page_);
    page_->showTab(tab);
    const QImage shot = f_->grab(QStringLiteral("invoices_smallest_%1").arg(tab));
    const QList<QString> ids = listed();
    QVERIFY(ids.size() >= 3);
    // For each checked column, every row's cell and its date must fit, and the right ink edges of
    // all rows are compared.
    for (int column : {3, 5, 6}) {
      QList<int> rights;
      for (const auto& id : ids) {
        InvoiceRowCells* c = cells(id);
        QVERIFY(c);
        QVERIFY2(c->fits(0),
                 qPrintable(
                     QStringLiteral("%1 in %2 px").arg(c->text().date).arg(c->textBox(0).width())));
        QVERIFY2(c->fits(column), qPrintable(c->cellText(column)));
        const QRect r = c->column(column).toRect();
        // The cell's rectangle is mapped into window coordinates, so the ink is measured on the
        // window's grab.
        rights << inkRight(shot, QRect(c->mapTo(f_->window(), r.topLeft()), r.size()));
      }
      // Right edges within 1 px of each other count as aligned.
      const auto [lo, hi] = std::minmax_element(rights.begin(), rights.end());
      QVERIFY2(
          *hi - *lo <= 1,
          qPrintable(
              QStringLiteral("column %1: right edges %2 to %3").arg(column).arg(*lo).arg(*hi)));
    }
  }
  // Shared by inTheFrame_data, so each frame test runs in both schemes.
  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
};

QTEST_MAIN(TstInvoices)
#include "tst_invoices.moc"
