// The ledgers page on the demo book, driven by objectName: the three tabs, the month steps, the
// detail ledger's account list and the export of the trial balance.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "core/base/tokens.h"
#include "core/figures/accounting.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_services.h"
#include "ui/components/empty_state.h"
#include "ui/components/lazy_rows.h"
#include "ui/components/ledger_cells.h"
#include "ui/components/segmented.h"
#include "ui/components/text_line.h"
#include "ui/ledger/ledger_account_cell.h"
#include "ui/ledger/ledger_page.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

class TstLedger : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  std::unique_ptr<ScreenFixture> f_;
  LedgerPage* page_ = nullptr;
  TestServices services_; // its desktop records the folders opened

  QWidget* window() const { return f_->window(); }
  QString reports() const {
    return QDir(home_.path()).filePath(QStringLiteral("Documents/青简账税/报表"));
  }
  void openPage(ScreenFixture::Books books = ScreenFixture::Books::demo, bool dark = false) {
    f_ = std::make_unique<ScreenFixture>(books);
    f_->setDark(dark);
    page_ = f_->show(new LedgerPage(f_->store(), services_.services()));
  }
  // The cell texts of the built table row whose property `key` is `value`.
  QStringList rowTexts(const char* key, const QString& value) {
    for (QWidget* row : f_->findAll("ledger.row"))
      if (row->property(key).toString() == value)
        if (auto* cells = row->findChild<LedgerCells*>())
          return cells->texts();
    return {};
  }
  void tapTab(int tab) {
    QVERIFY(f_->tapSegment("ledger.tabs", tab));
    QCOMPARE(page_->view().tab, tab);
  }
  LedgerAccountCell* accountCell(const QString& code) {
    for (auto* c : f_->findAll<LedgerAccountCell>("ledger.account"))
      if (c->code() == code)
        return c;
    return nullptr;
  }
