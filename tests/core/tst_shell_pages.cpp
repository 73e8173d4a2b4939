// What the frame's due-date card, due list, tax-schedule panel, command palette and first-run
// question show, computed without a display.
#include "core/base/clock.h"
#include "core/pages/command_palette.h"
#include "core/pages/due_schedule.h"
#include "core/pages/first_run.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"

#include <QTest>

using namespace qj;

namespace {

// All dates in these tests count whole days from this instant.
const DateTime kNow = DateTime::of(2026, 4, 10, 9, 30);

// Builders are appended in the order given; some tests depend on that order to break ties.
TaskList list(std::initializer_list<TaskBuilder> tasks) {
  TaskList out;
  for (const TaskBuilder& t : tasks) {
    out.append(t);
  }
  return out;
}

TaskBuilder task(TaxKind kind, const char* due, TaskStatus status = TaskStatus::todo) {
  // The period is only shown; the due date names the task.
  return TaskBuilder(kind, QString::fromLatin1(due)).due(due).status(status);
}

// Each entry becomes "label days" so that a whole ordering can be compared in one QCOMPARE.
QStringList labels(const QList<DueEntry>& entries) {
  QStringList out;
  for (const DueEntry& e : entries) {
    out << e.label + QLatin1Char(' ') + QString::number(e.left);
  }
  return out;
}

QStringList labels(const QList<ScheduleRow>& rows) {
  QStringList out;
  for (const ScheduleRow& r : rows) {
    out << r.label + QLatin1Char(' ') + QString::number(r.left);
  }
  return out;
}

} // namespace

class TstShellPages : public QObject {
  Q_OBJECT

private slots:
  // Runs after every test function, so a clock fixed in one test cannot leak into the next.
  void cleanup() { Clock::reset(); }

  // The ring fills as the deadline nears: ring = 1 - left/21, so 3 days gives 0.857, and 21 days
  // or more gives 0. Overdue tasks show a full ring. `hot` holds for 3 days or fewer, overdue
  // included, unless the task is paid.
  void card_data() {
    QTest::addColumn<QString>("due");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("left");
    QTest::addColumn<qreal>("ring");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QString>("days");
    const int todo = int(TaskStatus::todo);
    const int paid = int(TaskStatus::paid);
    QTest::newRow("due today") << "2026-04-10" << todo << 0 << 1.0 << true << "0 天后截止";
    QTest::newRow("in 3 days") << "2026-04-13" << todo << 3 << 1 - 3 / 21.0 << true << "3 天后截止";
    QTest::newRow("in 4 days") << "2026-04-14" << todo << 4 << 1 - 4 / 21.0 << false
                               << "4 天后截止";
    QTest::newRow("in 21 days: empty ring")
        << "2026-05-01" << todo << 21 << 0.0 << false << "21 天后截止";
    QTest::newRow("in 40 days") << "2026-05-20" << todo << 40 << 0.0 << false << "40 天后截止";
    QTest::newRow("overdue: full ring")
        << "2026-04-08" << todo << -2 << 1.0 << true << "已逾期 2 天";
    QTest::newRow("paid after its deadline is not overdue")
        << "2026-04-08" << paid << -2 << 1.0 << false << "已缴款";
  }
  void card() {
    QFETCH(QString, due);
    QFETCH(int, status);
    QFETCH(int, left);
    QFETCH(qreal, ring);
    QFETCH(bool, hot);
    QFETCH(QString, days);
    const TaxTask t = TaskBuilder(TaxKind::vat, "2026-03")
                          .due(When(due.toLatin1().constData()))
                          .status(TaskStatus(status));
    // The time of day plays no part: whole calendar days.
    const DueCardView c = dueCardFor(t, DateTime::of(2026, 4, 10, 23, 59));
    QCOMPARE(c.label, QStringLiteral("增值税"));
    QCOMPARE(c.left, left);
    QCOMPARE(c.number, QString::number(left));
    // Ring values such as 1 - 3/21 are not exact in floating point, hence the tolerance.
    QVERIFY(qAbs(c.ring - ring) < 1e-9);
    QCOMPARE(c.hot, hot);
    QCOMPARE(c.daysText, days);
  }

