// The statements page on the demo book, driven by objectName: the three statements, the month
// steps, the balance sheet's tag, the cross-fade and the export of the statement shown.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/base/tokens.h"
#include "core/figures/accounting.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_services.h"
#include "ui/components/ledger_cells.h"
#include "ui/components/segmented.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/reports/cross_fade.h"
#include "ui/reports/reports_page.h"
#include "ui/reports/statement_row.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"

using namespace qj;

class TstReports : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  std::unique_ptr<ScreenFixture> f_;
  ReportsPage* page_ = nullptr;
  TestServices services_; // its desktop records the folders opened

  QWidget* window() const { return f_->window(); }
  QString reports() const {
    return QDir(home_.path()).filePath(QStringLiteral("Documents/青简账税/报表"));
  }
  void openPage(ScreenFixture::Books books = ScreenFixture::Books::demo, bool dark = false) {
    f_ = std::make_unique<ScreenFixture>(books);
    f_->setDark(dark);
    page_ = f_->show(new ReportsPage(f_->store(), services_.services()));
  }
  void tapTab(int tab) {
    QVERIFY(f_->tapSegment("reports.tabs", tab));
    QCOMPARE(page_->view().tab, tab);
  }
  // The built balance-sheet line labelled `label`.
  const StatementLine* sheetLine(const QString& label) {
    for (auto* row : window()->findChildren<StatementRow*>())
      if (row->line().label == label)
        return &row->line();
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

  // The demo book's balance sheet at the end of its last month: the totals of both columns as
  // the engine gives them, and the tag.
  void balanceSheet() {
    openPage();
    QCOMPARE(f_->textOf("reports.month"), QStringLiteral("2026年11月"));
    const Statement engine = qj::balanceSheet(f_->store(), DateTime::of(2026, 11, 30));
    QVERIFY(engine.balanced);
    qint64 assets = 0;
    qint64 start = 0;
    for (const FinRow& r : engine.rows)
      if (r.label == QStringLiteral("资产总计")) {
        assets = r.amount;
        start = r.amount2;
      }
    QVERIFY(assets > 0);
    const StatementLine* left = sheetLine("资产总计");
    const StatementLine* right = sheetLine("负债和所有者权益总计");
    QVERIFY(left && right);
    QCOMPARE(left->amount, money(assets));
    QCOMPARE(left->amount2, statementAmount(start));
    QCOMPARE(right->amount, left->amount);
    QVERIFY(
        f_->find("reports.assets")->isAncestorOf(window()->findChildren<StatementRow*>().first()));
    auto* tag = f_->find<Tag>("reports.tag");
    QVERIFY(tag);
    QCOMPARE(tag->text(), QStringLiteral("试算平衡"));
    QCOMPARE(tag->color(), col(Skin::cur().green));
  }

  // Opening balances that do not balance: 不平衡 in red, and no tag on the other statements.
  void unbalancedAndTagOnlyOnTheSheet() {
    f_ = std::make_unique<ScreenFixture>();
    f_->store().opening.insert("1001", 5000);
    page_ = f_->show(new ReportsPage(f_->store(), services_.services()));
    auto* tag = f_->find<Tag>("reports.tag");
    QVERIFY(tag);
    QCOMPARE(tag->text(), QStringLiteral("不平衡"));
    QCOMPARE(tag->color(), col(Skin::cur().red));
    tapTab(1);
    QVERIFY(window()->findChildren<Tag*>("reports.tag").isEmpty());
    QVERIFY(!page_->tag());
  }

  // The flat statements: their captions, and a second amount only with a third caption.
  void flatStatements_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("cells");
    QTest::newRow("income") << int(reportTab::income) << 3;
    QTest::newRow("cash flow") << int(reportTab::cashFlow) << 2;
  }
  void flatStatements() {
    QFETCH(int, tab);
    QFETCH(int, cells);
    openPage();
    tapTab(tab);
    const QList<QWidget*> rows = f_->findAll("reports.line");
    QCOMPARE(rows.size(), page_->data().rows.size());
    auto* first = rows.first()->findChild<LedgerCells*>();
    QVERIFY(first);
    QCOMPARE(first->texts().size(), cells);
    QCOMPARE(first->texts().first(), page_->data().statement.rows.first().label);
  }

  // Stepping back from January shows December of the year before; each step fades.
  void monthSteps() {
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, DateTime::of(2026, 1, 20));
    page_ = f_->show(new ReportsPage(f_->store(), services_.services()));
    QCOMPARE(f_->textOf("reports.month"), QStringLiteral("2026年1月"));
    QVERIFY(f_->click("reports.prevMonth"));
    QCOMPARE(f_->textOf("reports.month"), QStringLiteral("2025年12月"));
    QCOMPARE(page_->view().month, DateTime::of(2025, 12, 1));
    QVERIFY(f_->click("reports.nextMonth"));
    QVERIFY(f_->click("reports.nextMonth"));
    QCOMPARE(f_->textOf("reports.month"), QStringLiteral("2026年2月"));
  }

  void crossFade() {
    openPage();
    Anim::setInstant(false);
    QPointer<QWidget> before = page_->reveal()->view();
    tapTab(1);
    QVERIFY(!before);
    QVERIFY(page_->reveal()->fading());
    QCOMPARE(page_->reveal()->view()->objectName(), QStringLiteral("reports.flat"));
    QTRY_VERIFY_WITH_TIMEOUT(!page_->reveal()->fading(), 2000);
    QCOMPARE(page_->reveal()->progress(), 1.0);
    QVERIFY(!page_->reveal()->view()->graphicsEffect());
    Anim::setInstant(true);
  }

  // The income statement of the shown month lands as 利润表_<month> in the report folder.
  void exportWritesTheStatement() {
    openPage();
    tapTab(1);
    QVERIFY(f_->click("reports.export"));
    Exporter::waitForIdle();
    QTRY_COMPARE(f_->toasts(), QStringList{"报表已导出"});
    QVERIFY(QFile::exists(QDir(reports()).filePath(QStringLiteral("利润表_2026-11.xlsx"))));
    QCOMPARE(services_.desktop.folders(), QStringList{reports()});
  }

  void exportFailureIsReported() {
    openPage();
    QVERIFY(QDir().mkpath(QFileInfo(reports()).path()));
    QFile blocker(reports()); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(f_->click("reports.export"));
    QTRY_COMPARE(f_->toasts().size(), 1);
    QVERIFY2(f_->toasts()[0].startsWith("!导出失败："), qPrintable(f_->toasts()[0]));
    QVERIFY(services_.desktop.folders().isEmpty());
  }

  // The frame's page 4; a store notification alone leaves it, with its view state, as it is.
  void inTheFrame() {
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    f_->store().mode = BookMode::company;
    f_->show(new Shell(f_->store(), {}, companyPage::statements));
    page_ = f_->find<ReportsPage>("reports");
    QVERIFY(page_);
    QVERIFY(f_->click("reports.prevMonth"));
    f_->store()._touch();
    f_->settle();
    QCOMPARE(f_->find<ReportsPage>("reports"), page_);
    QCOMPARE(f_->textOf("reports.month"), QStringLiteral("2026年10月"));
    f_->grabInScheme("reports_frame");
  }

  // Grabs for looking at: each statement in both schemes.
  void looks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looks() {
    QFETCH(bool, dark);
    openPage(ScreenFixture::Books::demo, dark);
    f_->grabInScheme("reports_balance_sheet");
    QVERIFY(f_->looksWhole());
    tapTab(1);
    f_->grabInScheme("reports_income");
    QVERIFY(f_->looksWhole());
    tapTab(2);
    f_->grabInScheme("reports_cash_flow");
    QVERIFY(f_->looksWhole());
  }
};

QTEST_MAIN(TstReports)
#include "tst_reports.moc"
