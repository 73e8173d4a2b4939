/*
 * Checks the books' data file from end to end: the folder it lives in, the exact bytes the encoder
 * writes, that the sliced, threaded reading agrees with the plain reading on good and broken
 * documents, that later writes carry every kind of change, and how boot, restore, backups and
 * cookie sealing handle odd or failing files. init() gives each test slot its own APPDATA folder
 * under one temporary directory, so a Store that boots there sees only what that slot put down.
 * The helpers in the anonymous namespace build books in memory (fill, fillLarge) or as raw JSON
 * text (minimal, withVouchers, voucherJson), and compare stores record by record. The same binary
 * also serves as the crash child: main dispatches on --crash-child, and crashSafety starts that
 * child and kills it part-way through its writes.
 */
#include "core/base/clock.h"
#include "core/json/json_writer.h"
#include "core/json/simd_tree.h"
#include "core/store/datafile.h"
#include "core/store/reading/plain_reader.h"
#include "core/store/reading/read_ahead.h"
#include "core/store/reading/read_books.h"
#include "core/store/store.h"
#include "tests/support/books_read_dump.h"
#include "tests/support/data_files.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qj;

namespace {

// Stands in for the platform's per-user protection: reversible, and refuses foreign text.
CookieProtector fakeProtector() {
  // Sealing puts a T before the Base64 of the UTF-8 text, and opening strips the T and decodes it,
  // so a round trip returns the clear text. For example, "ab" seals to "TYWI=".
  return {[](const QString& clear) -> std::optional<QString> {
            return QStringLiteral("T") + QString::fromLatin1(clear.toUtf8().toBase64());
          },
          [](const QString& sealed) -> std::optional<QString> {
            // Text without the leading T is refused with nullopt. The cookie tests use such text
            // to stand for a cookie sealed for someone else, which must not open here.
            if (!sealed.startsWith('T')) {
              return std::nullopt;
            }
            return QString::fromUtf8(QByteArray::fromBase64(sealed.mid(1).toLatin1()));
          }};
}

// A store that seals its login's cookie with the fake, as start-up's does with the platform's.
struct Store : AppStore {
  // The protector is installed at construction, before any boot. Boot can therefore open sealed
  // cookies, and every write seals them. Tests that need no protector use AppStore directly.
  Store() { setCookieProtector(fakeProtector()); }
};

// A small book touching every kind of record and value.
void fill(AppStore& s) {
  // Company mode, and every flag set to true, so that a round trip can tell each read value apart
  // from its default.
  s.mode = BookMode::company;
  s.company.taxNo = "91430104MA4L0XYZ1A";
  s.company.smallScale = false;
  Account a{"1001", "库存现金", AcctCat::asset, std::nullopt, true};
  // A child account whose parent code is given, beside a top-level account that has none, so both
  // forms of the optional parent field are written and read back.
  Account b{"100201", "银行存款 · 基本户", AcctCat::asset, QString("1002"), false};
  s.accounts = {std::make_shared<Account>(a), std::make_shared<Account>(b)};
  auto v = std::make_shared<Voucher>();
  v->id = "v1767225600000000";
  // The microseconds are kept, so the encoder's handling of fractional seconds is exercised.
  v->date = DateTime::of(2026, 1, 6, 9, 30, 0, 123456);
  v->no = 1;
  // Two balancing lines, one debit and one credit of 50000. The first summary holds quotes that
  // the writer must escape.
  v->lines = {{"1001", "提现 \"备用金\"", 50000, 0}, {"100201", "提现", 0, 50000}};
  v->status = VoucherStatus::posted;
  v->attachment = "a.pdf";
  s.vouchers = {v};
  auto i = std::make_shared<Invoice>();
  i->id = "inv1";
  i->dir = InvoiceDir::input;
  i->kind = InvoiceKind::special;
  i->number = "No.0001";
  i->date = DateTime::of(2026, 1, 8);
  i->party = "星河公司";
  i->amount = 10000;
  i->rate = 0.13;
  i->tax = 1300;
  i->total = 11300;
  // This ties the invoice to the voucher above by its id.
  i->voucherId = "v1767225600000000";
  s.invoices = {i};
  s.employees = {std::make_shared<Employee>(Employee{"王芳", 800000, 120000, 200000, 0})};
  auto t = std::make_shared<TaxTask>();
  t->id = "vat-2026-03";
  t->period = "2026-03";
  t->due = DateTime::of(2026, 4, 15);
  t->amount = 1200;
  t->status = TaskStatus::paid;
  t->filedAt = DateTime::of(2026, 4, 1, 10);
  t->receipt = "R1";
  s.tasks = {t};
  // A negative opening balance, so signed values in the opening map are covered.
  s.opening = {{"1001", 100000}, {"2202", -5000}};
  s.person.idNo = "430104199001011234";
  s.person.social = 80000;
  auto e = std::make_shared<PersonalEntry>();
  e->id = "pe1";
  e->date = DateTime::of(2026, 2, 1);
  e->kind = IncomeKind::salary;
  e->category = "工资";
  e->amount = 1200000;
  s.entries = {e};
  // The cookie text here is what layout() checks never reaches the file in the clear.
  s.session = OaSession{"chen", "陈思源", "远帆", "sid=abc; t=1", DateTime::of(2026, 3, 1, 8), ""};
  s.dark = true;
  s.trayOnClose = true;
  s.onboarded = true;
}

// A minimal file of the current layout with the given top-level additions.
QByteArray minimal(const QByteArray& companyExtra = {}, const QByteArray& topExtra = {}) {
  // companyExtra lands inside companyBook after the three empty arrays, and topExtra lands after
  // the book at top level. Both must begin with ", " to keep the text valid JSON. A repeated key
  // such as accounts replaces the earlier empty one: failurePath's bad-status row expects the
  // single account given there.
  return "{\"companyBook\": {\"company\": {\"name\": \"测试公司\", \"startDate\": \"2026-01-01\"},"
         " \"accounts\": [], \"vouchers\": [], \"invoices\": []" +
         companyExtra + "}" + topExtra + "}";
}

// One posted voucher with a single debit line. olderLayout and missingKeys use it where a book
// needs a voucher, for example to infer that the user has already onboarded.
const char* kVoucher =
    "{\"id\": \"v1\", \"date\": \"2026-02-03\", \"no\": 1, \"status\": \"posted\", \"lines\": "
    "[{\"accountCode\": \"1001\", \"debit\": 1, \"credit\": 0}]}";

QStringList corruptCopies(const QString& dir) {
  // The pattern ends in .json, so it matches finished copies set aside for unreadable files but
  // not the .json.tmp leftovers of a killed copy.
  return QDir(dir).entryList({"data.corrupt.*.json"}, QDir::Files);
}

// ---- Helpers of the reading tests ----

QByteArray voucherJson(int i, const char* status = "posted", const char* summary = "摘要") {
  // Status and summary are pasted in raw, with no escaping, so callers pass text that is already
  // valid inside a JSON string. For i = 3 the voucher has id "v3", no 3 and a debit of 300.
  return QByteArray("{\"id\": \"v") + QByteArray::number(i) +
         "\", \"date\": \"2026-02-03\", \"no\": " + QByteArray::number(i) + ", \"status\": \"" +
         status + "\", \"lines\": [{\"accountCode\": \"1001\", \"summary\": \"" + summary +
         "\", \"debit\": " + QByteArray::number(i * 100) + ", \"credit\": 0}]}";
}

// The voucher at brokenAt gets status "lost", which no voucher status matches, so reading fails at
// that element. The default of -1 matches no index, so every voucher is valid.
QByteArray vouchersJson(int n, int brokenAt = -1) {
  QByteArray out = "[";
  for (int i = 0; i < n; ++i) {
    // Only the first element goes in without a separator; each later one is preceded by a comma, a
    // newline and a space.
    out += (i ? ",\n " : "") + voucherJson(i, i == brokenAt ? "lost" : "posted");
  }
  return out + "]";
}

const char* kInvoice =
    "{\"id\": \"i1\", \"dir\": \"input\", \"kind\": \"special\", \"number\": \"N1\", \"date\": "
    "\"2026-01-08\", \"party\": \"星河\", \"amount\": 10000, \"rate\": 0.13, \"tax\": 1300, "
    "\"total\": 11300, \"status\": \"verified\"}";
const char* kTask =
    "{\"id\": \"vat-2026-03\", \"kind\": \"vat\", \"period\": \"2026-03\", \"due\": "
    "\"2026-04-15\", \"status\": \"todo\"}";
// The note holds brackets and a comma inside a string. A reader that splits arrays by structure
// must not take them for syntax.
const char* kEntry = "{\"id\": \"e\", \"date\": \"2026-01-01\", \"amount\": 5, \"note\": \"[,]\"}";

// A document of the current layout whose vouchers are the given array text.
QByteArray withVouchers(const QByteArray& vouchers, const QByteArray& more = {}) {
  // The vouchers text goes in verbatim, so it may be something other than an array. Two invoices,
  // two entries and a task in each book mean every sliced list besides the vouchers has content.
  // Anything in more lands inside companyBook, after its tasks.
  return "{\"companyBook\": {\"company\": {\"name\": \"测试公司\", \"startDate\": \"2026-01-01\"},"
         " \"accounts\": [], \"vouchers\": " +
         vouchers + ", \"invoices\": [" + kInvoice + ", " + kInvoice + "], \"tasks\": [" + kTask +
         "]" + more + "}, \"personalBook\": {\"entries\": [" + kEntry + ", " + kEntry +
         "], \"tasks\": [" + kTask + "]}}";
}

// A large book that spreads over many slices.
void fillLarge(AppStore& s, int vouchers) {
  fill(s);
  for (int i = 0; i < vouchers; ++i) {
    // Each copy starts from fill's voucher. Numbering begins at 2 because that voucher already has
    // number 1.
    auto v = std::make_shared<Voucher>(*s.vouchers[0]);
    v->id = QStringLiteral("v%1").arg(i);
    v->no = i + 2;
    // The summary holds a quote, brackets, a comma, a backslash and a control character. Once
    // encoded, the file is full of JSON punctuation inside strings, which slicing must step over.
    v->lines[0].summary = QStringLiteral("第 %1 笔 \"]},{\" \\ \x01").arg(i);
    s.vouchers.append(v);
  }
  // For example, 4000 vouchers give 801 vouchers in all, 801 invoices, 401 entries, 401 company
  // tasks and 400 personal tasks, counting fill's own records.
  for (int i = 0; i < vouchers / 5; ++i) {
    auto in = std::make_shared<Invoice>(*s.invoices[0]);
    in->id = QStringLiteral("inv%1").arg(i);
    s.invoices.append(in);
  }
  for (int i = 0; i < vouchers / 10; ++i) {
    auto e = std::make_shared<PersonalEntry>(*s.entries[0]);
    e->id = QStringLiteral("pe%1").arg(i);
    s.entries.append(e);
    auto t = std::make_shared<TaxTask>(*s.tasks[0]);
    t->id = QStringLiteral("t%1").arg(i);
    s.personalTasks.append(t);
    // The same task object goes into both lists, so one edit in place shows in both books.
    s.tasks.append(t);
  }
}

template <class T>
bool sameRecords(const QList<std::shared_ptr<T>>& a, const QList<std::shared_ptr<T>>& b) {
  // The four-iterator form of std::equal returns false when the lengths differ. Records are
  // compared by value, so two lists of distinct but equal objects count as the same.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return *x == *y; });
}

// Every list of records of both books, record by record.
bool sameRecords(const AppStore& a, const AppStore& b) {
  // Company, opening balances, profile, session and flags are not covered here; callers compare
  // those separately where they need them.
  return sameRecords(a.accounts, b.accounts) && sameRecords(a.vouchers, b.vouchers) &&
         sameRecords(a.invoices, b.invoices) && sameRecords(a.employees, b.employees) &&
         sameRecords(a.tasks, b.tasks) && sameRecords(a.entries, b.entries) &&
         sameRecords(a.personalTasks, b.personalTasks);
}

int crashChild(const QString& dir);

} // namespace