  // Each book's card reads its own task list; none without a task ahead.
  void cardOfTheBook() {
    // Both the clock and the explicit argument are set to kNow, and cleanup restores the clock.
    Clock::setFixed(kNow);
    AppStore s;
    // A fresh store has no tasks, so there is no card.
    QVERIFY(!dueCard(s, kNow));
    s.personalTasks = list({task(TaxKind::iit, "2026-04-15")});
    // The store starts in a mode that ignores `personalTasks`; only switching to the personal book
    // brings the 5-day task in.
    QVERIFY(!dueCard(s, kNow));
    s.mode = BookMode::personal;
    QCOMPARE(dueCard(s, kNow)->left, 5);
    s.tasks = list({task(TaxKind::cit, "2026-04-20")});
    s.mode = BookMode::company;
    QCOMPARE(dueCard(s, kNow)->label, QStringLiteral("企业所得税"));
    // The company book's tasks are returned by reference to the store's own list, not as a copy.
    QCOMPARE(&bookTasks(s), &s.tasks);
  }

  // Per kind, the nearest open task due today or later is kept. Past tasks are dropped, and a kind
  // whose upcoming tasks are all paid has no line. Tasks of kind `other` are told apart by title,
  // which gives two lines.
  void dueListEntries() {
    const TaskList tasks = list({
        task(TaxKind::vat, "2026-03-15", TaskStatus::todo), // past: left out
        task(TaxKind::vat, "2026-07-15"),
        task(TaxKind::vat, "2026-04-15"),
        task(TaxKind::iit, "2026-04-15", TaskStatus::paid), // paid: the next one counts
        task(TaxKind::iit, "2026-05-15", TaskStatus::generated),
        task(TaxKind::stamp, "2026-04-10", TaskStatus::paid), // every task paid: no line
        task(TaxKind::other, "2026-04-15").title("残保金"),
        task(TaxKind::other, "2026-04-12").title("工会经费"),
    });
    const DueListView v = dueList(tasks, kNow);
    // One line per kind, nearest first; equal days keep the order of the kinds.
    QCOMPARE(labels(v.entries),
             (QStringList{"工会经费 2", "增值税 5", "残保金 5", "个人所得税 35"}));
    // This list also shows how many lines `shown` can hold: the five-kinds row in dueListEdges
    // shows only 4, with a count of the rest.
    QCOMPARE(v.shown.size(), 4);
    QCOMPARE(v.entries[1].date, QStringLiteral("4/15"));
    QCOMPARE(v.entries[1].daysText, QStringLiteral("剩 5 天"));
    // Two days left is hot and five is not, the same threshold as the card.
    QVERIFY(v.entries[0].hot);
    QVERIFY(!v.entries[1].hot);
    QVERIFY(v.moreText.isEmpty());
    QVERIFY(v.emptyText.isEmpty());
  }

  void dueListEdges_data() {
    QTest::addColumn<TaskList>("tasks");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("empty");
    QTest::newRow("no tasks") << TaskList{} << 0 << ""
                              << "暂无临近期限";
    QTest::newRow("only past and paid")
        << list({task(TaxKind::vat, "2026-04-01"),
                 task(TaxKind::cit, "2026-04-20", TaskStatus::paid)})
        << 0 << ""
        << "暂无临近期限";
    // Zero days left is not past, so a task due today still makes a line.
    QTest::newRow("due today counts") << list({task(TaxKind::vat, "2026-04-10")}) << 1 << ""
                                      << "";
    QTest::newRow("five kinds") << list({task(TaxKind::vat, "2026-04-15"),
                                         task(TaxKind::surtax, "2026-04-15"),
                                         task(TaxKind::cit, "2026-04-15"),
                                         task(TaxKind::iit, "2026-04-15"),
                                         task(TaxKind::stamp, "2026-04-15")})
                                << 4 << "还有 1 项"
                                << "";
  }
  void dueListEdges() {
    QFETCH(TaskList, tasks);
    QFETCH(int, shown);
    QFETCH(QString, more);
    QFETCH(QString, empty);
    const DueListView v = dueList(tasks, kNow);
    QCOMPARE(v.shown.size(), shown);
    QCOMPARE(v.moreText, more);
    QCOMPARE(v.emptyText, empty);
  }

