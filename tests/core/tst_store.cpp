#include "core/base/clock.h"
#include "core/store/store.h"
#include "tests/support/records.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <limits>

using namespace qj;

namespace {

std::shared_ptr<Voucher> voucher(const QString& id, const DateTime& date, qint64 no) {
  return VoucherBuilder(date).id(id).no(no);
}

std::shared_ptr<Invoice> invoice(InvoiceDir dir, InvoiceKind kind) {
  return InvoiceBuilder(dir, "2026-04-10").id("inv1").kind(kind).party("星河公司").amount(10000);
}

using Lines = QList<VoucherLine>;

// Vouchers written "id:day.no" (days of April 2026), e.g. "a:3.1 b:3.2".
QList<std::shared_ptr<Voucher>> vouchersOf(const QString& text) {
  QList<std::shared_ptr<Voucher>> list;
  for (const QString& item : text.split(' ', Qt::SkipEmptyParts)) {
    const QStringList idRest = item.split(':');
    const QStringList dayNo = idRest[1].split('.');
    list.append(voucher(idRest[0], DateTime::of(2026, 4, dayNo[0].toInt()), dayNo[1].toLongLong()));
  }
  return list;
}

QString idsOf(const QList<std::shared_ptr<Voucher>>& list) {
  QStringList ids;
  for (const auto& v : list) {
    ids.append(v->id);
  }
  return ids.join(' ');
}

QList<std::shared_ptr<Voucher>> stableSorted(QList<std::shared_ptr<Voucher>> list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a->date != b->date ? a->date < b->date : a->no < b->no;
  });
  return list;
}

// What saving gives when the whole list is stable-sorted afterwards: the reference order.
QList<std::shared_ptr<Voucher>> sortedAfterSave(QList<std::shared_ptr<Voucher>> list,
                                                const std::shared_ptr<Voucher>& v) {
  const auto at =
      std::find_if(list.begin(), list.end(), [&](const auto& o) { return o->id == v->id; });
  if (at == list.end()) {
    list.append(v);
  } else {
    *at = v;
  }
  return stableSorted(std::move(list));
}

} // namespace

class TstStore : public QObject {
  Q_OBJECT

private slots:
  void init() { Clock::reset(); }

  void newStoreValues() {
    AppStore s;
    QCOMPARE(s.mode, BookMode::company);
    QCOMPARE(s.defaultMode, BookMode::personal);
    QCOMPARE(s.company.name, QStringLiteral("远帆信息科技有限公司"));
    QCOMPARE(s.company.shortName, QStringLiteral("远帆科技"));
    QVERIFY(s.company.taxNo.isEmpty());
    QCOMPARE(s.accounts.size(), 57);
    QCOMPARE(s.person.name, QStringLiteral("陈思源"));
    QCOMPARE(s.person.city, QStringLiteral("长沙"));
    QVERIFY(!s.session && !s.dark && !s.demo && !s.onboarded && !s.dataFile);
    QVERIFY(!s.saveTimer.isActive());
  }

  void nextNo() {
    AppStore s;
    const DateTime march = DateTime::of(2026, 3, 15);
    QCOMPARE(s.nextNo(march), 1);
    s.vouchers = {
        voucher("a", DateTime::of(2026, 3, 1), 1), voucher("b", DateTime::of(2026, 3, 31), 7),
        voucher("c", DateTime::of(2026, 3, 9), 2), voucher("d", DateTime::of(2025, 3, 9), 40),
        voucher("e", DateTime::of(2026, 4, 1), 30)};
    s.vouchers[2]->status = VoucherStatus::draft; // drafts count too
    QCOMPARE(s.nextNo(march), 8);
    QCOMPARE(s.nextNo(DateTime::of(2025, 3, 1)), 41);
    QCOMPARE(s.nextNo(DateTime::of(2026, 2, 28)), 1);
    // The largest number a file can hold does not overflow.
    s.vouchers = {voucher("f", DateTime::of(2026, 6, 1), std::numeric_limits<qint64>::max())};
    QCOMPARE(s.nextNo(DateTime::of(2026, 6, 9)), std::numeric_limits<qint64>::max());
  }

  void createDraft() {
    AppStore s;
    Clock::setFixed(DateTime::of(2026, 5, 1, 9));
    s.vouchers = {voucher("a", DateTime::of(2026, 5, 2), 4)};
    const auto v = s.createDraft(DateTime::of(2026, 5, 20));
    QCOMPARE(v->id, QStringLiteral("v") + QString::number(Clock::nowEpochMicros()));
    QCOMPARE(v->date, DateTime::of(2026, 5, 20));
    QCOMPARE(v->word, QStringLiteral("记"));
    QCOMPARE(v->no, 5);
    QCOMPARE(v->lines, Lines({VoucherLine{}, VoucherLine{}}));
    QCOMPARE(v->status, VoucherStatus::draft);
    QCOMPARE(v->source, QStringLiteral("手工"));
    QVERIFY(!v->attachment);
    QCOMPARE(s.vouchers.size(), 1); // not stored
    QVERIFY(!s.saveTimer.isActive());
  }