private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("USERPROFILE", home_.path().toUtf8());
  }
  void init() { services_.desktop.calls.clear(); }
  void cleanup() {
    Exporter::waitForIdle();
    QCoreApplication::processEvents();
    page_ = nullptr;
    f_.reset();
    QDir(QDir(home_.path()).filePath(QStringLiteral("Documents"))).removeRecursively();
  }

  // A sub-account's row and its parent's, as the engine sums them; the footer under them.
  void trialBalance() {
    openPage();
    QCOMPARE(f_->textOf("ledger.month"), QStringLiteral("2026年11月"));
    const DateTime month = DateTime::of(2026, 11, 1);
    QHash<QString, BalanceRow> engine;
    for (const BalanceRow& r : qj::trialBalance(f_->store(), month, monthEnd(month)))
      engine.insert(r.account.code, r);
    const auto expected = [&](const QString& code, const QString& name) {
      const BalanceRow& r = engine[code];
      QStringList out{code, name};
      for (qint64 v : {r.openDr, r.openCr, r.periodDr, r.periodCr, r.closeDr, r.closeCr})
        out << (v == 0 ? QString() : money(v));
      return out;
    };
    QVERIFY(engine["100201"].periodDr > 0);
    QCOMPARE(rowTexts("code", "1002"), expected("1002", "银行存款"));
    QCOMPARE(rowTexts("code", "100201"), expected("100201", "    银行存款 · 基本户"));
    auto* footer = f_->find<LedgerCells>("ledger.footer");
    QVERIFY(footer);
    QCOMPARE(footer->texts().mid(2),
             QList<QString>(page_->data().trialFooter.begin(), page_->data().trialFooter.end()));
    // Both sides of a month's movement agree.
    QCOMPARE(footer->texts()[4], footer->texts()[5]);
  }

  // The detail ledger of the bank: its running balance ends at the engine's closing balance.
  void detailLedger() {
    openPage();
    tapTab(1);
    QCOMPARE(f_->textOf("ledger.accountTitle"), QStringLiteral("100201 银行存款 · 基本户"));
    const LedgerPageData& d = page_->data();
    QVERIFY(d.entries.size() > 1);
    const DateTime month = DateTime::of(2026, 11, 1);
    QCOMPARE(d.opening, balanceAsOf(f_->store(), {"100201"}, DateTime::of(2026, 10, 31)));
    QCOMPARE(d.closing, balanceAsOf(f_->store(), {"100201"}, monthEnd(month)));
    QCOMPARE(d.entries.last().after, d.closing);
    QCOMPARE(f_->textOf("ledger.closing"), QStringLiteral("期末 ") + money(d.closing));
    QCOMPARE(page_->rows()->count(), d.entries.size());
    auto* first = page_->rows()->builtRow(0);
    QVERIFY(first);
    const DetailEntryText e = detailEntryText(d, 0);
    QCOMPARE(first->findChild<LedgerCells*>()->texts(),
             (QStringList{e.date, e.code, e.summary, e.debit, e.credit, e.direction, e.balance}));
  }

  // Picking another account shows its ledger; a month without its movement falls back to the
  // first candidate, and the fallback stays when stepping back.
  void accountChoice() {
    f_ = std::make_unique<ScreenFixture>();
    BookBuilder()
        .voucher(VoucherBuilder("2026-03-05").line("1001", 500).line("5001", 0, 500).posted())
        .voucher(VoucherBuilder("2026-03-06").line("100202", 500).line("1001", 0, 500).posted())
        .voucher(VoucherBuilder("2026-03-07").line("100201", 300).line("5001", 0, 300).posted())
        .voucher(VoucherBuilder("2026-04-05").line("100201", 700).line("5001", 0, 700).posted())
        .addTo(f_->store());
    page_ = f_->show(new LedgerPage(f_->store(), services_.services()));
    tapTab(1);
    QCOMPARE(f_->textOf("ledger.month"), QStringLiteral("2026年4月"));
    QCOMPARE(page_->view().account, QStringLiteral("100201"));
    QVERIFY(f_->click(accountCell("5001")));
    QCOMPARE(page_->view().account, QStringLiteral("5001"));
    QVERIFY(accountCell("5001")->selected());
    QCOMPARE(f_->textOf("ledger.closing"), QStringLiteral("期末 -15.00"));

    QVERIFY(f_->click("ledger.prevMonth"));
    QCOMPARE(page_->view().account, QStringLiteral("5001"));
    QVERIFY(f_->click(accountCell("1001")));
    QVERIFY(f_->click("ledger.nextMonth"));
    QCOMPARE(page_->view().account, QStringLiteral("100201")); // 1001 is even and still in April
    QVERIFY(f_->click("ledger.prevMonth"));
    QCOMPARE(page_->view().account, QStringLiteral("100201"));

    // An opening balance alone: no entry, the closing equal to the opening.
    QVERIFY(f_->click("ledger.nextMonth"));
    QVERIFY(f_->click(accountCell("100202")));
    QVERIFY(f_->find<EmptyState>("ledger.noEntries"));
    QCOMPARE(f_->textOf("ledger.opening"), QStringLiteral("期初 5.00"));
    QCOMPARE(f_->textOf("ledger.closing"), QStringLiteral("期末 5.00"));
  }

  // The selected account stands out from the column it sits in, in both schemes: its fill
  // against an unselected cell's, at a point left of the texts.
  void selectionIsVisible_data() { looks_data(); }
  void selectionIsVisible() {
    QFETCH(bool, dark);
    openPage(ScreenFixture::Books::demo, dark);
    tapTab(1);
    LedgerAccountCell* selected = accountCell(page_->view().account);
    LedgerAccountCell* other = nullptr;
    for (auto* c : f_->findAll<LedgerAccountCell>("ledger.account"))
      if (!c->selected() && !other)
        other = c;
    QVERIFY(selected && other);
    QVERIFY(selected->selected());
    QTest::mouseMove(window(), QPoint(window()->width() - 4, window()->height() - 4)); // no hover
    const QImage shot = f_->grab(dark ? "ledger_selection_dark" : "ledger_selection_light");
    const auto at = [&](LedgerAccountCell* c) {
      const QPoint p = c->mapTo(window(), QPoint(10, c->height() / 2));
      return shot.pixelColor(p * shot.devicePixelRatio());
    };
    const QColor a = at(selected), b = at(other);
    const double distance =
        std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    QVERIFY2(distance >= 30, qPrintable(QStringLiteral("selected %1, other %2, distance %3")
                                            .arg(a.name(), b.name())
                                            .arg(distance)));
  }

  // A new book: each tab's empty form.
  void emptyBook() {
    openPage(ScreenFixture::Books::fresh);
    QVERIFY(f_->find<EmptyState>("ledger.empty"));
    f_->grabInScheme("ledger_empty");
    QCOMPARE(f_->find<LedgerCells>("ledger.footer")->texts().mid(2, 4),
             (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    tapTab(1);
    QVERIFY(f_->find<EmptyState>("ledger.empty"));
    tapTab(2);
    QVERIFY(page_->rows()->count() > 0);
    QCOMPARE(rowTexts("code", "1001"), (QStringList{"1001", "库存现金", "—", "", "", "", "—", ""}));
  }

  // Whichever tab is open, the export writes the month's trial balance and opens its folder.
  void exportWritesTheTrialBalance() {
    openPage();
    tapTab(2);
    QVERIFY(f_->click("ledger.export"));
    Exporter::waitForIdle();
    QTRY_COMPARE(f_->toasts(), QStringList{"已导出科目余额表"});
    QVERIFY(QFile::exists(QDir(reports()).filePath(QStringLiteral("科目余额表_2026-11.xlsx"))));
    QCOMPARE(services_.desktop.folders(), QStringList{reports()});
  }

  // A folder that cannot be made: an error toast with the reason, nothing opened.
  void exportFailureIsReported() {
    openPage();
    QVERIFY(QDir().mkpath(QFileInfo(reports()).path()));
    QFile blocker(reports()); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(f_->click("ledger.export"));
    QTRY_COMPARE(f_->toasts().size(), 1);
    QVERIFY2(f_->toasts()[0].startsWith("!导出失败：无法创建文件夹"), qPrintable(f_->toasts()[0]));
    QVERIFY(services_.desktop.folders().isEmpty());
  }

  // A page closed before its export ends shows nothing; the file is still written.
  void closedPageSkipsItsToast() {
    openPage();
    page_->exportBook(); // not a click: that would run the loop until the write may have ended
    delete page_;
    page_ = nullptr;
    Exporter::waitForIdle();
    QTest::qWait(20);
    QVERIFY2(f_->toasts().isEmpty(), qPrintable(f_->toasts().join('|')));
    QVERIFY(services_.desktop.folders().isEmpty());
    QVERIFY(QFile::exists(QDir(reports()).filePath(QStringLiteral("科目余额表_2026-11.xlsx"))));
  }

  // The frame's page 2; a store notification alone leaves it, with its view state, as it is.
  void inTheFrame() {
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    f_->store().mode = BookMode::company;
    f_->show(new Shell(f_->store(), {}, companyPage::ledgers));
    page_ = f_->find<LedgerPage>("ledger");
    QVERIFY(page_);
    QVERIFY(f_->click("ledger.prevMonth"));
    f_->store()._touch();
    f_->settle();
    QCOMPARE(f_->find<LedgerPage>("ledger"), page_);
    QCOMPARE(f_->textOf("ledger.month"), QStringLiteral("2026年10月"));
    f_->grabInScheme("ledger_frame");
  }

  // Grabs for looking at: each tab in both schemes.
  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looks() {
    QFETCH(bool, dark);
    openPage(ScreenFixture::Books::demo, dark);
    f_->grabInScheme("ledger_trial");
    QVERIFY(f_->looksWhole());
    tapTab(1);
    f_->grabInScheme("ledger_detail");
    QVERIFY(f_->looksWhole());
    tapTab(2);
    f_->grabInScheme("ledger_general");
    QVERIFY(f_->looksWhole());
  }
};

QTEST_MAIN(TstLedger)
#include "tst_ledger.moc"