  // One row per kind. If the kind has a task due today or later, the row takes the nearest of
  // them, whatever its status; otherwise it takes the latest past task. That past row is overdue
  // if still open and settled if paid. Rows sort by days left, so past rows come first: -25, -10,
  // 0, 2, 5.
  void scheduleRows() {
    const TaskList tasks = list({
        task(TaxKind::vat, "2026-01-15", TaskStatus::paid),
        task(TaxKind::vat, "2026-04-15", TaskStatus::accepted), // next, whatever its status
        task(TaxKind::vat, "2026-07-15"),
        task(TaxKind::cit, "2026-01-15", TaskStatus::paid),
        task(TaxKind::cit, "2026-03-31", TaskStatus::paid), // all past: the latest, settled
        task(TaxKind::iit, "2026-02-15"),
        task(TaxKind::iit, "2026-03-16"), // all past and open: overdue
        task(TaxKind::stamp, "2026-04-10"),
        task(TaxKind::surtax, "2026-04-12", TaskStatus::generated),
    });
    const TaxScheduleView v = taxSchedule(tasks, BookMode::company, kNow);
    QCOMPARE(labels(v.rows), (QStringList{"个人所得税 -25", "企业所得税 -10", "印花税 0",
                                          "附加税费 2", "增值税 5"}));
    const ScheduleRow& iit = v.rows[0];
    QVERIFY(iit.overdue);
    QCOMPARE(iit.daysText, QStringLiteral("逾期 25 天"));
    // The cadence quotes the task's period, which the `task` helper sets equal to the due string.
    QCOMPARE(iit.cadence, QStringLiteral("按月 · 所属期 2026-03-16"));
    const ScheduleRow& cit = v.rows[1];
    // The settled corporate row keeps its -10 for sorting, but it is neither overdue nor near and
    // has no days text.
    QVERIFY(!cit.overdue);
    QVERIFY(!cit.near);
    QCOMPARE(cit.statusText, QStringLiteral("已缴款"));
    QVERIFY(cit.daysText.isEmpty());
    QCOMPARE(v.rows[2].daysText, QStringLiteral("今天截止"));
    // `near` holds at 0 and 2 days but not at 5.
    QVERIFY(v.rows[2].near);
    QVERIFY(v.rows[3].near);
    QCOMPARE(v.rows[4].daysText, QStringLiteral("剩 5 天"));
    QCOMPARE(v.rows[4].status, TaskStatus::accepted);
    QCOMPARE(v.rows[4].dueText, QStringLiteral("2026年4月15日"));
    QVERIFY(!v.rows[4].near);
    // The settled one is not overdue.
    QCOMPARE(v.overdue, 1);

    // The three figures are the nearest deadline, the count due within 30 days and the overdue
    // count, in that order.
    QCOMPARE(v.figures.size(), 3);
    // The overdue row sorts first, so the nearest figure reports it as overdue, in the danger
    // style.
    QCOMPARE(v.figures[0].value, QStringLiteral("已逾期 25 天"));
    QCOMPARE(v.figures[0].caption, QStringLiteral("个人所得税 2026年3月16日"));
    QVERIFY(v.figures[0].danger);
    QCOMPARE(v.figures[2].value, QStringLiteral("1 项"));
    QCOMPARE(v.figures[2].caption, QStringLiteral("尽快处理"));
    QVERIFY(v.figures[2].danger);
    QCOMPARE(v.title, QStringLiteral("税种与申报期限"));
    QCOMPARE(v.subtitle, QStringLiteral("企业账 · 按已识别税种汇总"));
    QCOMPARE(v.footer, QStringLiteral("小规模纳税人按季申报，次月 15 日前"));
    // The page number depends on the book: 6 here, 3 for the personal book in settledFirstRow.
    QCOMPARE(v.filingPage, 6);
  }