  // Ids come from the clock in microseconds but never repeat, whatever the clock does.
  void idsNeverRepeat() {
    AppStore s;
    const DateTime t = DateTime::of(2026, 5, 1, 9);
    Clock::setFixed(t);
    QSet<QString> ids;
    for (int i = 0; i < 3; ++i) {
      ids.insert(s.createDraft(t)->id.mid(1));
      ids.insert(s.addEntry(100, "x", t, true, IncomeKind::salary, "")->id.mid(2));
    }
    Clock::setFixed(t.addDays(-1)); // the clock steps back
    ids.insert(s.createDraft(t)->id.mid(1));
    QCOMPARE(ids.size(), 7);
  }

  void saveVoucher() {
    AppStore s;
    QSignalSpy changed(&s, &AppStore::changed);
    s.vouchers = {voucher("a", DateTime::of(2026, 3, 5), 1),
                  voucher("b", DateTime::of(2026, 4, 5), 1)};

    // A draft made for March but dated in April when saved takes April's next number.
    const auto fresh = s.createDraft(DateTime::of(2026, 3, 10));
    QCOMPARE(fresh->no, 2);
    fresh->date = DateTime::of(2026, 4, 2);
    fresh->lines = {{"1001", {}, 500, 0}, {"6602", {}, 0, 500}};
    QVERIFY(!s.saveVoucher(fresh));
    QCOMPARE(fresh->no, 2);
    QCOMPARE(fresh->status, VoucherStatus::posted);
    QCOMPARE(s.vouchers.size(), 3);
    QCOMPARE(s.vouchers[1], fresh); // sorted by date: 3-5, 4-2, 4-5
    QCOMPARE(changed.count(), 1);
    QVERIFY(s.saveTimer.isActive());

    // A known voucher keeps its number when its date moves to another month, and is replaced
    // at its place by the record handed in.
    auto moved = std::make_shared<Voucher>(*s.vouchers[0]);
    moved->date = DateTime::of(2026, 4, 3);
    QVERIFY(!s.saveVoucher(moved, false));
    QCOMPARE(s.vouchers.size(), 3);
    QCOMPARE(s.vouchers[0], fresh);
    QCOMPARE(s.vouchers[1], moved);
    QCOMPARE(moved->no, 1);
    QCOMPARE(moved->status, VoucherStatus::draft);

    // Posting false turns a posted voucher back into a draft.
    QVERIFY(!s.saveVoucher(fresh, false));
    QCOMPARE(fresh->status, VoucherStatus::draft);

    // Equal dates order by number.
    auto later = voucher("z", DateTime::of(2026, 4, 3), 0);
    later->lines = fresh->lines;
    QVERIFY(!s.saveVoucher(later));
    QCOMPARE(later->no, 3); // April holds 1, 2 and 1
    QCOMPARE(s.vouchers[2], later);
  }

