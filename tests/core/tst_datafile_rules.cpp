// Reading rules of the data file that decide what survives a partly readable file: the order
// of boot's steps, keys of the wrong JSON type, restore's all-or-nothing, the temporary file.
#include "core/base/clock.h"
#include "core/store/datafile.h"
#include "core/store/store.h"
#include "tests/support/books_read_dump.h"
#include "tests/support/data_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qj;

namespace {

// The company name differs from a new store's default company name, so each test can tell whether
// the company part was read.
const QByteArray kCompany = R"("company": {"name": "测试公司", "startDate": "2026-01-01"})";
// One posted voucher with a single line, which makes the vouchers count 1 whenever the company
// book's vouchers were read.
const QByteArray kVoucher = R"({"id": "v1", "date": "2026-02-03", "no": 1, "status": "posted",)"
                            R"( "lines": [{"accountCode": "1001", "debit": 1, "credit": 0}]})";
// A well-formed personal entry; where it is read, the entries count becomes 1.
const QByteArray kEntry = R"({"id": "e1", "date": "2026-01-01", "amount": 5})";

// A company book with one voucher; `extra` goes inside it, `top` at the top level.
QByteArray doc(const QByteArray& extra, const QByteArray& top = {}) {
  // `extra` must start with a comma, and so must `top`. For example, doc(", \"x\": 1") gives
  // {"companyBook": {company, "accounts": [], "vouchers": [v1], "invoices": [], "x": 1}}. The
  // accounts array is always empty, which boot replaces with the 57-account default chart.
  return "{\"companyBook\": {" + kCompany + ", \"accounts\": [], \"vouchers\": [" + kVoucher +
         "], \"invoices\": []" + extra + "}" + top + "}";
}

} // namespace

// Every test works in its own data folder, which init creates, so data files and corrupt copies
// never carry over from one test to the next.
class TstDatafileRules : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  // Folder that holds data.json and any data.corrupt.*.json copies for the running test.
  QString dir_;

  QString dataFile() const { return QDir(dir_).filePath("data.json"); }
  // partialReads expects one copy after a broken file and none after a readable one.
  int copies() const {
    return int(QDir(dir_).entryList({"data.corrupt.*.json"}, QDir::Files).size());
  }

  // Polls for up to 500 × 10 ms = 5 s, letting the event loop run while the future finishes. A
  // future still unfinished becomes a failed outcome, so the test fails instead of hanging.
  static FileOutcome waitFor(QFuture<FileOutcome> f) {
    for (int i = 0; i < 500 && !f.isFinished(); ++i) {
      QTest::qWait(10);
    }
    return f.isFinished() ? f.result() : FileOutcome::failed(QStringLiteral("timed out"));
  }