  // A row settled after its deadline stands first, but the nearest figure is the next
  // deadline still to come; with nothing to come it shows the settled one, not as overdue.
  void settledFirstRow() {
    // The paid row is 10 days past, so it sorts first, but the nearest figure skips it for the
    // corporate task 51 days ahead.
    const TaxScheduleView v = taxSchedule(list({task(TaxKind::vat, "2026-03-31", TaskStatus::paid),
                                                task(TaxKind::cit, "2026-05-31")}),
                                          BookMode::personal, kNow);
    QCOMPARE(v.rows.first().label, QStringLiteral("增值税"));
    QCOMPARE(v.figures[0].value, QStringLiteral("51 天"));
    QCOMPARE(v.figures[0].caption, QStringLiteral("企业所得税 2026年5月31日"));
    QVERIFY(!v.figures[0].danger);
    // Nothing is still to come, so the figure falls back to the settled row and shows its paid
    // status without danger.
    const TaxScheduleView settled = taxSchedule(
        list({task(TaxKind::vat, "2026-03-31", TaskStatus::paid)}), BookMode::company, kNow);
    QCOMPARE(settled.figures[0].value, QStringLiteral("已缴款"));
    QVERIFY(!settled.figures[0].danger);
    QCOMPARE(v.figures[2].value, QStringLiteral("0 项"));
    QCOMPARE(v.figures[2].caption, QStringLiteral("当前无逾期"));
    QVERIFY(!v.figures[2].danger);
    QCOMPARE(v.subtitle, QStringLiteral("个人账 · 代扣代缴与经营所得"));
    QCOMPARE(v.footer, QStringLiteral("个人账按月扣缴，年度汇算 3–6 月"));
    QCOMPARE(v.filingPage, 3);
  }

  void toFile_data() {
    QTest::addColumn<TaskList>("tasks");
    QTest::addColumn<int>("count");
    // The window includes both ends: 0 and 30 days count, 31 days and -1 do not.
    QTest::newRow("today and 30 days on are in, 31 and yesterday out")
        << list({task(TaxKind::vat, "2026-04-10"), task(TaxKind::vat, "2026-05-10"),
                 task(TaxKind::vat, "2026-05-11"), task(TaxKind::vat, "2026-04-09")})
        << 2;
    QTest::newRow("every task, not one per kind")
        << list({task(TaxKind::vat, "2026-04-15"), task(TaxKind::vat, "2026-04-20"),
                 task(TaxKind::iit, "2026-04-15", TaskStatus::generated)})
        << 3;
    QTest::newRow("uploaded, accepted and paid are done")
        << list({task(TaxKind::vat, "2026-04-15", TaskStatus::uploaded),
                 task(TaxKind::cit, "2026-04-15", TaskStatus::accepted),
                 task(TaxKind::iit, "2026-04-15", TaskStatus::paid)})
        << 0;
  }
  // `toFile` and the second figure must agree on every row.
  void toFile() {
    QFETCH(TaskList, tasks);
    QFETCH(int, count);
    const TaxScheduleView v = taxSchedule(tasks, BookMode::company, kNow);
    QCOMPARE(v.toFile, count);
    QCOMPARE(v.figures[1].value, QString::number(count) + QStringLiteral(" 项"));
    QCOMPARE(v.figures[1].caption, QStringLiteral("近 30 天到期"));
    QVERIFY(!v.figures[1].danger);
  }

  void emptySchedule() {
    // With no tasks the figures are empty too, not three zero figures.
    const TaxScheduleView v = taxSchedule({}, BookMode::personal, kNow);
    QVERIFY(v.rows.isEmpty());
    QVERIFY(v.figures.isEmpty());
  }