// Every slot runs against its own data folder prepared by init(). tmp_ lives for the whole run,
// and its numbered subfolders keep the slots apart.
class TstDatafile : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  QString appData_;

  // This must agree with datafile::dataDir() when APPDATA is set and the suffix is empty, as the
  // places() rows check.
  QString dataDir() const { return QDir(appData_).filePath("QingjianTallyo"); }
  QString dataFile() const { return QDir(dataDir()).filePath("data.json"); }
  // The data file that the next boot reads.
  void putFile(const QByteArray& bytes) {
    // The folder may not exist yet in a fresh slot, so it is created before the file is written.
    QVERIFY(QDir().mkpath(dataDir()));
    QVERIFY(writeBooksFile(dataFile(), bytes));
  }

private slots:
  void init() {
    // Clock::reset() clears any fixed time that an earlier slot set with Clock::setFixed.
    Clock::reset();
    // The counter is static, so it keeps counting across slots. Each slot gets a new folder (1, 2,
    // 3, ...), and files from one test never reach the next.
    static int n = 0;
    appData_ = tmp_.filePath(QString::number(++n));
    QVERIFY(QDir().mkpath(appData_));
    // Stores read their data folder from APPDATA, which is why pointing it at the slot's folder
    // confines every boot and write to that folder.
    qputenv("APPDATA", appData_.toUtf8());
  }

  void places_data() {
    QTest::addColumn<QByteArray>("appdata");
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    // APPDATA wins over XDG_DATA_HOME when both are set, a suffix is appended to the folder name,
    // and with neither variable set the folder falls under ~/.local/share.
    QTest::newRow("appdata") << QByteArray("/r/AppData") << QByteArray("/x") << QString()
                             << "/r/AppData/QingjianTallyo";
    QTest::newRow("demo") << QByteArray("/r/AppData") << QByteArray() << QString("-demo")
                          << "/r/AppData/QingjianTallyo-demo";
    QTest::newRow("xdg") << QByteArray() << QByteArray("/x/share") << QString()
                         << "/x/share/QingjianTallyo";
    QTest::newRow("home") << QByteArray() << QByteArray() << QString()
                          << QDir::homePath() + "/.local/share/QingjianTallyo";
  }
  void places() {
    QFETCH(QByteArray, appdata);
    QFETCH(QByteArray, xdg);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    // XDG_DATA_HOME is put back afterwards because init() never sets it. APPDATA needs no
    // restoring, since init() sets it again before each slot.
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    appdata.isEmpty() ? qunsetenv("APPDATA") : qputenv("APPDATA", appdata);
    xdg.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdg);
    QCOMPARE(datafile::dataDir(suffix), expected);
    oldXdg.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldXdg);
  }

  void documents() {
    // USERPROFILE is tried first and HOME is used without it. The old value is saved so that later
    // slots see the environment they started with.
    const QByteArray oldProfile = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", "/u/me");
    QCOMPARE(datafile::docsDir(), QStringLiteral("/u/me/Documents/青简账税"));
    qunsetenv("USERPROFILE");
    QCOMPARE(datafile::docsDir(),
             QDir(qEnvironmentVariable("HOME")).filePath("Documents/青简账税"));
    if (!oldProfile.isEmpty()) {
      qputenv("USERPROFILE", oldProfile);
    }
    // Colons become hyphens and the microseconds are dropped, so 14:30:12.345678 gives 14-30-12.
    QCOMPARE(datafile::backupName(DateTime::of(2026, 3, 5, 14, 30, 12, 345678)),
             QStringLiteral("data-2026-03-05T14-30-12.json"));
  }

  // The document byte for byte: key order, one space per level, raw Chinese, [] and {}.
  void layout() {
    Store s;
    fill(s);
    // The personal book's tasks are cleared so the golden file holds an empty list there.
    s.personalTasks.clear();
    const QByteArray doc = datafile::encode(s, DateTime::of(2026, 3, 5, 14, 30, 12, 5000));
    // With QJ_WRITE_GOLDEN set, the golden file is rewritten from the current encoder before the
    // comparison, so that run passes by construction. Check the new file's diff by hand.
    if (qEnvironmentVariableIsSet("QJ_WRITE_GOLDEN")) {
      QVERIFY(writeAll(QJ_TEST_DATA "/datafile_layout.json", doc));
    }
    const QByteArray golden = readAll(QJ_TEST_DATA "/datafile_layout.json");
    QVERIFY(!golden.isEmpty());
    QCOMPARE(doc, golden);
    QVERIFY(!doc.contains("sid=abc")); // the cookie only sealed

    // An empty store shows the small cases: empty lists as [] and an empty map as {} on one line,
    // one more space of indent per level, and a missing session written as null.
    const QByteArray fresh = datafile::encode(AppStore(), DateTime::of(2026, 1, 1));
    QVERIFY(fresh.contains("\n  \"vouchers\": [],\n"));
    QVERIFY(fresh.contains("\n  \"opening\": {}\n }"));
    QVERIFY(fresh.contains("\n \"session\": null,\n"));
  }

  // The streamed document is byte for byte what the ordered writer makes of the whole tree.
  void streamedEqualsTree() {
    Store s;
    fill(s);
    // The demo books are loaded on top of fill's. Stopping the save timer keeps background writes
    // from running during the test.
    s.loadDemo();
    s.loadPersonalDemo();
    s.saveTimer.stop();
    // The account's code and name carry a quote, a backslash, a newline, an emoji and a control
    // character, and its parent is a lone surrogate. Each of these must be escaped the same way by
    // both writers.
    s.accounts.append(std::make_shared<Account>(Account{
        "9\"\\\n", "名 \xF0\x9F\x98\x80 \x01", AcctCat::expense, QString(QChar(0xd800)), false}));
    // A tab in the key and the smallest 64-bit integer test key escaping and the extreme edge of
    // integer output.
    s.opening.insert("1001\t", -9223372036854775807LL - 1);
    // A very small rate and a very large one push number formatting to both ends of the double
    // range.
    s.invoices[0]->rate = 1e-9;
    s.invoices[1]->rate = 1e21;
    // The memo holds a backslash followed by u005d as plain text. Writers must escape the
    // backslash rather than treat the text as an escape.
    s.invoices[2]->memo = QStringLiteral("退回 \\u005d");
    // The snapshot captures the store with a fixed savedAt. Both the tree built below and encode()
    // read from this same snapshot.
    const datafile::Snapshot snap(s, DateTime::of(2026, 3, 5, 14, 30, 12, 5000));
    // Every list has records, so every array path of the streaming writer runs.
    QVERIFY(!s.vouchers.isEmpty() && !s.invoices.isEmpty() && !s.entries.isEmpty() &&
            !s.tasks.isEmpty() && !s.personalTasks.isEmpty());

    const auto list = [](const auto& records) {
      OrderedJson arr = OrderedJson::array();
      for (const auto& r : records) {
        arr.append(r.toJson());
      }
      return arr;
    };
    OrderedJson opening = OrderedJson::object();
    for (auto it = snap.opening.cbegin(); it != snap.opening.cend(); ++it) {
      opening.insert(it.key(), it.value());
    }
    OrderedJson company = OrderedJson::object();
    company.insert("company", snap.company.toJson())
        .insert("accounts", list(snap.accounts))
        .insert("vouchers", list(snap.vouchers))
        .insert("invoices", list(snap.invoices))
        .insert("employees", list(snap.employees))
        .insert("tasks", list(snap.tasks))
        .insert("opening", opening);
    OrderedJson personal = OrderedJson::object();
    personal.insert("person", snap.person.toJson())
        .insert("entries", list(snap.entries))
        .insert("tasks", list(snap.personalTasks));
    OrderedJson doc = OrderedJson::object();
    // The key order built here is the order the file must have. Changing encode's order breaks
    // this comparison as well as layout().
    doc.insert("version", 2)
        .insert("mode", enumName(snap.mode))
        .insert("companyBook", company)
        .insert("personalBook", personal)
        .insert("session", snap.session)
        .insert("dark", snap.dark)
        .insert("demo", snap.demo)
        .insert("autoStart", snap.autoStart)
        .insert("trayOnClose", snap.trayOnClose)
        .insert("defaultMode", enumName(snap.defaultMode))
        .insert("onboarded", snap.onboarded)
        .insert("savedAt", snap.savedAt.toIso());
    // An indent of 1 gives the one space per level that layout() expects.
    const QByteArray expected = writeJson(doc, 1);

    QCOMPARE(datafile::encode(snap), expected);
    QByteArray pieces;
    // The callback form hands over the document in pieces. Joined together, they must equal the
    // single-buffer result.
    datafile::encode(snap, [&pieces](QByteArrayView b) { pieces.append(b); });
    QCOMPARE(pieces, expected);
  }

  // Reading the large arrays in slices gives exactly the plain reading: the same records and
  // settings, or the same failure at the same step with the same reason. Every file the other
  // tests boot or restore from is checked the same way as it is written (writeBooksFile).
  void slicedReadingMatchesPlain_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<bool>("engaged"); // whether the sliced reading takes the document

    Store filled;
    fill(filled);
    // The personal tasks are copied from the company list so that this book's personal tasks are
    // not empty either.
    filled.personalTasks = filled.tasks;
    const QByteArray written = datafile::encode(filled, DateTime::of(2026, 3, 5));
    QTest::newRow("written book") << written << true;
    QTest::newRow("written layout") << readAll(QJ_TEST_DATA "/datafile_layout.json") << true;
    // The same book with CRLF line ends must still be taken by the sliced reading.
    QTest::newRow("written book, Windows line ends")
        << QByteArray(written).replace("\n", "\r\n") << true;
    // Lines of the written layout inside a record: cut there, the slices do not parse.
    const qsizetype word = written.indexOf("\"word\": ");
    QVERIFY(word > 0);
    QTest::newRow("lines that mislead")
        << QByteArray(written).insert(word, "\"x\": [\n   {\n   },\n   {\n   }\n  ],\n    ")
        << false;
    Store demo;
    demo.loadDemo();
    demo.loadPersonalDemo();
    demo.saveTimer.stop();
    QTest::newRow("demo book") << datafile::encode(demo, DateTime::of(2026, 3, 5)) << true;
    QTest::newRow("many vouchers") << withVouchers(vouchersJson(30)) << true;
    QTest::newRow("tricky strings")
        << withVouchers("[" + voucherJson(1, "posted", "]}, {\\\"x\\\": [") + "," +
                        voucherJson(2, "posted", "\\\\") + "," +
                        voucherJson(3, "posted", "\\u005d\\u0022,\\n") + "]")
        << true;
    // Removing every ": " and ", " gives a document with no optional spaces.
    QTest::newRow("compact") << withVouchers("[" + voucherJson(1) + "," + voucherJson(2) + "]")
                                    .replace(": ", ":")
                                    .replace(", ", ",")
                             << true;
    // The vouchers array holds only whitespace, including a newline and a tab.
    QTest::newRow("empty arrays") << withVouchers("[ \n\t]") << true;
    // An unknown key holding nested arrays and objects comes before id, and both readers must skip
    // it the same way.
    QTest::newRow("unknown nested keys")
        << withVouchers(
               "[" + voucherJson(1).replace("{\"id\"", "{\"x\": [[{}], {\"y\": []}], \"id\"") + "]")
        << true;
    // The company keys sit at the top level, as in the older layout, with companyBook null. The
    // sliced reading still takes this document.
    QTest::newRow("older layout")
        << QByteArray("{\"company\": {\"name\": \"老公司\", \"startDate\": \"2025-01-01\"}, "
                      "\"accounts\": [], \"vouchers\": ") +
               vouchersJson(3) + ", \"invoices\": [], \"companyBook\": null}"
        << true;
    // The sliced reading takes the document even when vouchers is not an array, and must then
    // report exactly what the plain reading reports.
    QTest::newRow("vouchers of another type") << withVouchers("{\"a\": 1}") << true;
    QTest::newRow("vouchers null") << withVouchers("null") << true;
    // chopped(1) drops the final brace, so dark and session are added as top-level keys after the
    // books.
    QTest::newRow("session and flags after")
        << withVouchers(vouchersJson(2)).chopped(1) + ", \"dark\": true, \"session\": null}"
        << true;

    // 2^53 + 1 and the smallest 64-bit integer must keep their exact values, which a reading
    // through double would lose.
    QTest::newRow("integers beyond 2^53")
        << withVouchers("[" +
                        voucherJson(1)
                            .replace("\"debit\": 100", "\"debit\": 9007199254740993")
                            .replace("\"credit\": 0", "\"credit\": -9223372036854775808") +
                        "]")
        << true;
    QTest::newRow("fractions and exponents")
        << withVouchers("[" +
                        voucherJson(1)
                            .replace("\"debit\": 100", "\"debit\": 5.9")
                            .replace("\"credit\": 0", "\"credit\": -1e3") +
                        "]")
        << true;
    // A negative zero reads as 0 either way: the plain reader keeps a whole number as an
    // integer, which has no sign of zero.
    for (const QByteArray& zero : {QByteArray("-0.0"), QByteArray("-0e-5"), QByteArray("-0E+2")}) {
      // The rate of both invoices is replaced, since QByteArray::replace changes every occurrence.
      QTest::newRow(("invoice rate " + zero).constData())
          << withVouchers(vouchersJson(2)).replace("\"rate\": 0.13", "\"rate\": " + zero) << true;
    }
    // The first id and no have the wrong types. A reader that checked each value as it arrived,
    // rather than the last one, would fail here.
    QTest::newRow("a key twice in a record, the last counts")
        << withVouchers("[" +
                        voucherJson(1).replace("{\"id\": \"v1\"",
                                               "{\"id\": 5, \"no\": \"x\", \"id\": \"v1\"") +
                        "]")
        << true;
    QTest::newRow("escapes and astral characters")
        << withVouchers("[" + voucherJson(1, "posted", "\\u4e2d\\ud83d\\ude00\xf0\x9f\x98\x80") +
                        "]")
        << true;
    // A raw tab inside a string is not valid JSON, so the sliced reading declines the document.
    QTest::newRow("raw control character")
        << withVouchers("[" + voucherJson(1, "posted", "a\tb") + "]") << false;
    QTest::newRow("lone surrogate escape")
        << withVouchers("[" + voucherJson(1, "posted", "\\ud800") + "]") << false;
    // 2^64 does not fit in 64 bits.
    QTest::newRow("integer beyond 64 bits")
        << withVouchers(
               "[" + voucherJson(1).replace("\"debit\": 100", "\"debit\": 18446744073709551616") +
               "]")
        << false;
    // 1e400 overflows a double.
    QTest::newRow("number beyond a double")
        << withVouchers("[" + voucherJson(1).replace("{\"id\"", "{\"x\": 1e400, \"id\"") + "]")
        << false;
    // Too small for a double: the plain reader refuses it, the fast one must not read a 0.
    QTest::newRow("number below a double")
        << withVouchers("[" + voucherJson(1).replace("\"debit\": 100", "\"debit\": 1e-400") + "]")
        << false;
    // Minus zero point, then 400 zeros, then a 1 gives a magnitude near 1e-401, below the smallest
    // subnormal double.
    QTest::newRow("number below a double, without exponent")
        << withVouchers("[" +
                        voucherJson(1).replace("\"credit\": 0",
                                               "\"credit\": -0." + QByteArray(400, '0') + "1") +
                        "]")
        << false;
    // 0e-400 and -0.0e5 are exactly zero, and 1e-323 and 1e-310 are subnormals that a double can
    // hold, so this document is accepted. The quoted "1e-400" is only a string.
    QTest::newRow("zeros and the smallest doubles")
        << withVouchers("[" +
                        voucherJson(1)
                            .replace("\"debit\": 100", "\"debit\": 0.0")
                            .replace("{\"id\"",
                                     "{\"x\": [0e-400, -0.0e5, 1e-323, 1e-310, \"1e-400\"], "
                                     "\"id\"") +
                        "]")
        << true;
    // The broken voucher sits at index 0, 6 or 11 of 12, so both readers must report the same
    // failing element wherever it falls.
    QTest::newRow("broken voucher first") << withVouchers(vouchersJson(12, 0)) << false;
    QTest::newRow("broken voucher middle") << withVouchers(vouchersJson(12, 6)) << false;
    QTest::newRow("broken voucher last") << withVouchers(vouchersJson(12, 11)) << false;
    // Every invoice loses its total, which a valid invoice needs.
    QTest::newRow("broken invoice")
        << withVouchers(vouchersJson(3)).replace("\"total\": 11300, ", "") << false;
    // The entry amounts become strings, which the reader refuses.
    QTest::newRow("broken entry")
        << withVouchers(vouchersJson(3)).replace("\"amount\": 5", "\"amount\": \"5\"") << false;
    QTest::newRow("element not an object") << withVouchers("[" + voucherJson(1) + ", 7]") << false;
    QTest::newRow("trailing comma") << withVouchers("[" + voucherJson(1) + ", ]") << false;
    QTest::newRow("leading comma") << withVouchers("[, " + voucherJson(1) + "]") << false;
    QTest::newRow("double comma") << withVouchers("[" + voucherJson(1) + ",, " + voucherJson(2) +
                                                  "]")
                                  << false;
    QTest::newRow("missing comma")
        << withVouchers("[" + voucherJson(1) + " " + voucherJson(2) + "]") << false;
    QTest::newRow("mismatched bracket") << withVouchers("[" + voucherJson(1) + "}") << false;
    QTest::newRow("unterminated string")
        << withVouchers("[" + voucherJson(1, "posted\\\"") + "]") << false;
    QTest::newRow("bad unicode escape")
        << withVouchers("[" + voucherJson(1, "posted", "\\u12\\\"") + "]") << false;
    QTest::newRow("invalid UTF-8")
        << withVouchers("[" + voucherJson(1, "posted", "\xff") + "]") << false;
    QTest::newRow("garbage after") << withVouchers(vouchersJson(3)) + " x" << false;
    // more puts a second vouchers key inside companyBook after the first one.
    QTest::newRow("duplicate vouchers, the last counts")
        << withVouchers(vouchersJson(2), ", \"vouchers\": " + vouchersJson(5)) << false;
    QTest::newRow("duplicate vouchers, the last broken")
        << withVouchers(vouchersJson(2), ", \"vouchers\": " + vouchersJson(5, 3)) << false;
    // A second companyBook key appears at top level after the first.
    QTest::newRow("duplicate book")
        << withVouchers(vouchersJson(2)).chopped(1) + ", \"companyBook\": {\"company\": null}}"
        << false;
    // The escaped key decodes to "vouchers", so it repeats that key even though its bytes differ.
    QTest::newRow("escaped key") << withVouchers(vouchersJson(2),
                                                 ", \"vouch\\u0065rs\": " + vouchersJson(4))
                                 << false;
    // 100 nested arrays inside an unknown key.
    QTest::newRow("deep nesting")
        << withVouchers("[" +
                        voucherJson(1).replace("{\"id\"", "{\"x\": " + QByteArray(100, '[') +
                                                              QByteArray(100, ']') + ", \"id\"") +
                        "]")
        << false;
    // 1030 levels of nesting, which the row name says is beyond the parser's limit.
    QTest::newRow("too deep for the parser")
        << withVouchers("[" +
                        voucherJson(1).replace("{\"id\"", "{\"x\": " + QByteArray(1030, '[') +
                                                              QByteArray(1030, ']') + ", \"id\"") +
                        "]")
        << false;
    QTest::newRow("not JSON") << QByteArray("{\"companyBook\": ") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("array") << QByteArray("[]") << false;
  }
  void slicedReadingMatchesPlain() {
    QFETCH(QByteArray, doc);
    QFETCH(bool, engaged);
    // The plain reading is dumped once per choice of parts. Every combination of three slice sizes
    // (1, 300 and 1 << 20) and one or three threads must then give the same dump.
    for (const auto parts : {datafile::ReadParts::everything, datafile::ReadParts::books}) {
      const QByteArray plain = testing::dumpRead(datafile::readBooksPlainly(doc, parts));
      for (const qsizetype slice : {qsizetype(1), qsizetype(300), qsizetype(1) << 20}) {
        for (const int threads : {1, 3}) {
          if (parts == datafile::ReadParts::everything) {
            // readAhead is checked only when everything is read, and it must take the document
            // exactly in the rows marked engaged.
            QCOMPARE(datafile::readAhead(doc, threads, slice).has_value(), engaged);
          }
          QCOMPARE(testing::dumpRead(datafile::readBooks(doc, parts, threads, slice)), plain);
        }
      }
    }
  }

  // The fast reading shares repeated texts; each still reads as itself, also when two take the
  // same slot, and one too long to keep.
  void sharedTexts() {
    json::SimdStrings strings;
    // The empty text and the 200-character text are the edge cases. The 20000 texts of the form
    // "t" plus a multiple of 7919 are enough to make two texts compete for the same slot.
    std::vector<std::string> texts{"会计科目", "", std::string(200, 'x')};
    for (int i = 0; i < 20000; ++i) {
      texts.push_back(QByteArray("t").append(QByteArray::number(i * 7919)).toStdString());
    }
    // The second round reads texts the first round already stored, so a stale slot would show up
    // as a wrong text.
    for (int round = 0; round < 2; ++round) {
      for (const std::string& t : texts) {
        QCOMPARE(strings.get(t), QString::fromStdString(t));
      }
    }
    // Two reads of the same short text return strings that share their data.
    QVERIFY(strings.get("记").isSharedWith(strings.get("记")));
  }

  // A large book goes through the sliced reading: it comes back whole, and one broken record
  // in a late slice fails boot and restore just as the plain reading does.
  void largeBookInSlices() {
    Store s;
    // Booting first creates the data folder and sets the file path that write() uses.
    s.boot();
    fillLarge(s, 4000);
    QVERIFY(s.write().result().ok());
    const QByteArray bytes = readAll(dataFile());
    // 8 × 256 KiB is 2,097,152 bytes, so the file is large enough to spread over many slices.
    QVERIFY(bytes.size() > 8 * 256 * 1024);
    QVERIFY(datafile::readAhead(bytes).has_value());
    QVERIFY(readersAgree(bytes));

    Store r;
    r.boot();
    QVERIFY(corruptCopies(dataDir()).isEmpty());
    QCOMPARE(r.company, s.company);
    QVERIFY(sameRecords(r, s));
    QCOMPARE(r.opening, s.opening);
    QCOMPARE(r.person, s.person);
    QCOMPARE(r.session, s.session);
    QVERIFY(r.dark && r.trayOnClose && r.onboarded);

    // One voucher near the end with a status that does not exist.
    QByteArray broken = bytes;
    // Searching backwards from the invoices key finds the status of the last voucher.
    const qsizetype at =
        broken.lastIndexOf("\"status\": \"posted\"", broken.indexOf("\"invoices\""));
    QVERIFY(at > bytes.size() / 2);
    // The 18-byte text is replaced by 16 bytes plus two spaces, so every offset after it stays
    // where it was.
    broken.replace(at, 18, "\"status\": \"lost\"  ");
    QVERIFY(!datafile::readAhead(broken).has_value());
    QVERIFY(readersAgree(broken));
    // The plain reading of the company book supplies the failure reason that restore must repeat
    // word for word.
    const datafile::CompanyBookRead cb = datafile::readCompanyBook(*datafile::parseTop(broken));
    QVERIFY(cb.failure);
    const QString plainError = cb.failure->reason;
    QVERIFY(plainError.startsWith("vouchers["));

    const QString file = tmp_.filePath("large-broken.json");
    QVERIFY(writeBooksFile(file, broken));
    const FileOutcome restored = waitFor(s.restore(file));
    QCOMPARE(restored.reason(), QStringLiteral("恢复失败：") + plainError);
    // The failed restore leaves the store as it was: 4001 vouchers, fill's voucher plus 4000
    // copies.
    QCOMPARE(s.vouchers.size(), 4001);

    putFile(broken);
    // The fixed clock makes the name of the copy set aside predictable: milliseconds since the
    // epoch.
    Clock::setFixed(DateTime::of(2026, 3, 5, 14, 30));
    Store b;
    b.boot();
    QCOMPARE(
        corruptCopies(dataDir()),
        QStringList{QStringLiteral("data.corrupt.%1.json").arg(Clock::nowEpochMicros() / 1000)});
    // The company and accounts come before the vouchers in the file, so they were already read
    // when the broken voucher failed. Everything after that point, and the personal book and
    // settings, keep their defaults.
    QCOMPARE(b.company, s.company); // read before the failure
    QVERIFY(sameRecords(b.accounts, s.accounts));
    QVERIFY(b.vouchers.isEmpty() && b.invoices.isEmpty() && b.entries.isEmpty());
    QCOMPARE(b.person, PersonalProfile{});
    QVERIFY(!b.session && !b.dark && !b.onboarded);
  }

  // Writing and booting gives back every field.
  void roundTrip() {
    Store s;
    s.boot();
    fill(s);
    s.defaultMode = BookMode::company;
    // write() returns a future, and result() blocks until the file has been written and renamed
    // into place.
    const FileOutcome out = s.write().result();
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(out.path, dataFile());
    // After a successful write, no temporary file is left beside the data file.
    QVERIFY(!QFile::exists(dataFile() + ".tmp"));

    Store r;
    r.boot();
    QCOMPARE(r.company, s.company);
    QCOMPARE(r.accounts.size(), 2);
    QCOMPARE(*r.accounts[1], *s.accounts[1]);
    QCOMPARE(*r.vouchers[0], *s.vouchers[0]);
    QCOMPARE(*r.invoices[0], *s.invoices[0]);
    QCOMPARE(*r.employees[0], *s.employees[0]);
    QCOMPARE(*r.tasks[0], *s.tasks[0]);
    QCOMPARE(r.opening, s.opening);
    QCOMPARE(r.person, s.person);
    QCOMPARE(*r.entries[0], *s.entries[0]);
    QCOMPARE(r.session, s.session); // cookie opened again
    QVERIFY(r.dark && r.trayOnClose && r.onboarded && !r.demo && !r.autoStart);
    QCOMPARE(r.mode, BookMode::company);
    QVERIFY(corruptCopies(dataDir()).isEmpty());
  }

  // A write copies only the records that changed since the last one; whatever way a record
  // changed, the next write carries it.
  void laterWritesCarryEveryEdit_data() {
    QTest::addColumn<int>("change");
    const char* rows[] = {"voucher line edited in place",
                          "voucher posted in place",
                          "voucher moved in place",
                          "voucher word set to a literal",
                          "invoice rate edited in place",
                          "entry note appended to",
                          "account renamed in place",
                          "task filed in place",
                          "employee paid more",
                          "voucher inserted",
                          "voucher removed",
                          "voucher replaced by a copy",
                          "entries emptied"};
    for (int i = 0; i < int(std::size(rows)); ++i) {
      QTest::newRow(rows[i]) << i;
    }
  }
  void laterWritesCarryEveryEdit() {
    QFETCH(int, change);
    Store s;
    s.boot();
    // The case numbers follow the order of the rows in laterWritesCarryEveryEdit_data.
    fillLarge(s, 5000); // many chunks of copies, compared on several threads
    QVERIFY(s.write().result().ok());
    // Reading through a const view lets records be changed through their pointers without touching
    // the list itself, so in the first nine cases only a record differs from the last write.
    const auto& v = std::as_const(s.vouchers);
    switch (change) {
    case 0:
      v[1500]->lines[1].summary = QStringLiteral("改过");
      break;
    case 1:
      v[700]->status = VoucherStatus::draft;
      break;
    case 2:
      v[3]->date = DateTime::of(2027, 2, 3);
      break;
    case 3:
      v[4999]->word = QStringLiteral("收");
      break;
    case 4:
      std::as_const(s.invoices)[12]->rate = 0.06;
      break;
    case 5:
      std::as_const(s.entries)[150]->note.append(QStringLiteral("!"));
      break;
    case 6:
      std::as_const(s.accounts)[0]->name = QStringLiteral("现金");
      break;
    case 7:
      std::as_const(s.tasks)[40]->status = TaskStatus::accepted;
      break;
    case 8:
      std::as_const(s.employees)[0]->salary += 1;
      break;
    case 9: {
      auto added = std::make_shared<Voucher>(*v[10]);
      added->id = QStringLiteral("added");
      s.vouchers.insert(1000, added);
      break;
    }
    case 10:
      s.vouchers.removeAt(1234);
      break;
    case 11: {
      // A new object with a different number takes the old one's slot, so the list changes at
      // index 600 even though every other record stays the same.
      auto copy = std::make_shared<Voucher>(*v[600]);
      copy->no = 99999;
      s.vouchers[600] = copy;
      break;
    }
    case 12:
      s.entries.clear();
      break;
    }
    QVERIFY(s.write().result().ok());

    Store r;
    r.boot();
    // A fresh store reads the file from disk, so every record must match what is in memory.
    QVERIFY(sameRecords(r, s));
  }

  // The save timer's writes compare only the records named since the last write; after many
  // random changes, each made by one of the ways the books change and saved by the write that
  // way calls for, the file holds the books exactly.
  void namedWritesCarryEveryChange_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 3; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
  }
  void namedWritesCarryEveryChange() {
    QFETCH(quint32, seed);
    // A plain AppStore has no fake protector, so its session is not written in the clear.
    AppStore s;
    s.boot();
    fillLarge(s, 3000);
    QVERIFY(s.write().result().ok());
    // A fixed seed makes each row's thirty steps repeat exactly from run to run.
    QRandomGenerator rng(seed);
    const auto pick = [&](const auto& list) {
      return std::as_const(list)[rng.bounded(int(list.size()))];
    };
    for (int step = 0; step < 30; ++step) {
      const auto v = pick(s.vouchers);
      bool named = true; // else only write() carries it
      // rng.bounded(11) gives 0 to 10. Cases 0 to 9 each make one kind of change, and 10 falls to
      // default, which makes a voucher from an invoice.
      switch (rng.bounded(11)) {
      case 0:
        v->lines[0].summary = QStringLiteral("改 %1").arg(step);
        s.noteEdited(*v);
        break;
      case 1:
        // Month 1 to 12 and day 1 to 28, so every date exists.
        v->date = DateTime::of(2026, 1 + rng.bounded(12), 1 + rng.bounded(28));
        (void)s.saveVoucher(v, rng.bounded(2) == 0);
        break;
      case 2: {
        const auto in = pick(s.invoices);
        in->memo = QStringLiteral("备注 %1").arg(step);
        if (rng.bounded(2) == 0) {
          s.noteEdited(*in);
        } else {
          s.updateInvoice(in);
        }
        break;
      }
      case 3: {
        const auto e = pick(s.entries);
        e->amount += 1;
        if (rng.bounded(2) == 0) {
          s.noteEdited(*e);
        } else {
          s.updateEntry(e);
        }
        break;
      }
      case 4:
        v->word = QStringLiteral("转");
        s._touch();
        break;
      case 5:
        v->no += 1000;
        emit s.changed();
        break;
      case 6:
        v->status = VoucherStatus::draft;
        named = false;
        break;
      case 7:
        s.vouchers.removeAt(rng.bounded(int(s.vouchers.size())));
        // If the voucher that was removed is the one picked, this copy brings it back at another
        // place. Either way, one record leaves and one arrives.
        s.vouchers.insert(rng.bounded(int(s.vouchers.size())), std::make_shared<Voucher>(*v));
        break;
      case 8:
        s.company.shortName = QStringLiteral("简称 %1").arg(step);
        s.noteEdited(s.company);
        break;
      case 9:
        pick(s.tasks)->amount += 1;
        s.noteEdited(s.tasks);
        break;
      default:
        (void)s.voucherFromInvoice(*pick(s.invoices));
        break;
      }
      // The timer is stopped so that a delayed write cannot run after this step's write, in the
      // middle of the comparison.
      s.saveTimer.stop();
      // Two thirds of named changes are saved by writeChanges(). The rest, and every unnamed
      // change, go through the full write().
      const bool timed = named && rng.bounded(3) != 0;
      QVERIFY((timed ? s.writeChanges() : s.write()).result().ok());
      AppStore r;
      r.boot();
      QVERIFY2(sameRecords(r, s), qPrintable(QStringLiteral("step %1").arg(step)));
      QCOMPARE(r.company, s.company);
    }
  }

  // Each way a screen writes the file: the change made through the store operation that
  // screen uses, then the write it starts. The writes compare only what was named, so the file
  // read back holds the change only when the operation named it.
  void screenWritesCarryTheirChange_data() {
    QTest::addColumn<int>("way");
    const char* rows[] = {"save button, voucher saved from the editor",
                          "save button, company edited in place and named",
                          "save button, voucher edited in place, named nothing",
                          "close, entry saved from the editor",
                          "close, last invoice deleted and a new one put in its place",
                          "close, entry removed and a new one added",
                          "settings switch, tray",
                          "settings switch, autostart",
                          "account sign-out",
                          "personal filing mark",
                          "personal settings profile",
                          "updater hand-over, invoice saved from the editor",
                          "backup, voucher from an invoice"};
    for (int i = 0; i < int(std::size(rows)); ++i) {
      QTest::newRow(rows[i]) << i;
    }
  }
  void screenWritesCarryTheirChange() {
    QFETCH(int, way);
    Store s;
    s.boot();
    fillLarge(s, 3000);
    // A record the test places itself, so that the record put in its place after it is gone
    // lies at the very same address (the heap would only mostly do so).
    alignas(Invoice) static unsigned char room[sizeof(Invoice)];
    const auto inRoom = [](const Invoice& of) {
      return std::shared_ptr<Invoice>(new (room) Invoice(of), [](Invoice* p) { p->~Invoice(); });
    };
    // Case 4 needs the record in the buffer to be the last invoice before the first write.
    if (way == 4) {
      auto first = inRoom(*s.invoices[0]);
      first->id = QStringLiteral("in-room");
      s.invoices.append(first);
    }
    QVERIFY(s.write().result().ok());
    const auto& v = std::as_const(s.vouchers);
    QFuture<FileOutcome> written;
    const auto screenWrite = [&] {
      // Stopping the timer first means the write under test is the only one that runs.
      s.saveTimer.stop(); // the screen writes before the delayed write would
      written = s.writeChanges();
    };
    switch (way) {
    case 0: {
      auto copy = std::make_shared<Voucher>(*v[1700]);
      copy->lines[0].summary = QStringLiteral("编辑器里改过");
      // The copy goes into the store through saveVoucher, which must return a false value here.
      QVERIFY(!s.saveVoucher(copy, true));
      screenWrite();
      break;
    }
    case 1:
      s.company.shortName = QStringLiteral("新简称");
      s.noteEdited(s.company);
      screenWrite();
      break;
    case 2:
      v[2200]->lines[1].summary = QStringLiteral("无名之改");
      // No record is named here; the change was made in place before the call.
      s.noteEdited();
      screenWrite();
      break;
    case 3: {
      const auto e = std::as_const(s.entries)[120];
      e->note = QStringLiteral("关闭前改过");
      s.updateEntry(e);
      // Open edits are committed before the write, as the close path does.
      s.commitOpenEdits();
      screenWrite();
      break;
    }
    case 4: {
      Invoice next = *s.invoices.constLast();
      const qsizetype before = s.invoices.size();
      s.deleteInvoice(QStringLiteral("in-room"));
      QCOMPARE(s.invoices.size(), before - 1);
      next.id = QStringLiteral("in-room-2");
      next.party = QStringLiteral("新的一方");
      s.addInvoice(inRoom(next));
      // The replacement built in the same buffer sits at the same address as the deleted record. A
      // write that matched records by address alone would see an old record with new content.
      QCOMPARE(static_cast<void*>(s.invoices.constLast().get()), static_cast<void*>(room));
      s.commitOpenEdits();
      screenWrite();
      break;
    }
    case 5: {
      const auto old = std::as_const(s.entries)[0];
      PersonalEntry e = *old;
      s.removeEntry(old->id);
      (void)s.addEntry(e.amount + 7, QStringLiteral("新类别"), e.date, e.income, e.kind, e.note);
      s.commitOpenEdits();
      screenWrite();
      break;
    }
    case 6:
      s.setTrayOnClose(!s.trayOnClose);
      screenWrite();
      break;
    case 7:
      s.setAutoStart(!s.autoStart);
      screenWrite();
      break;
    case 8:
      s.setSession(std::nullopt);
      screenWrite();
      break;
    case 9:
      // Marking the task starts its own write, and the test waits on that write's future.
      written = s.markPersonalTask(std::as_const(s.personalTasks)[5], TaskStatus::accepted,
                                   DateTime::of(2026, 4, 2, 10));
      break;
    case 10: {
      PersonalProfile p = s.person;
      p.city = QStringLiteral("株洲");
      s.setPerson(p);
      screenWrite();
      break;
    }
    case 11: {
      s.commitOpenEdits();
      auto copy = std::make_shared<Invoice>(*s.invoices[300]);
      copy->memo = QStringLiteral("升级前改过");
      s.updateInvoice(copy);
      screenWrite();
      break;
    }
    case 12: {
      auto in = std::as_const(s.invoices)[450];
      // The invoice's link to a voucher is cleared so that a voucher can be made from it.
      in->voucherId.reset();
      QVERIFY(s.voucherFromInvoice(*in));
      s.saveTimer.stop();
      // A backup writes the data file too, so its future also covers the write that is waited on
      // below.
      written = s.backup();
      break;
    }
    }
    const FileOutcome out = waitFor(written);
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    if (way == 12) {
      // What a restore of that backup would bring back.
      QCOMPARE(readAll(out.path), readAll(dataFile()));
    }
    Store r;
    r.boot();
    QVERIFY(sameRecords(r, s));
    QCOMPARE(r.company, s.company);
    QCOMPARE(r.person, s.person);
    QCOMPARE(r.session, s.session);
    QCOMPARE(r.trayOnClose, s.trayOnClose);
    QCOMPARE(r.autoStart, s.autoStart);
  }

  void bootWithoutFile() {
    Store s;
    // The spy is set up before boot, so the single change signal from boot is counted.
    QSignalSpy changed(&s, &AppStore::changed);
    s.boot();
    QVERIFY(QFileInfo(dataDir()).isDir());
    // The mask covers the read, write and execute bits of group and others, so the comparison
    // requires none of them to be set.
    QCOMPARE(QFileInfo(dataDir()).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(s.dataFile, std::optional<QString>(dataFile()));
    // With no file, the books start from the default chart of 57 accounts.
    QCOMPARE(s.accounts.size(), 57);
    QVERIFY(s.vouchers.isEmpty() && !s.onboarded);
    QCOMPARE(s.mode, BookMode::personal);
    QCOMPARE(changed.count(), 1);
    // Boot without a file writes nothing, even after the event loop has had 50 ms to run.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(dataFile()));
  }

  // What a kill during a write left is gone once the next start has booted; the finished copy
  // of an unreadable file and other files stay.
  void bootRemovesLeftovers() {
    Store seed;
    seed.boot();
    fill(seed);
    QVERIFY(seed.write().result().ok());
    const QByteArray books = readAll(dataFile());
    // Half a document left as data.json.tmp stands for a write killed before its rename.
    QVERIFY(writeAll(dataFile() + ".tmp", books.left(books.size() / 2)));
    QVERIFY(writeAll(QDir(dataDir()).filePath("data.corrupt.1767225600000.json.tmp"), "half"));
    QVERIFY(writeAll(QDir(dataDir()).filePath("data.corrupt.1767225600001.json.tmp"), "half"));
    QVERIFY(writeAll(QDir(dataDir()).filePath("data.corrupt.1767225600000.json"), "kept"));
    // The name has no number where the epoch milliseconds belong, so it does not have the form of
    // a leftover and must be kept.
    QVERIFY(writeAll(QDir(dataDir()).filePath("data.corrupt.x.json.tmp"), "not ours"));
    Store s;
    s.boot();
    QVERIFY(sameRecords(s, seed));
    // entryList sorts by name, so the expected list is written in name order.
    QCOMPARE(
        QDir(dataDir()).entryList(QDir::Files),
        (QStringList{"data.corrupt.1767225600000.json", "data.corrupt.x.json.tmp", "data.json"}));
  }

  // A backup killed while it copied leaves its temporary file in the backups folder: the next
  // start removes it, and nothing else there.
  void bootRemovesHalfBackups_data() {
    QTest::addColumn<QString>("name"); // in the backups folder
    QTest::addColumn<bool>("folder");  // a folder of that name rather than a file
    QTest::addColumn<bool>("removed");
    QTest::newRow("half backup") << "data-2026-03-05T14-30-12.json.tmp" << false << true;
    QTest::newRow("another half backup") << "data-2025-12-31T23-59-59.json.tmp" << false << true;
    QTest::newRow("finished backup") << "data-2026-03-05T14-30-12.json" << false << false;
    QTest::newRow("not a backup's") << "data-notes.json.tmp" << false << false;
    QTest::newRow("other file") << "notes.json.tmp" << false << false;
    QTest::newRow("in a subfolder") << "old/data-2026-03-05T14-30-12.json.tmp" << false << false;
    QTest::newRow("folder of that name") << "data-2026-03-05T14-30-12.json.tmp" << true << false;
  }
  void bootRemovesHalfBackups() {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, removed);
    const QString path = QDir(QDir(dataDir()).filePath("backups")).filePath(name);
    // The parent folder is created first, including the old subfolder used by one row.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (folder) {
      QVERIFY(QDir().mkpath(path));
    } else {
      QVERIFY(writeAll(path, QByteArray(4096, 'x')));
    }
    Store s;
    s.boot();
    QCOMPARE(QFileInfo::exists(path), !removed);
  }

  // A folder made before, open to others, is closed to them when the program next starts; the
  // owner's own bits stay as the owner set them (a folder made read-only is not written).
  void existingFolderMadePrivate_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Group and other bits are cleared while the owner bits stay, so 0755 becomes 0700 and 0555
    // becomes 0500.
    QTest::newRow("open to all") << 0755 << 0700;
    QTest::newRow("group may write") << 0770 << 0700;
    QTest::newRow("read-only for all") << 0555 << 0500;
    QTest::newRow("private, read-only") << 0500 << 0500;
  }
  void existingFolderMadePrivate() {
    QFETCH(int, before);
    QFETCH(int, after);
    QVERIFY(QDir().mkpath(dataDir()));
    QVERIFY(::chmod(QFile::encodeName(dataDir()).constData(), mode_t(before)) == 0);
    Store s;
    s.boot();
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(dataDir()).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), after);
    if ((after & 0200) == 0 && ::geteuid() != 0) { // the superuser writes anywhere
      QVERIFY(!s.write().result().ok());
      QVERIFY(!QFileInfo::exists(dataFile()));
    }
    // The owner's full rights are given back so the temporary directory can be removed at the end
    // of the run.
    QVERIFY(::chmod(QFile::encodeName(dataDir()).constData(), 0700) == 0);
  }

  // A write that fails part-way leaves the data file as it was and no temporary file behind.
  void failedWriteLeavesNoTemporary_data() {
    QTest::addColumn<int>("how"); // 0 the disk fills up, 1 the rename is refused
    QTest::newRow("disk full") << 0;
    QTest::newRow("data file cannot be replaced") << 1;
  }
  void failedWriteLeavesNoTemporary() {
    QFETCH(int, how);
    Store s;
    s.boot();
    QByteArray before;
    if (how == 0) {
      QVERIFY(s.write().result().ok());
      before = readAll(dataFile());
    } else {
      // A folder in the data file's place, with something in it: rename(2) refuses it.
      QVERIFY(QDir().mkpath(QDir(dataFile()).filePath("keep")));
    }
    s.person.name = QStringLiteral("改动");
    FileOutcome out;
    if (how == 0) {
      // The size limit stands for a full disk for as long as the object lives. The boot's default
      // book then cannot be written in full.
      const test::FileSizeLimit limit(4096);
      QVERIFY(limit.ok());
      out = s.write().result();
    } else {
      // The folder in the data file's place is not empty, so the rename onto it fails.
      out = s.write().result();
    }
    QVERIFY(!out.ok());
    QVERIFY2(out.reason().startsWith(QStringLiteral("写入数据文件失败：")),
             qPrintable(out.reason()));
    // tempFilePath gives the name of the temporary file that the write used; it must be gone after
    // the failure.
    QVERIFY(!QFileInfo::exists(datafile::tempFilePath(dataFile())));
    if (how == 0) {
      QCOMPARE(readAll(dataFile()), before);
    } else {
      QVERIFY(QFileInfo(dataFile()).isDir());
    }
  }

  void olderLayout() {
    // Version 1 keeps the company keys at top level and has no personalBook.
    const QByteArray file =
        QByteArray(
            "{\"version\": 1, \"company\": {\"name\": \"老公司\", \"startDate\": \"2025-01-01\"},"
            " \"accounts\": [{\"code\": \"1001\", \"name\": \"现金\", \"cat\": \"asset\"}],"
            " \"vouchers\": [") +
        kVoucher +
        "], \"invoices\": [],"
        " \"tasks\": [], \"opening\": {\"1001\": 1234.9}}";
    putFile(file);
    Store s;
    s.boot();
    QCOMPARE(s.company.name, QStringLiteral("老公司"));
    QCOMPARE(s.accounts.size(), 1);
    QCOMPARE(s.vouchers.size(), 1);
    // The fractional balance 1234.9 is read as the integer 1234.
    QCOMPARE(s.opening.value("1001"), 1234);
    QCOMPARE(s.person, PersonalProfile{});
    QVERIFY(s.onboarded); // inferred from the voucher
    QVERIFY(corruptCopies(dataDir()).isEmpty());
    QVERIFY(s.bootNotices().isEmpty()); // nothing set aside, nothing to tell
  }

  void missingKeys_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("onboarded");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("accounts");
    // The bare document has an empty chart and no vouchers. The mode falls back to personal and
    // onboarded stays false.
    QTest::newRow("bare") << minimal() << false << int(BookMode::personal) << 57;
    QTest::newRow("entry-onboards")
        << minimal({},
                   ", \"personalBook\": {\"entries\": [{\"id\": \"e\", \"date\": \"2026-01-01\", "
                   "\"amount\": 5}]}")
        << true << int(BookMode::personal) << 57;
    QTest::newRow("onboarded-kept-false")
        << minimal(QByteArray(", \"vouchers\": [") + kVoucher + "]", ", \"onboarded\": false")
        << false << int(BookMode::personal) << 57;
    // The saved mode key is ignored, and defaultMode decides the mode at boot. An unknown value
    // such as "both" falls back to personal.
    QTest::newRow("mode-ignored") << minimal(
                                         {},
                                         ", \"mode\": \"company\", \"defaultMode\": \"personal\"")
                                  << false << int(BookMode::personal) << 57;
    QTest::newRow("default-company")
        << minimal({}, ", \"defaultMode\": \"company\"") << false << int(BookMode::company) << 57;
    QTest::newRow("default-unknown")
        << minimal({}, ", \"defaultMode\": \"both\"") << false << int(BookMode::personal) << 57;
  }
  void missingKeys() {
    QFETCH(QByteArray, file);
    QFETCH(bool, onboarded);
    QFETCH(int, mode);
    QFETCH(int, accounts);
    putFile(file);
    Store s;
    s.boot();
    QVERIFY(corruptCopies(dataDir()).isEmpty());
    QCOMPARE(s.company.name, QStringLiteral("测试公司"));
    QCOMPARE(s.onboarded, onboarded);
    QCOMPARE(int(s.mode), mode);
    QCOMPARE(s.accounts.size(), accounts); // an empty chart becomes the default one
    QCOMPARE(s.person.name, QStringLiteral("陈思源"));
    QVERIFY(!s.session && !s.dark && !s.demo);
  }

  // Unreadable files: copied aside; what was read before the failure stays.
  void failurePath_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("accounts");
    // A document that cannot be read at all leaves the default company name, while a later failure
    // keeps the company that was read before it.
    QTest::newRow("not-json") << QByteArray("{\"companyBook\": ") << "远帆信息科技有限公司" << 57;
    QTest::newRow("array") << QByteArray("[]") << "远帆信息科技有限公司" << 57;
    // The accounts array given after the empty one replaces it and holds one account. It is read
    // before the broken voucher, so one account remains.
    QTest::newRow("bad-status")
        << minimal(", \"vouchers\": [{\"id\": \"v\", \"date\": \"2026-01-01\", \"no\": 1, "
                   "\"lines\": [], \"status\": \"lost\"}], \"accounts\": [{\"code\": \"1\", "
                   "\"name\": \"a\", \"cat\": \"asset\"}]")
        << "测试公司" << 1;
    QTest::newRow("session-without-at")
        << minimal({}, ", \"session\": {\"username\": \"u\"}") << "测试公司" << 57;
    QTest::newRow("flag-of-other-type") << minimal({}, ", \"dark\": 1") << "测试公司" << 57;
  }
  void failurePath() {
    QFETCH(QByteArray, file);
    QFETCH(QString, company);
    QFETCH(int, accounts);
    putFile(file);
    // The fixed clock makes the copy's name predictable in milliseconds, e.g.
    // data.corrupt.<ms>.json.
    Clock::setFixed(DateTime::of(2026, 3, 5, 14, 30));
    Store s;
    s.boot();
    const QStringList copies = corruptCopies(dataDir());
    QCOMPARE(
        copies,
        QStringList{QStringLiteral("data.corrupt.%1.json").arg(Clock::nowEpochMicros() / 1000)});
    // The copy set aside is byte for byte the file as it was found.
    QCOMPARE(readAll(QDir(dataDir()).filePath(copies[0])), file);
    // The copy is kept private as well: it has no group or other bits.
    QCOMPARE(QFileInfo(QDir(dataDir()).filePath(copies[0])).permissions() & 0x0077,
             QFileDevice::Permissions());
    // The user is told, with the copy's place, that the books start empty.
    QCOMPARE(s.bootNotices().size(), 1);
    const BootNotice& told = s.bootNotices()[0];
    QCOMPARE(told.title, QStringLiteral("数据文件无法读取"));
    QVERIFY2(told.message.contains(QDir::toNativeSeparators(QDir(dataDir()).filePath(copies[0]))),
             qPrintable(told.message));
    QVERIFY(told.message.contains(QStringLiteral("账套从空白开始")));
    QVERIFY(!told.detail.isEmpty());
    QCOMPARE(s.company.name, company);
    QCOMPARE(s.accounts.size(), accounts);
    QVERIFY(s.vouchers.isEmpty() && s.invoices.isEmpty());
    QVERIFY(!s.onboarded);
    QCOMPARE(s.mode, BookMode::personal);
    // Once the copy is made, later writes are allowed to replace data.json.
    QVERIFY(!s.writesRefused());
    QVERIFY(s.write().result().ok()); // the copy is safe, so the file may be replaced
  }

  // When the unreadable file cannot even be copied aside, this run never replaces it.
  void refusesToOverwriteTheOnlyCopy() {
    putFile("not json");
    Clock::setFixed(DateTime::of(2026, 3, 5, 14, 30));
    // A folder at the exact path of the copy makes setting the copy aside fail.
    QVERIFY(QDir().mkpath(datafile::corruptCopyPath(dataDir(), Clock::nowEpochMicros() / 1000)));
    Store s;
    s.boot();
    QVERIFY(s.writesRefused());
    QCOMPARE(s.bootNotices().size(), 1);
    // The notice starts with the same reason that writesRefused() reports.
    QVERIFY(s.bootNotices()[0].message.startsWith(reasonOf(s.writesRefused())));
    QSignalSpy failed(&s, &AppStore::writeFailed);
    s.person.name = "改动";
    // _touch() starts the delayed write, which fails and emits writeFailed with the refusal
    // reason. The test waits up to two seconds for it.
    s._touch();
    QVERIFY(failed.wait(2000));
    QCOMPARE(failed.at(0).at(0).toString(), reasonOf(s.writesRefused()));
    QVERIFY(!s.write().result().ok());
    QVERIFY(!s.backup().result().ok());
    // The file keeps its original bytes after the refused write and backup.
    QCOMPARE(readAll(dataFile()), QByteArray("not json"));
  }

  // What stands as data.json but is no book to read (a pipe that no one writes to, a link to an
  // endless device, a file larger than any book) is not read: boot returns at once, the thing
  // stays as it was, and as no copy of it can be set aside this run writes nothing over it.
  void oddDataFileNotRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("larger than a book") << "large";
  }
  void oddDataFileNotRead() {
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(dataDir()));
    const QByteArray name = QFile::encodeName(dataFile());
    if (kind == "pipe") {
      // A pipe with no writer would block a reader forever, so boot must not open it for reading.
      QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "zero") {
      QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else {
      QFile big(dataFile());
      QVERIFY(big.open(QIODevice::WriteOnly));
      // The file is one byte past kMaxDataFileBytes, so boot rejects it on size alone.
      QVERIFY(big.resize(datafile::kMaxDataFileBytes + 1)); // sparse: nothing is written
    }
    Store s;
    s.boot();
    QVERIFY(s.writesRefused());
    QCOMPARE(s.bootNotices().size(), 1);
    QVERIFY(s.bootNotices()[0].message.contains(QDir::toNativeSeparators(dataFile())));
    QVERIFY(corruptCopies(dataDir()).isEmpty());
    QVERIFY(s.vouchers.isEmpty() && !s.onboarded);
    QCOMPARE(s.accounts.size(), 57);
    QVERIFY(!s.write().result().ok());
    const QFileInfo after(dataFile());
    // The link is still a link, the large file is still a file of the same size, and the pipe is
    // neither.
    QCOMPARE(after.isSymLink(), kind == "zero");
    QCOMPARE(after.isFile(), kind == "large");
    if (kind == "large") {
      QCOMPARE(after.size(), datafile::kMaxDataFileBytes + 1);
    }
  }

  void cookie() {
    // Sealed in the file, opened on reading.
    Store s;
    s.boot();
    s.session = OaSession{"u", "", "", "sid=1", DateTime::of(2026, 1, 1), ""};
    QVERIFY(s.write().result().ok());
    const QByteArray bytes = readAll(dataFile());
    QVERIFY(!bytes.contains("sid=1"));
    // On disk the cookie has the sealed form: the prefix, then the fake protector's T.
    QVERIFY(bytes.contains("\"cookie\": \"@qjdp1:T"));

    // A protection that fails keeps the login off the disk rather than store it without its
    // cookie; this run keeps it.
    CookieProtector failing = fakeProtector();
    // Only sealing fails here; opening still works.
    failing.protect = [](const QString&) { return std::optional<QString>(); };
    s.setCookieProtector(failing);
    QVERIFY(s.write().result().ok());
    // The whole session is written as null, while the store in memory keeps its cookie.
    QVERIFY(QJsonDocument::fromJson(readAll(dataFile())).object().value("session").isNull());
    QCOMPARE(s.session->cookie, QStringLiteral("sid=1"));

    // Without a protector nothing is stored, and a sealed cookie cannot be opened.
    s.setCookieProtector({});
    QVERIFY(s.write().result().ok());
    QVERIFY(readAll(dataFile()).contains("\"cookie\": \"\""));
    // Without a protector, a sealed cookie opens to nothing. The fake protector opens the same
    // text to the cookie written earlier.
    QVERIFY(!openCookie({}, "@qjdp1:Tc2lkPTE="));
    QCOMPARE(openCookie(fakeProtector(), "@qjdp1:Tc2lkPTE="), QStringLiteral("sid=1"));
    QVERIFY(!openCookie(fakeProtector(), "@qjdp1:another-users")); // cannot be turned back

    // A clear cookie of an older file is still accepted.
    const auto old = OaSession::fromJson(
        QJsonDocument::fromJson(
            "{\"username\": \"u\", \"cookie\": \"sid=2\", \"at\": \"2026-01-01\"}")
            .object());
    QVERIFY(old);
    QCOMPARE(old->cookie, QStringLiteral("sid=2"));
    // An empty cookie seals to an empty string.
    QCOMPARE(sealCookie(fakeProtector(), ""), QString());
  }

  // An older file's clear cookie is sealed on disk by boot itself; a sealed one is left alone.
  void clearCookieSealedAtBoot_data() {
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<bool>("written");
    QTest::newRow("clear") << QByteArray("sid=2") << true;
    QTest::newRow("sealed") << QByteArray("@qjdp1:Tc2lkPTI=") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void clearCookieSealedAtBoot() {
    QFETCH(QByteArray, cookie);
    QFETCH(bool, written);
    // The session is placed at top level, after the books.
    const QByteArray file = minimal({}, ", \"session\": {\"username\": \"u\", \"cookie\": \"" +
                                            cookie + "\", \"at\": \"2026-01-01\"}");
    putFile(file);
    Store s;
    s.boot();
    // Both the clear and the sealed row open to the same cookie in memory, and an empty cookie
    // stays empty.
    QCOMPARE(s.session->cookie, cookie.isEmpty() ? QString() : QStringLiteral("sid=2"));
    // A restore runs after every write queued before it: then the disk holds what boot wrote.
    QVERIFY(!waitFor(s.restore(tmp_.filePath("missing.json"))).ok());
    const QByteArray disk = readAll(dataFile());
    if (written) {
      QVERIFY(!disk.contains("sid=2"));
      QVERIFY(disk.contains("\"cookie\": \"@qjdp1:Tc2lkPTI=\""));
    } else {
      // Boot left a file whose cookie was already sealed, or empty, untouched down to the byte.
      QCOMPARE(disk, file);
    }
    Store again;
    again.boot();
    // A second boot reads whatever the first one left and gets the same cookie.
    QCOMPARE(again.session->cookie, s.session->cookie);
  }

  // A login whose sealed cookie does not open here (no protector, another user's file, a lost
  // key) is no login: the user signs in again, is told why, and the next write stores none.
  // The rest of the file is read as ever; a failure after the login still takes its path.
  void sealedCookieThatDoesNotOpen_data() {
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<bool>("protector");
    QTest::addColumn<QByteArray>("after"); // what follows the login in the file
    QTest::addColumn<int>("notices");
    QTest::newRow("no protector") << QByteArray("@qjdp1:Tc2lkPTE=") << false << QByteArray() << 1;
    QTest::newRow("another user's")
        << QByteArray("@qjdp1:another-users") << true << QByteArray() << 1;
    QTest::newRow("sealed, empty") << QByteArray("@qjdp1:") << true << QByteArray() << 1;
    QTest::newRow("a broken flag after it")
        << QByteArray("@qjdp1:another-users") << true << QByteArray(", \"dark\": 1") << 2;
  }
  void sealedCookieThatDoesNotOpen() {
    QFETCH(QByteArray, cookie);
    QFETCH(bool, protector);
    QFETCH(QByteArray, after);
    QFETCH(int, notices);
    putFile(minimal({}, ", \"session\": {\"username\": \"u\", \"cookie\": \"" + cookie +
                            "\", \"at\": \"2026-01-01\"}" + after));
    // A plain AppStore starts with no protector, and one is installed only when the row asks for
    // it.
    AppStore s;
    if (protector) {
      s.setCookieProtector(fakeProtector());
    }
    s.boot();
    QVERIFY(!s.session);
    QCOMPARE(s.company.name, QStringLiteral("测试公司"));
    // The login notice comes first. A flag of the wrong type after the login adds the notice for
    // an unreadable file.
    QCOMPARE(s.bootNotices().size(), notices);
    const BootNotice& told = s.bootNotices()[0];
    QCOMPARE(told.title, QStringLiteral("请重新登录"));
    QVERIFY(told.message.contains(QStringLiteral("已退出登录")));
    QVERIFY(!told.detail.isEmpty());
    QVERIFY(s.write().result().ok());
    QVERIFY(QJsonDocument::fromJson(readAll(dataFile())).object().value("session").isNull());
  }

  void restore() {
    Store s;
    s.boot();
    fill(s);
    const QString file = tmp_.filePath("restore.json");

    // A file with a broken invoice changes nothing and fails.
    QVERIFY(writeBooksFile(file, minimal(", \"invoices\": [{\"id\": \"i\"}]")));
    FileOutcome out = waitFor(s.restore(file));
    QVERIFY(!out.ok());
    QCOMPARE(s.company.name, QStringLiteral("远帆信息科技有限公司"));
    QCOMPARE(s.accounts.size(), 2);
    QCOMPARE(s.vouchers.size(), 1);
    QVERIFY(!waitFor(s.restore(tmp_.filePath("missing.json"))).ok());

    // Without a personal book the personal book stays; an empty chart is taken as read.
    s.saveTimer.stop();
    QSignalSpy changed(&s, &AppStore::changed);
    QVERIFY(writeBooksFile(file, minimal()));
    out = waitFor(s.restore(file));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(s.company.name, QStringLiteral("测试公司"));
    // An empty chart in a restored file stays empty, unlike at boot, where an empty chart becomes
    // the default one.
    QVERIFY(s.accounts.isEmpty());
    QVERIFY(s.vouchers.isEmpty() && s.invoices.isEmpty() && s.tasks.isEmpty() &&
            s.opening.isEmpty());
    QCOMPARE(s.entries.size(), 1);
    QCOMPARE(s.person.social, 80000);
    QVERIFY(s.session && s.dark); // login and settings stay
    // The restore emits changed exactly once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(s.saveTimer.isActive());

    // With one, it is replaced.
    QVERIFY(writeBooksFile(file, minimal({}, ", \"personalBook\": {}")));
    QVERIFY(waitFor(s.restore(file)).ok());
    QVERIFY(s.entries.isEmpty());
    QCOMPARE(s.person, PersonalProfile{});
  }

  // A restore makes the copies that writes keep, as boot does: the first write after it shares
  // every chunk, and still carries an edit made after the restore.
  void restoreMakesTheWritesCopies() {
    Store s;
    s.boot();
    fillLarge(s, 5000);
    QVERIFY(s.write().result().ok());
    const QString file = tmp_.filePath("restore-large.json");
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(file);
    QVERIFY(QFile::copy(*s.dataFile, file));
    QVERIFY(waitFor(s.restore(file)).ok());
    s.saveTimer.stop();
    // A snapshot taken right after the restore finds no list changed against the copies that
    // writes keep.
    const datafile::Snapshot first(s, Clock::now());
    QVERIFY(!first.vouchers.changed());
    QVERIFY(!first.entries.changed());
    QVERIFY(!first.accounts.changed());
    // The edit is made in place after the restore, and it must still reach the file.
    std::as_const(s.vouchers)[2500]->lines[0].summary = QStringLiteral("恢复后改过");
    QVERIFY(s.write().result().ok());
    Store r;
    r.boot();
    QCOMPARE(std::as_const(r.vouchers)[2500]->lines[0].summary, QStringLiteral("恢复后改过"));
  }

  void backups() {
    Store s;
    // Before boot there is no backups folder, and the list is empty.
    QVERIFY(s.backups().isEmpty()); // no folder yet
    s.boot();
    Clock::setFixed(DateTime::of(2026, 3, 5, 14, 30, 12, 100000));
    s.person.name = "第一次";
    FileOutcome first = s.backup().result();
    QVERIFY2(first.ok(), qPrintable(first.reason()));
    const QString backups = QDir(dataDir()).filePath("backups");
    QCOMPARE(first.path, QDir(backups).filePath("data-2026-03-05T14-30-12.json"));

    // Within the same second: one file, the later one.
    Clock::setFixed(DateTime::of(2026, 3, 5, 14, 30, 12, 900000));
    s.person.name = "第二次";
    // A second backup in the same second keeps the same name and overwrites the first. Its content
    // is the data file as just written.
    QCOMPARE(s.backup().result().path, first.path);
    QVERIFY(readAll(first.path).contains("第二次"));
    QCOMPARE(readAll(first.path), readAll(dataFile()));

    Clock::setFixed(DateTime::of(2026, 3, 6, 9));
    const QString second = s.backup().result().path;
    QVERIFY(writeAll(QDir(backups).filePath("notes.txt"), "x"));
    QVERIFY(QDir().mkpath(QDir(backups).filePath("folder.json")));
    // The two backups get modification times 100 and 10 seconds ago. The list is ordered newest
    // first and leaves out both notes.txt and the folder named folder.json.
    const QDateTime base = QDateTime::currentDateTime();
    QFile older(first.path), newer(second);
    QVERIFY(older.open(QIODevice::ReadWrite) && newer.open(QIODevice::ReadWrite));
    older.setFileTime(base.addSecs(-100), QFileDevice::FileModificationTime);
    newer.setFileTime(base.addSecs(-10), QFileDevice::FileModificationTime);
    older.close();
    newer.close();
    QCOMPARE(s.backups(), (QStringList{second, first.path}));
  }

  // Writes started back to back, without waiting, land in order: the last state wins.
  void serialWrites() {
    Store s;
    s.boot();
    QList<QFuture<FileOutcome>> pending;
    // Each write is started without waiting, so the twenty writes queue up while the name keeps
    // changing.
    for (int i = 0; i < 20; ++i) {
      s.person.name = QString("名%1").arg(i);
      pending.append(s.write());
    }
    for (auto& f : pending) {
      QVERIFY(f.result().ok());
    }
    Store r;
    r.boot();
    QCOMPARE(r.person.name, QStringLiteral("名19"));
  }

  // A writer killed at random moments always leaves a complete document, old or new.
  void crashSafety() {
    const QString dir = dataDir();
    qsizetype lastEntries = 0;
    for (int round = 0; round < 6; ++round) {
      // Each round starts a new child from this same binary, pointed at this slot's data folder.
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QCoreApplication::applicationFilePath(), {"--crash-child", appData_});
      QVERIFY(child.waitForStarted());
      // The child prints a line after each write, so reading one line means at least one write has
      // finished.
      QVERIFY(child.waitForReadyRead(20000)); // the first write has landed
      // The kill comes 20 to 249 ms later, at a random point in the child's writes.
      QTest::qWait(int(QRandomGenerator::global()->bounded(20, 250)));
      child.kill(); // SIGKILL
      QVERIFY(child.waitForFinished());

      Store r;
      r.boot();
      QVERIFY2(corruptCopies(dir).isEmpty(), "torn data file");
      // The child creates its 300 vouchers only when it finds none, so each round must find
      // exactly 300.
      QCOMPARE(r.vouchers.size(), 300);
      // Each child boots from the file the previous one left, so the entry count can only stay the
      // same or grow.
      QVERIFY(r.entries.size() >= lastEntries);
      lastEntries = r.entries.size();
    }
    QVERIFY(lastEntries > 0);
  }