private slots:
  // The static counter gives each test a fresh numbered APPDATA folder (1, 2, 3, …), and the clock
  // returns to real time.
  void init() {
    Clock::reset();
    static int n = 0;
    const QString appData = tmp_.filePath(QString::number(++n));
    dir_ = QDir(appData).filePath("QingjianTallyo");
    QVERIFY(QDir().mkpath(dir_));
    qputenv("APPDATA", appData.toUtf8());
  }

  // Each value takes effect as it is read; the first failure keeps everything read before it
  // and leaves the rest (onboarded included) at a new store's values.
  void partialReads_data() {
    // Columns: the file's bytes, whether boot must leave one corrupt copy, and the values the
    // store holds afterwards.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("vouchers");
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onboarded");

    // A new store's company and person names; a row expects them where that part was never read.
    const QString fresh = QStringLiteral("远帆信息科技有限公司");
    const QString chen = QStringLiteral("陈思源");
    const int personal = int(BookMode::personal);
    const int company = int(BookMode::company);

    // A null companyBook, with the company fields at the top level, is read as the older layout
    // and is not broken. The file reads whole, so onboarded comes out true without an onboarded
    // key.
    QTest::newRow("companyBook-null-is-older-layout")
        << "{\"companyBook\": null, " + kCompany + ", \"accounts\": [], \"vouchers\": [" +
               kVoucher + "], \"invoices\": []}"
        << false << "测试公司" << 1 << chen << 0 << false << personal << true;
    // Broken at the first key, so the later "dark": true is never applied and every value stays at
    // a new store's.
    QTest::newRow("companyBook-array")
        << QByteArray("{\"companyBook\": [], \"dark\": true}") << true << fresh << 0 << chen << 0
        << false << personal << false;
    QTest::newRow("company-array") << QByteArray("{\"companyBook\": {\"company\": []}}") << true
                                   << fresh << 0 << chen << 0 << false << personal << false;
    // The company and voucher read before the bad employees value stay in the store.
    QTest::newRow("employees-object") << doc(", \"employees\": {}") << true << "测试公司" << 1
                                      << chen << 0 << false << personal << false;
    QTest::newRow("opening-text") << doc(", \"opening\": {\"1001\": \"5\"}") << true << "测试公司"
                                  << 1 << chen << 0 << false << personal << false;
    // A number where the personal book should be fails after the whole company book has been read.
    QTest::newRow("personalBook-number") << doc({}, ", \"personalBook\": 3") << true << "测试公司"
                                         << 1 << chen << 0 << false << personal << false;
    // The person's name 李雷 is read before the entry without a date fails, so it stays while
    // entries remain 0.
    QTest::newRow("entry-broken-keeps-person")
        << doc({}, ", \"personalBook\": {\"person\": {\"name\": \"李雷\"}, \"entries\": [{\"id\": "
                   "\"e\"}]}")
        << true << "测试公司" << 1 << "李雷" << 0 << false << personal << false;
    // The entry read before the bad session stays (entries 1). defaultMode and dark, which come
    // after session, stay at their defaults.
    QTest::newRow("session-broken-after-entries")
        << doc({}, ", \"personalBook\": {\"entries\": [" + kEntry +
                       "]}, \"session\": {\"username\": \"u\"}, \"defaultMode\": \"company\", "
                       "\"dark\": true")
        << true << "测试公司" << 1 << chen << 1 << false << personal << false;
    // A numeric defaultMode fails before dark is read, so dark stays false.
    QTest::newRow("defaultMode-number")
        << doc({}, ", \"defaultMode\": 1, \"dark\": true") << true << "测试公司" << 1 << chen << 0
        << false << personal << false;
    // defaultMode and dark are both applied before the text trayOnClose fails, giving mode company
    // and dark true.
    QTest::newRow("flag-after-dark")
        << doc({}, ", \"defaultMode\": \"company\", \"dark\": true, \"trayOnClose\": \"yes\"")
        << true << "测试公司" << 1 << chen << 0 << true << company << false;
    // A null onboarded is not a failure; with the whole file read, onboarded is inferred as true.
    QTest::newRow("onboarded-null-inferred")
        << doc({}, ", \"onboarded\": null") << false << "测试公司" << 1 << chen << 0 << false
        << personal << true;
    // dark is applied before the text onboarded fails, and onboarded keeps a new store's false.
    QTest::newRow("onboarded-text") << doc({}, ", \"dark\": true, \"onboarded\": \"yes\"") << true
                                    << "测试公司" << 1 << chen << 0 << true << personal << false;
  }
  // First the fast and plain readers must agree on the same bytes, then a real boot is checked
  // against the row.
  void partialReads() {
    QFETCH(QByteArray, file);
    QFETCH(bool, broken);
    QFETCH(QString, company);
    QFETCH(int, vouchers);
    QFETCH(QString, person);
    QFETCH(int, entries);
    QFETCH(bool, dark);
    QFETCH(int, mode);
    QFETCH(bool, onboarded);
    // The fast reading stops where the plain one does, with the same values read before.
    QCOMPARE(testing::dumpRead(datafile::readBooks(file)),
             testing::dumpRead(datafile::readBooksPlainly(file)));
    QVERIFY(writeBooksFile(dataFile(), file));
    AppStore s;
    s.boot();
    // A broken file is kept as one corrupt copy; a readable file leaves none.
    QCOMPARE(copies(), broken ? 1 : 0);
    QCOMPARE(s.company.name, company);
    QCOMPARE(s.vouchers.size(), vouchers);
    QCOMPARE(s.person.name, person);
    QCOMPARE(s.entries.size(), entries);
    QCOMPARE(s.dark, dark);
    QCOMPARE(int(s.mode), mode);
    QCOMPARE(s.onboarded, onboarded);
    QCOMPARE(s.accounts.size(), 57); // an empty or unread chart becomes the default one
    // No row leaves a session after boot, the row whose file has a session key included.
    QVERIFY(!s.session);
  }

  // Opening balances are numbers truncated toward zero.
  void openingTruncates() {
    // -12.7 becomes -12 rather than -13, and the exponent form 3e2 reads as 300.
    QVERIFY(writeBooksFile(dataFile(), doc(", \"opening\": {\"1001\": -12.7, \"1002\": 3e2}")));
    AppStore s;
    s.boot();
    // Fractional and exponent numbers are not failures, so no corrupt copy is made.
    QCOMPARE(copies(), 0);
    QCOMPARE(s.opening.value("1001"), -12);
    QCOMPARE(s.opening.value("1002"), 300);
  }

  // A restore that fails anywhere, also in the personal book, changes nothing; one that
  // succeeds takes both books and leaves the login, flags and settings as they were.
  void restoreAllOrNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok");
    // Only an entry fails here, yet the whole restore is refused.
    QTest::newRow("entry-broken")
        << doc({}, ", \"personalBook\": {\"person\": {\"name\": \"李雷\"}, \"entries\": [{}]}")
        << false;
    QTest::newRow("personalBook-text") << doc({}, ", \"personalBook\": \"x\"") << false;
    QTest::newRow("opening-text") << doc(", \"opening\": {\"1001\": true}") << false;
    // A top-level array and an empty file both fail before any book is read.
    QTest::newRow("top-array") << QByteArray("[]") << false;
    QTest::newRow("empty-file") << QByteArray() << false;
    // The file's session, dark, defaultMode and onboarded values are all set, but a successful
    // restore must ignore them.
    QTest::newRow("whole")
        << doc({}, ", \"personalBook\": {\"person\": {\"name\": \"李雷\"}, \"entries\": [" +
                       kEntry +
                       "]}, \"session\": null, \"dark\": true, \"defaultMode\": \"company\", "
                       "\"onboarded\": false")
        << true;
  }
  // The store is booted, then given onboarded true and a session, so the checks after the restore
  // show which of these it kept.
  void restoreAllOrNothing() {
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    // Both readers are limited to the book parts, the same parts a restore takes.
    const auto books = datafile::ReadParts::books;
    QCOMPARE(testing::dumpRead(datafile::readBooks(file, books)),
             testing::dumpRead(datafile::readBooksPlainly(file, books)));
    AppStore s;
    s.boot();
    s.onboarded = true;
    s.session = OaSession{"u", "", "", "", DateTime::of(2026, 1, 1), ""};
    const QString path = tmp_.filePath("restore.json");
    QVERIFY(writeBooksFile(path, file));

    const FileOutcome out = waitFor(s.restore(path));
    QCOMPARE(out.ok(), ok);
    QCOMPARE(s.company.name,
             ok ? QStringLiteral("测试公司") : QStringLiteral("远帆信息科技有限公司"));
    // A successful restore keeps the file's empty chart (0 accounts); boot would have replaced it
    // with the 57-account default.
    QCOMPARE(s.accounts.size(), ok ? 0 : 57);
    QCOMPARE(s.vouchers.size(), ok ? 1 : 0);
    QCOMPARE(s.person.name, ok ? QStringLiteral("李雷") : QStringLiteral("陈思源"));
    QCOMPARE(s.entries.size(), ok ? 1 : 0);
    // Whatever the file says, the session stays, dark stays false and onboarded stays true.
    QVERIFY(s.session && !s.dark && s.onboarded);
    QCOMPARE(s.defaultMode, BookMode::personal);
    // The save timer runs only after a successful restore.
    QCOMPARE(s.saveTimer.isActive(), ok);
  }

  // A temporary file left by an interrupted write neither disturbs boot nor outlives the
  // next write; the file written starts with the document itself, without a byte-order mark.
  void staleTemporaryFile() {
    QVERIFY(writeBooksFile(dataFile(), doc({})));
    // A truncated document sits at the temporary path beside a valid data file.
    QVERIFY(writeAll(datafile::tempFilePath(dataFile()), "{\"companyBook\": {\"comp"));
    AppStore s;
    s.boot();
    // The temporary file is not read by boot, so it is not treated as corruption.
    QCOMPARE(copies(), 0);
    QCOMPARE(s.vouchers.size(), 1);
    const FileOutcome out = s.write().result();
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QVERIFY(!QFile::exists(datafile::tempFilePath(dataFile())));
    const QByteArray bytes = readAll(dataFile());
    // The bytes begin with "{" directly, with no byte-order mark, followed by version 2 and mode.
    QVERIFY(bytes.startsWith("{\n \"version\": 2,\n \"mode\": \"personal\",\n"));
    QVERIFY(bytes.contains("\"name\": \"测试公司\""));
  }

  // A backup writes the current state first; the copy is that very document.
  void backupHoldsTheLatestState() {
    AppStore s;
    s.boot();
    s.company.name = QStringLiteral("备份公司");
    // The backup name takes the clock to the second, with dashes between the time's fields and the
    // microsecond dropped: data-2026-07-01T08-05-09.json.
    Clock::setFixed(DateTime::of(2026, 7, 1, 8, 5, 9, 1));
    const FileOutcome out = s.backup().result();
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(out.path, QDir(dir_).filePath("backups/data-2026-07-01T08-05-09.json"));
    // Equal bytes show that the backup first wrote the renamed company to data.json and then
    // copied it.
    QCOMPARE(readAll(out.path), readAll(dataFile()));
    QVERIFY(readAll(out.path).contains("备份公司"));
    QCOMPARE(s.backups(), QStringList{out.path});
  }
};

QTEST_GUILESS_MAIN(TstDatafileRules)
#include "tst_datafile_rules.moc"