  void palette_data() {
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("pages");
    const int company = int(BookMode::company);
    const int personal = int(BookMode::personal);
    using namespace companyPage;
    // An empty or blank query returns every page in index order: 8 for the company book, 5 for the
    // personal one.
    QTest::newRow("empty: all") << company << "" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("spaces only: all") << personal << "   " << QList<int>{0, 1, 2, 3, 4};
    // A query matches a page's name or its description, and results keep page order.
    QTest::newRow("by name and description")
        << company << "报" << QList<int>{dashboard, statements, filing};
    QTest::newRow("trimmed") << company << " 凭证 " << QList<int>{vouchers};
    QTest::newRow("personal backup") << personal << "备份" << QList<int>{personalPage::settings};
    QTest::newRow("no match") << company << "工资条" << QList<int>{};
    QTest::newRow("latin letters match nothing") << company << "k" << QList<int>{};
  }
  void palette() {
    QFETCH(int, book);
    QFETCH(QString, query);
    QFETCH(QList<int>, pages);
    QList<int> got;
    // The book was stored as an int in the table and is cast back to BookMode here.
    for (const PaletteEntry& e : paletteMatches(BookMode(book), query)) {
      got << e.page;
    }
    QCOMPARE(got, pages);
  }

  // Names and numbers come from the page index; each page also says what it holds.
  void paletteEntriesArePages() {
    // The entry at each index must be that page, with the page index's label and a non-empty
    // description; QVERIFY2 names the failing entry.
    for (BookMode book : {BookMode::company, BookMode::personal}) {
      const QList<PaletteEntry>& entries = paletteEntries(book);
      QCOMPARE(entries.size(), pageCount(book));
      for (int page = 0; page < entries.size(); ++page) {
        QCOMPARE(entries[page].page, page);
        QCOMPARE(entries[page].name, pageLabel(book, page));
        QVERIFY2(!entries[page].description.isEmpty(), qPrintable(entries[page].name));
      }
    }
  }

  // Without the onboarded flag, the question is asked only when the books hold no voucher, invoice
  // or personal entry. Tasks alone do not count as data, and any such record only sets the mark.
  void firstRun_data() {
    QTest::addColumn<QString>("books");
    QTest::addColumn<bool>("onboarded");
    QTest::addColumn<int>("step");
    QTest::newRow("empty books") << "" << false << int(FirstRunStep::ask);
    QTest::newRow("answered before") << "" << true << int(FirstRunStep::nothing);
    QTest::newRow("a voucher") << "voucher" << false << int(FirstRunStep::markOnly);
    QTest::newRow("an invoice") << "invoice" << false << int(FirstRunStep::markOnly);
    QTest::newRow("only personal entries") << "entry" << false << int(FirstRunStep::markOnly);
    QTest::newRow("only tasks") << "task" << false << int(FirstRunStep::ask);
  }
  void firstRun() {
    QFETCH(QString, books);
    QFETCH(bool, onboarded);
    QFETCH(int, step);
    BookBuilder b;
    if (books == "voucher") {
      // A balanced voucher: 100 cents debited to 1001 and credited to 5001.
      b.voucher(VoucherBuilder("2026-03-05").line("1001", 100).line("5001", 0, 100));
    } else if (books == "invoice") {
      b.invoice(InvoiceBuilder::sale("2026-03-05").amount(10000));
    } else if (books == "entry") {
      b.entry(EntryBuilder("2026-03-10").income(IncomeKind::salary, 100000));
    } else if (books == "task") {
      b.task(task(TaxKind::vat, "2026-04-15"));
    }
    auto s = b.store();
    // The flag is set on the built store, after the builder has run, so the builder's records
    // cannot reset it.
    s->onboarded = onboarded;
    QCOMPARE(int(firstRunStep(*s)), step);
  }
};

QTEST_GUILESS_MAIN(TstShellPages)
#include "tst_shell_pages.moc"