private:
  // restore() finishes on this thread's event loop.
  static FileOutcome waitFor(QFuture<FileOutcome> f) {
    // This polls up to 500 times at 10 ms each, about five seconds, and qWait runs the event loop
    // between polls, where the restore finishes.
    for (int i = 0; i < 500 && !f.isFinished(); ++i) {
      QTest::qWait(10);
    }
    return f.isFinished() ? f.result() : FileOutcome::failed(QStringLiteral("timed out"));
  }
};

namespace {

// The child of crashSafety: rewrites a book of some size as fast as it can, one more entry
// each time, until it is killed.
int crashChild(const QString& appData) {
  // The child is a separate process that init() never ran in, so it sets APPDATA itself.
  qputenv("APPDATA", appData.toUtf8());
  Store s;
  s.boot();
  // Only the first child finds the books empty and creates the 300 vouchers. Later children boot
  // from the file and keep them.
  if (s.vouchers.isEmpty()) {
    for (int i = 0; i < 300; ++i) {
      auto v = s.createDraft(DateTime::of(2026, 1 + i % 12, 1 + i % 28));
      v->lines = {{"1001", "备用金", 100, 0}, {"100201", "备用金", 0, 100}};
      s.vouchers.append(v);
    }
  }
  for (;;) {
    // One new entry per pass, so each write differs from the one before.
    s.addEntry(100, "测试", DateTime::of(2026, 1, 1), true, IncomeKind::salary, "");
    if (!s.write().result().ok()) {
      return 1;
    }
    // The line tells the parent that a write has finished. The flush is needed because stdout to a
    // pipe is fully buffered.
    std::fputs("w\n", stdout);
    std::fflush(stdout);
  }
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // With exactly --crash-child and a folder, the process runs as crashSafety's child and never
  // runs the tests.
  if (argc == 3 && qstrcmp(argv[1], "--crash-child") == 0) {
    return crashChild(QString::fromLocal8Bit(argv[2]));
  }
  TstDatafile t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_datafile.moc"