  // A saved voucher lands where sorting the whole list by date, then number, would put it;
  // among equal keys a replaced one keeps its place, and a list out of order is sorted whole.
  void saveVoucherOrder_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("saved"); // "id:day.no"; a new id is numbered by the store
    QTest::addColumn<QString>("after");
    QTest::newRow("new, after its month's last") << "a:3.1 b:5.2 c:9.3"
                                                 << "n:4.0"
                                                 << "a n b c";
    QTest::newRow("new, last") << "a:3.1 b:5.2"
                               << "n:9.0"
                               << "a b n";
    QTest::newRow("moved earlier") << "a:3.1 b:5.2 c:9.3"
                                   << "c:1.3"
                                   << "c a b";
    QTest::newRow("moved later") << "a:3.1 b:5.2 c:9.3"
                                 << "a:30.1"
                                 << "b c a";
    QTest::newRow("same key kept in place") << "a:3.1 b:5.2 c:9.3"
                                            << "b:5.2"
                                            << "a b c";
    QTest::newRow("equal date, by number") << "a:3.1 b:3.4 c:3.7"
                                           << "c:3.2"
                                           << "a c b";
    QTest::newRow("tie: first of the run stays first") << "a:3.1 b:3.1 c:3.1 d:4.1"
                                                       << "a:3.1"
                                                       << "a b c d";
    QTest::newRow("tie: into a run from before it") << "a:2.1 b:3.1 c:3.1 d:4.1"
                                                    << "a:3.1"
                                                    << "a b c d";
    QTest::newRow("tie: into a run from after it") << "a:3.1 b:3.1 c:4.1 d:5.1"
                                                   << "d:3.1"
                                                   << "a b d c";
    QTest::newRow("tie: middle of a run") << "a:3.1 b:3.1 c:3.1 d:3.1"
                                          << "c:3.1"
                                          << "a b c d";
    QTest::newRow("list out of order is sorted whole") << "a:9.1 b:3.1 c:5.1"
                                                       << "b:4.1"
                                                       << "b c a";
    QTest::newRow("out of order across the saved one") << "a:9.1 b:5.1 c:3.1"
                                                       << "b:5.1"
                                                       << "c b a";
  }

  void saveVoucherOrder() {
    QFETCH(QString, before);
    QFETCH(QString, saved);
    QFETCH(QString, after);
    AppStore s;
    s.vouchers = vouchersOf(before);
    QVERIFY(!s.saveVoucher(vouchersOf(saved)[0], false));
    QCOMPARE(idsOf(s.vouchers), after);
  }

  // Many saves on lists full of ties give exactly the order the full stable sort gives,
  // also when a stored voucher was changed in place without being saved.
  void saveVoucherOrderRandom() {
    QRandomGenerator rng(35);
    for (int round = 0; round < 200; ++round) {
      AppStore s;
      const int n = rng.bounded(0, 12);
      for (int i = 0; i < n; ++i) {
        s.vouchers.append(voucher(QStringLiteral("v%1").arg(i),
                                  DateTime::of(2026, 4, rng.bounded(1, 4)), rng.bounded(1, 3)));
      }
      if (rng.bounded(4) != 0) {
        s.vouchers = stableSorted(s.vouchers); // else as a file may hold them
      }
      for (int step = 0; step < 20; ++step) {
        const int pick = rng.bounded(0, int(s.vouchers.size()) + 1);
        std::shared_ptr<Voucher> v;
        if (pick == s.vouchers.size()) {
          v = voucher(QStringLiteral("n%1").arg(step), DateTime::of(2026, 4, rng.bounded(1, 4)), 0);
        } else {
          v = rng.bounded(2) == 0 ? s.vouchers[pick] : std::make_shared<Voucher>(*s.vouchers[pick]);
          v->date = DateTime::of(2026, 4, rng.bounded(1, 4));
          v->no = rng.bounded(1, 3);
        }
        if (!s.vouchers.isEmpty() && rng.bounded(10) == 0) {
          s.vouchers[rng.bounded(0, int(s.vouchers.size()))]->date = DateTime::of(2026, 4, 9);
        }
        if (pick == s.vouchers.size()) {
          v->no = s.nextNo(v->date); // what the store gives a new one
        }
        const auto expected = sortedAfterSave(s.vouchers, v);
        QVERIFY(!s.saveVoucher(v, false));
        QCOMPARE(idsOf(s.vouchers), idsOf(expected));
      }
    }
  }

  // Saves that follow one another, as the editors make them (a copy of the stored record, or
  // the stored record itself edited and saved) among the other ways the books change, keep
  // exactly the order of the full stable sort and replace exactly the record the id names:
  // what the store keeps between saves to find its records fast never goes stale.
  void saveVoucherFollowsEveryChange() {
    QRandomGenerator rng(77);
    const auto someDate = [&] { return DateTime::of(2026, 4, rng.bounded(1, 5), rng.bounded(2)); };
    for (int round = 0; round < 150; ++round) {
      AppStore s;
      const int n = rng.bounded(0, 14);
      for (int i = 0; i < n; ++i) {
        // Now and then an id twice, as a file may hold it.
        const int id = rng.bounded(8) == 0 && i > 0 ? rng.bounded(i) : i;
        s.vouchers.append(voucher(QStringLiteral("v%1").arg(id), someDate(), rng.bounded(1, 3)));
      }
      if (rng.bounded(4) != 0) {
        s.vouchers = stableSorted(s.vouchers);
      }
      const auto& list = std::as_const(s.vouchers); // read as the screens read it
      for (int step = 0; step < 30; ++step) {
        const int n0 = int(list.size());
        const int pick = rng.bounded(0, n0 + 1);
        std::shared_ptr<Voucher> v;
        if (pick == n0) {
          v = voucher(QStringLiteral("n%1").arg(step), someDate(), 0);
        } else {
          // The editor's copy, or the stored record edited in place and saved.
          v = rng.bounded(2) == 0 ? std::make_shared<Voucher>(*list[pick]) : list[pick];
          if (rng.bounded(3) != 0) {
            v->date = someDate();
            v->no = rng.bounded(1, 3);
          }
        }
        const auto other = list.isEmpty() ? nullptr : list[rng.bounded(int(list.size()))];
        switch (other ? rng.bounded(12) : 0) {
        case 1: // another record moved in place and named
          other->date = someDate();
          s.noteEdited(*other);
          break;
        case 2: // the same, named by nothing but changed()
          other->no = rng.bounded(1, 3);
          emit s.changed();
          break;
        case 3: // the list edited from outside the store, out of order
          s.vouchers.prepend(voucher(QStringLiteral("p%1").arg(step), someDate(), 9));
          break;
        case 4:
          s.vouchers.move(0, list.size() - 1);
          break;
        default:
          break;
        }
        if (pick == n0) {
          v->no = s.nextNo(v->date); // what the store gives a new one
        }
        // The reference: the record itself where it is, else the first of its id, else
        // appended; then the whole list sorted.
        auto expected = list;
        const auto own = std::find(expected.begin(), expected.end(), v);
        const auto byId = std::find_if(expected.begin(), expected.end(),
                                       [&](const auto& o) { return o->id == v->id; });
        if (own != expected.end()) {
          *own = v;
        } else if (byId != expected.end()) {
          *byId = v;
        } else {
          expected.append(v);
        }
        expected = stableSorted(expected);
        QVERIFY(!s.saveVoucher(v, false));
        QVERIFY2(list == expected,
                 qPrintable(QStringLiteral("round %1, step %2").arg(round).arg(step)));
      }
      s.saveTimer.stop();
    }
  }

  // Only a balanced voucher is posted: an unbalanced one is refused and the books stay as
  // they were, while a draft is stored whatever its lines.
  void saveVoucherBalance_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("refused");
    const Lines even{{"1001", {}, 500, 0}, {"6602", {}, 0, 500}};
    const Lines uneven{{"1001", {}, 500, 0}, {"6602", {}, 0, 400}};
    const qint64 huge = std::numeric_limits<qint64>::max();
    const Lines past{{"1001", {}, huge, 0}, {"1001", {}, huge, 0}, {"6602", {}, 0, huge}};
    QTest::newRow("new, balanced, posted") << false << even << true << false;
    QTest::newRow("new, unbalanced, posted") << false << uneven << true << true;
    QTest::newRow("new, unbalanced, draft") << false << uneven << false << false;
    QTest::newRow("stored, unbalanced, posted") << true << uneven << true << true;
    QTest::newRow("stored, unbalanced, draft") << true << uneven << false << false;
    QTest::newRow("sum past the limit, posted") << false << past << true << true;
  }

  void saveVoucherBalance() {
    QFETCH(bool, stored);
    QFETCH(Lines, lines);
    QFETCH(bool, post);
    QFETCH(bool, refused);
    AppStore s;
    const auto v = s.createDraft(DateTime::of(2026, 3, 10));
    if (stored) {
      v->lines = {{"1001", {}, 100, 0}, {"6602", {}, 0, 100}};
      QVERIFY(!s.saveVoucher(v));
      s.saveTimer.stop();
    }
    const auto held = std::make_shared<Voucher>(*v);
    held->lines = lines;
    const VoucherStatus before = held->status;
    QSignalSpy changed(&s, &AppStore::changed);

    const std::optional<Failure> failure = s.saveVoucher(held, post);
    QCOMPARE(bool(failure), refused);
    if (refused) {
      QVERIFY(!failure->reason.isEmpty());
      QCOMPARE(held->status, before);
      QCOMPARE(s.vouchers.size(), stored ? 1 : 0);
      QVERIFY(!stored || s.vouchers[0] == v); // the stored one stays, not the one handed in
      QCOMPARE(changed.count(), 0);
      QVERIFY(!s.saveTimer.isActive());
    } else {
      QCOMPARE(s.vouchers, QList<std::shared_ptr<Voucher>>{held});
      QCOMPARE(held->status, post ? VoucherStatus::posted : VoucherStatus::draft);
      QCOMPARE(changed.count(), 1);
      QVERIFY(s.saveTimer.isActive());
    }
  }

  void employeesAndOpening() {
    AppStore s;
    const auto a = std::make_shared<Employee>(Employee{"张三", 800000, 100000, 0, 0});
    const auto b = std::make_shared<Employee>(Employee{"李四", 600000, 0, 0, 0});
    s.addEmployee(a);
    s.addEmployee(b);
    QCOMPARE(s.employees, (QList<std::shared_ptr<Employee>>{a, b}));

    // The edit lands in the very record, so a dialog holding it sees the new fields.
    Employee raised = *a;
    raised.salary = 900000;
    s.updateEmployee(a, raised);
    QCOMPARE(s.employees[0], a);
    QCOMPARE(a->salary, 900000);

    s.saveTimer.stop();
    QSignalSpy changed(&s, &AppStore::changed);
    const auto stranger = std::make_shared<Employee>(*b); // equal fields, another record
    QVERIFY(!s.removeEmployee(stranger));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!s.saveTimer.isActive());
    QVERIFY(s.removeEmployee(a));
    QCOMPARE(s.employees, QList<std::shared_ptr<Employee>>{b});
    QCOMPARE(changed.count(), 1);
    QVERIFY(s.saveTimer.isActive());

    s.opening.insert("1001", 100);
    s.setOpening({{"1002", 500}, {"4001", -500}});
    QCOMPARE(s.opening, (QMap<QString, qint64>{{"1002", 500}, {"4001", -500}}));
    QCOMPARE(changed.count(), 2);
  }

  // What each operation tells and when it writes: notify and the delayed write, notify only
  // (the caller writes at once), or neither.
  void savePaths_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("notifies");
    QTest::addColumn<bool>("schedules");
    QTest::newRow("addEmployee") << "addEmployee" << true << true;
    QTest::newRow("updateEmployee") << "updateEmployee" << true << true;
    QTest::newRow("setOpening") << "setOpening" << true << true;
    QTest::newRow("noteEdited") << "noteEdited" << true << true;
    QTest::newRow("setPerson") << "setPerson" << true << false;
    QTest::newRow("setAutoStart") << "setAutoStart" << false << false;
    QTest::newRow("setTrayOnClose") << "setTrayOnClose" << false << false;
  }

  void savePaths() {
    QFETCH(QString, operation);
    QFETCH(bool, notifies);
    QFETCH(bool, schedules);
    AppStore s;
    const auto held = std::make_shared<Employee>();
    QSignalSpy changed(&s, &AppStore::changed);
    if (operation == "addEmployee") {
      s.addEmployee(held);
    } else if (operation == "updateEmployee") {
      s.updateEmployee(held, Employee{"王五", 1, 0, 0, 0});
    } else if (operation == "setOpening") {
      s.setOpening({{"1001", 1}});
    } else if (operation == "noteEdited") {
      s.company.name = "改过的";
      s.noteEdited();
    } else if (operation == "setPerson") {
      PersonalProfile p = s.person;
      p.name = "新名字";
      s.setPerson(p);
      QCOMPARE(s.person.name, QStringLiteral("新名字"));
    } else if (operation == "setAutoStart") {
      s.setAutoStart(true);
      QVERIFY(s.autoStart);
    } else {
      s.setTrayOnClose(true);
      QVERIFY(s.trayOnClose);
    }
    QCOMPARE(changed.count(), notifies ? 1 : 0);
    QCOMPARE(s.saveTimer.isActive(), schedules);
  }

  // The surtax halving follows the small low-profit switch, whatever it was before.
  void smallProfitTakesHalving_data() {
    QTest::addColumn<bool>("halvingBefore");
    QTest::addColumn<bool>("on");
    QTest::newRow("on, halving was off") << false << true;
    QTest::newRow("off, halving was on") << true << false;
    QTest::newRow("on, halving was on") << true << true;
    QTest::newRow("off, halving was off") << false << false;
  }
  void smallProfitTakesHalving() {
    QFETCH(bool, halvingBefore);
    QFETCH(bool, on);
    AppStore s;
    s.company.smallProfit = !on;
    s.company.halfSurtax = halvingBefore;
    QSignalSpy changed(&s, &AppStore::changed);
    s.setSmallProfit(on);
    QCOMPARE(s.company.smallProfit, on);
    QCOMPARE(s.company.halfSurtax, on);
    QCOMPARE(changed.count(), 1);
    QVERIFY(s.saveTimer.isActive());
  }

  // A personal task's mark is written at once; one that does not reach the disk is taken back,
  // unless the task was marked otherwise meanwhile.
  void markPersonalTask_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("markedAgain");
    QTest::addColumn<int>("notices");
    QTest::addColumn<TaskStatus>("after");
    QTest::newRow("written") << true << false << 1 << TaskStatus::paid;
    QTest::newRow("not written") << false << false << 2 << TaskStatus::todo;
    QTest::newRow("not written, marked again") << false << true << 1 << TaskStatus::generated;
  }
  void markPersonalTask() {
    QFETCH(bool, writable);
    QFETCH(bool, markedAgain);
    QFETCH(int, notices);
    QFETCH(TaskStatus, after);
    QTemporaryDir tmp;
    AppStore s;
    s.dataFile = tmp.filePath(writable ? "data.json" : "missing/data.json");
    const auto task = std::make_shared<TaxTask>();
    task->id = "p-2026-03";
    s.personalTasks.append(task);
    const DateTime filed = DateTime::of(2026, 4, 1, 9);
    QSignalSpy changed(&s, &AppStore::changed);
    QFuture<FileOutcome> written = s.markPersonalTask(task, TaskStatus::paid, filed);
    QCOMPARE(task->status, TaskStatus::paid);
    QCOMPARE(changed.count(), 1); // the listeners hear of it before the write ends
    if (markedAgain) {
      task->status = TaskStatus::generated;
    }
    QTRY_VERIFY(written.isFinished());
    QCOMPARE(written.result().ok(), writable);
    QCOMPARE(task->status, after);
    QCOMPARE(task->filedAt, after == TaskStatus::todo ? std::nullopt : std::optional(filed));
    QCOMPARE(changed.count(), notices);
    QVERIFY(!s.saveTimer.isActive()); // written at once, not later
    if (writable) {
      QFile f(*s.dataFile);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY(f.readAll().contains("\"paid\""));
    }
  }

  void voucherFromInvoice_data() {
    QTest::addColumn<bool>("smallScale");
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Lines>("lines");
    const QString sale = QStringLiteral("销售商品/服务 · 星河公司");
    const QString buy = QStringLiteral("采购 · 星河公司");
    QTest::newRow("sale") << true << int(InvoiceDir::output) << int(InvoiceKind::normal)
                          << Lines{{"1122", sale, 11300, 0},
                                   {"5001", sale, 0, 10000},
                                   {"22210101", QStringLiteral("销项税额"), 0, 1300}};
    QTest::newRow("general-special") << false << int(InvoiceDir::input) << int(InvoiceKind::special)
                                     << Lines{{"5602", buy, 10000, 0},
                                              {"22210102", QStringLiteral("进项税额"), 1300, 0},
                                              {"100201", buy, 0, 11300}};
    QTest::newRow("general-normal") << false << int(InvoiceDir::input) << int(InvoiceKind::normal)
                                    << Lines{{"5602", buy, 11300, 0}, {"100201", buy, 0, 11300}};
    QTest::newRow("small-special") << true << int(InvoiceDir::input) << int(InvoiceKind::special)
                                   << Lines{{"5602", buy, 11300, 0}, {"100201", buy, 0, 11300}};
  }
  void voucherFromInvoice() {
    QFETCH(bool, smallScale);
    QFETCH(int, dir);
    QFETCH(int, kind);
    QFETCH(Lines, lines);
    AppStore s;
    s.company.smallScale = smallScale;
    s.vouchers = {voucher("old", DateTime::of(2026, 4, 1), 3)};
    const auto inv = invoice(InvoiceDir(dir), InvoiceKind(kind));
    s.addInvoice(inv);

    const std::optional<QString> id = s.voucherFromInvoice(*inv);
    QVERIFY(id);
    QCOMPARE(inv->voucherId, id);
    QCOMPARE(s.vouchers.size(), 2);
    const auto& v = s.vouchers.last();
    QCOMPARE(v->id, *id);
    QCOMPARE(v->lines, lines);
    QVERIFY(v->balanced());
    QCOMPARE(v->status, VoucherStatus::posted);
    QCOMPARE(v->source, QStringLiteral("发票"));
    QCOMPARE(v->no, 4);
    QCOMPARE(v->date, inv->date);

    // A linked invoice gives none and changes nothing, also on a second call.
    QSignalSpy changed(&s, &AppStore::changed);
    QVERIFY(!s.voucherFromInvoice(*inv));
    QCOMPARE(s.vouchers.size(), 2);
    QCOMPARE(inv->voucherId, id);
    QCOMPARE(changed.count(), 0);

    // Deleting the invoice leaves its voucher in the books.
    s.deleteInvoice(inv->id);
    QVERIFY(s.invoices.isEmpty());
    QCOMPARE(s.vouchers.size(), 2);
  }

  void lookups() {
    AppStore s;
    QCOMPARE(s.account("100201")->name, QStringLiteral("银行存款 · 基本户"));
    QVERIFY(!s.account("9999"));
    const auto leaves = s.leafAccounts();
    auto has = [&](const char* code) {
      return std::any_of(leaves.begin(), leaves.end(),
                         [&](const auto& a) { return a->code == QLatin1String(code); });
    };
    QVERIFY(!has("1002") && has("100201") && has("1001"));
    s.accounts.last()->active = false; // plays no part
    QCOMPARE(s.leafAccounts().size(), leaves.size());

    auto t1 = std::make_shared<TaxTask>();
    t1->id = "vat-2026-03";
    auto t1b = std::make_shared<TaxTask>(*t1);
    t1b->amount = 5;
    s.upsertTask(t1);
    s.upsertTask(t1b);
    QCOMPARE(s.tasks.size(), 1);
    QCOMPARE(s.taskById("vat-2026-03"), t1b);
    QVERIFY(!s.taskById("nope"));
    s.upsertPersonalTask(t1);
    QCOMPARE(s.personalTasks.size(), 1);
    QVERIFY(!s.taskById("x"));
  }

  void invoicesAndEntries() {
    AppStore s;
    auto a = invoice(InvoiceDir::output, InvoiceKind::normal);
    s.addInvoice(a);
    auto b = std::make_shared<Invoice>(*a);
    b->memo = "changed";
    s.updateInvoice(b);
    QCOMPARE(s.invoices, QList<std::shared_ptr<Invoice>>{b});
    auto c = std::make_shared<Invoice>(*a);
    c->id = "inv2";
    s.updateInvoice(c); // unknown: appended
    QCOMPARE(s.invoices.size(), 2);
    s.deleteInvoice("nope");
    QCOMPARE(s.invoices.size(), 2);

    Clock::setFixed(DateTime::of(2026, 6, 1));
    const auto e1 =
        s.addEntry(500, "餐饮", DateTime::of(2026, 5, 3), false, IncomeKind::other, "n");
    const auto e2 = s.addEntry(900, "工资", DateTime::of(2026, 5, 1), true, IncomeKind::salary, "");
    QVERIFY(e1->id.startsWith("pe"));
    QCOMPARE(e1->amount, 500);
    QCOMPARE(e1->category, QStringLiteral("餐饮"));
    QVERIFY(!e1->income);
    QCOMPARE(e1->note, QStringLiteral("n"));
    QCOMPARE(s.entries, (QList<std::shared_ptr<PersonalEntry>>{e2, e1}));

    auto moved = std::make_shared<PersonalEntry>(*e2);
    moved->date = DateTime::of(2026, 5, 9);
    s.updateEntry(moved);
    QCOMPARE(s.entries, (QList<std::shared_ptr<PersonalEntry>>{e1, moved}));
    s.removeEntry(e1->id);
    QCOMPARE(s.entries, QList<std::shared_ptr<PersonalEntry>>{moved});
  }

  // An id that no entry has changes nothing, yet still notifies and schedules a write.
  void updateUnknownEntry() {
    AppStore s;
    const auto e = s.addEntry(1, "a", DateTime::of(2026, 1, 1), true, IncomeKind::salary, "");
    s.saveTimer.stop();
    QSignalSpy changed(&s, &AppStore::changed);
    auto stranger = std::make_shared<PersonalEntry>(*e);
    stranger->id = "nobody";
    stranger->amount = 99;
    s.updateEntry(stranger);
    QCOMPARE(s.entries.size(), 1);
    QCOMPARE(s.entries[0]->amount, 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(s.saveTimer.isActive());
  }

  void modes() {
    AppStore s;
    QSignalSpy changed(&s, &AppStore::changed);
    s.switchMode(BookMode::company); // already shown
    QCOMPARE(changed.count(), 0);
    QVERIFY(!s.saveTimer.isActive());
    s.switchMode(BookMode::personal);
    QCOMPARE(s.mode, BookMode::personal);
    QCOMPARE(changed.count(), 1);

    s.saveTimer.stop();
    QVERIFY(s.setDefaultMode(BookMode::personal)); // same as before: still notifies and saves
    QCOMPARE(changed.count(), 2);
    QVERIFY(s.saveTimer.isActive());
    QVERIFY(s.setDefaultMode(BookMode::company));
    QCOMPARE(s.mode, BookMode::company);
    QCOMPARE(s.defaultMode, BookMode::company);
  }

  void settingsAndSession() {
    AppStore s;
    QSignalSpy changed(&s, &AppStore::changed);
    s.setDark(true);
    QVERIFY(s.dark);
    s.skipLogin = true;
    OaSession login{"u", "U", "D", "c=1", DateTime::of(2026, 1, 1), ""};
    s.setSession(login);
    QCOMPARE(s.session, std::optional<OaSession>(login));
    QVERIFY(!s.skipLogin);
    s.setSession(std::nullopt);
    QVERIFY(!s.session);
    QCOMPARE(changed.count(), 3);
  }

  void books() {
    AppStore s;
    s.opening.insert("1001", 100);
    s.tasks.append(std::make_shared<TaxTask>());
    s.loadDemo();
    QVERIFY(s.demo);
    QVERIFY(!s.vouchers.isEmpty() && !s.invoices.isEmpty() && !s.employees.isEmpty());
    QVERIFY(s.opening.isEmpty());
    QVERIFY(s.saveTimer.isActive());

    s.loadPersonalDemo();
    QCOMPARE(s.person.social, 80000);
    QCOMPARE(s.person.special, 100000);
    QVERIFY(!s.entries.isEmpty());

    s.company.name = "自己的公司";
    s.newBlank();
    QVERIFY(!s.demo);
    QVERIFY(s.vouchers.isEmpty() && s.invoices.isEmpty() && s.employees.isEmpty());
    QCOMPARE(s.company.name, QStringLiteral("自己的公司")); // profile, chart and personal book stay
    QCOMPARE(s.accounts.size(), 57);
    QVERIFY(!s.entries.isEmpty());
  }

  void clearAllDemo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << QString() << QStringLiteral("我");
    QTest::newRow("named") << QStringLiteral("李雷") << QStringLiteral("李雷");
  }
  void clearAllDemo() {
    QFETCH(QString, name);
    QFETCH(QString, kept);
    AppStore s;
    s.loadDemo();
    s.loadPersonalDemo();
    s.person.name = name;
    s.person.city = "北京";
    s.person.idNo = "110";
    s.person.hasBusiness = true;
    s.clearAllDemo();
    QCOMPARE(s.person.name, kept);
    QCOMPARE(s.person.city, QStringLiteral("长沙"));
    QVERIFY(s.person.idNo.isEmpty());
    QCOMPARE(s.person.social, 0);
    QCOMPARE(s.person.special, 0);
    QVERIFY(!s.person.hasBusiness);
    QVERIFY(s.entries.isEmpty() && s.vouchers.isEmpty());
    // The renewed personal plan of an empty book holds the annual settlement alone.
    QCOMPARE(s.personalTasks.size(), 1);
    QCOMPARE(s.personalTasks[0]->period,
             QString::number(Clock::now().year()) + QStringLiteral("-汇算"));
    QVERIFY(!s.demo);
  }

  // Three changes 300 ms apart: listeners see each, the file is written once, no sooner than
  // 500 ms after the third. No events run between the changes, so a timer left running from the
  // first change would be due when the third comes and fire at once.
  void coalescing() {
    QTemporaryDir tmp;
    qputenv("APPDATA", tmp.path().toUtf8());
    AppStore s;
    s.boot();
    const QString file = *s.dataFile;
    QSignalSpy changed(&s, &AppStore::changed);
    QSignalSpy fired(&s.saveTimer, &QTimer::timeout);
    s.switchMode(BookMode::company);
    QThread::msleep(300);
    s.setDark(true);
    QThread::msleep(300);
    QElapsedTimer sinceThird;
    sinceThird.start();
    s.person.name = "第三次";
    s._touch();
    QCOMPARE(changed.count(), 3);
    QVERIFY(!QFile::exists(file));
    QTRY_COMPARE(fired.count(), 1);
    QVERIFY(sinceThird.elapsed() >= 450); // a timer never fires early, however busy the machine
    QTRY_VERIFY(QFile::exists(file));
    QVERIFY(!s.saveTimer.isActive()); // nothing left to write
    QCOMPARE(fired.count(), 1);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("第三次"));
  }

  // A write started by the timer that fails is announced with its reason.
  void timerWriteFailure() {
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppStore s;
    s.dataFile = tmp.filePath("not-a-folder/data.json");
    QSignalSpy failed(&s, &AppStore::writeFailed);
    s._touch();
    QVERIFY(failed.wait(2000));
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    const FileOutcome direct = s.write().result();
    QVERIFY(!direct.ok());
  }

  void markOnboarded() {
    QTemporaryDir tmp;
    qputenv("APPDATA", tmp.path().toUtf8());
    AppStore s;
    s.boot();
    QSignalSpy changed(&s, &AppStore::changed);
    s.markOnboarded();
    QVERIFY(s.onboarded);
    QTRY_VERIFY(QFile::exists(*s.dataFile));
    QVERIFY(!s.saveTimer.isActive());
    QCOMPARE(changed.count(), 0);
    QVERIFY(QFile::remove(*s.dataFile));
    s.markOnboarded(); // a second time does nothing
    QTest::qWait(100);
    QVERIFY(!QFile::exists(*s.dataFile));
  }

  void writeBeforeBoot() {
    AppStore s;
    const FileOutcome out = s.write().result();
    QVERIFY(out.ok());
    QVERIFY(out.path.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstStore)
#include "tst_store.moc"
