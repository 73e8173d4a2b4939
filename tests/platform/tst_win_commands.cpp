// The Windows command lines, word for word, and the Windows layers that start them.

#include "platform/explorer_desktop.h"
#include "platform/reg_autostart.h"
#include "platform/win_commands.h"
#include "tests/support/fakes.h"

#include <QtTest>

using namespace qj;

namespace {
// kSys is the system folder handed to the command builders; the expected programs below are
// resolved under it, so reg.exe becomes this folder plus "\\reg.exe".
const QString kSys = QStringLiteral("C:\\Windows\\System32");
const QString kWin = QStringLiteral("C:\\Windows");
// Every reg command is expected to name this per-user Run key as its second argument.
const QString kRun = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
} // namespace

class TstWinCommands : public QObject {
  Q_OBJECT

private slots:
  // QtTest calls cleanup after every test function and every data row, so resetting runner_ here
  // keeps recorded commands, scripted results and startOk from one test out of the next.
  void cleanup() { runner_ = FakeProcessRunner(); }

  // Each row pairs a built Command with the exact program path and argument list it must hold; the
  // arguments are compared as a whole list, so order and count matter.
  void commands_data() {
    QTest::addColumn<Command>("got");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");

    // The forward slashes become backslashes and the whole path is wrapped in double quotes inside
    // the single /d argument, so a path with blanks is stored as one value; the non-ASCII folder
    // name passes through unchanged.
    QTest::newRow("reg add, path with blanks and slashes")
        << win::regAddRun(kSys, QStringLiteral("C:/Program Files/青简账税/qingjian_tallyo.exe"))
        << QStringLiteral("C:\\Windows\\System32\\reg.exe")
        << QStringList{
               "add", kRun,
               "/v",  "QingjianTallyo",
               "/t",  "REG_SZ",
               "/d",  QStringLiteral("\"C:\\Program Files\\青简账税\\qingjian_tallyo.exe\""),
               "/f"};
    QTest::newRow("reg delete") << win::regDeleteRun(kSys)
                                << QStringLiteral("C:\\Windows\\System32\\reg.exe")
                                << QStringList{"delete", kRun, "/v", "QingjianTallyo", "/f"};
    // A trailing backslash on the system folder must not produce a doubled separator: the program
    // is still System32\\reg.exe, and the other reg rows pass kSys without one.
    QTest::newRow("reg query, system folder with a trailing backslash")
        << win::regQueryRun(kSys + QLatin1Char('\\'))
        << QStringLiteral("C:\\Windows\\System32\\reg.exe")
        << QStringList{"query", kRun, "/v", "QingjianTallyo"};
    // explorer.exe is taken from the Windows folder (kWin), not System32, and the folder to open
    // is its only argument, with slashes turned to backslashes.
    QTest::newRow("explorer, forward slashes turned")
        << win::explorerOpen(kWin, QStringLiteral("C:/Users/陈思源/Documents/青简账税/申报包"))
        << QStringLiteral("C:\\Windows\\explorer.exe")
        << QStringList{QStringLiteral("C:\\Users\\陈思源\\Documents\\青简账税\\申报包")};
    // The URL reaches rundll32 in encoded form: the blank in the query becomes %20, while '?', '&'
    // and '=' are left as they are.
    QTest::newRow("rundll32")
        << win::rundll32OpenUrl(kSys, QUrl(QStringLiteral("https://example.com/r?v=1.3.13&x=a b")))
        << QStringLiteral("C:\\Windows\\System32\\rundll32.exe")
        << QStringList{"url.dll,FileProtocolHandler", "https://example.com/r?v=1.3.13&x=a%20b"};
    // The script path is the last argument, after -File, converted to backslashes; the options
    // before it come in a fixed order.
    QTest::newRow("powershell")
        << win::powershellRunScript(kSys,
                                    QStringLiteral("C:/Temp/qingjian-update/install-update.ps1"))
        << QStringLiteral("C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe")
        << QStringList{"-NoProfile",
                       "-ExecutionPolicy",
                       "Bypass",
                       "-WindowStyle",
                       "Hidden",
                       "-File",
                       "C:\\Temp\\qingjian-update\\install-update.ps1"};
  }

  // Program and arguments are compared separately, so a failure message shows which of the two
  // differs.
  void commands() {
    QFETCH(Command, got);
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QCOMPARE(got.program, program);
    QCOMPARE(got.args, args);
  }

  // The registry layer runs exactly these commands and reports only a failed start.
  void regAutoStart() {
    // runner_ has just been reset by cleanup, and its default result counts as a successful reg
    // run, which is why the first set reports true.
    RegAutoStart a(runner_, kSys, QStringLiteral("C:/Apps/qingjian_tallyo.exe"));
    std::optional<bool> setOk;
    a.set(true, [&](bool ok) { setOk = ok; });
    // The callback must not run inside set(); QTRY_COMPARE then spins the event loop until it has.
    QVERIFY(!setOk); // reported later, on the event loop
    QTRY_COMPARE(setOk, std::optional<bool>(true));

    // With exit code 1 scripted, set(false) still reports success: deleting a Run value that is
    // absent is not treated as a failure.
    runner_.result = {true, 1, {}}; // "reg delete" of a value that is not there
    setOk.reset();
    a.set(false, [&](bool ok) { setOk = ok; });
    QTRY_COMPARE(setOk, std::optional<bool>(true));

    // The outer optional stays empty until the callback runs; the inner one is nullopt when the
    // query could not tell whether autostart is on.
    std::optional<std::optional<bool>> enabled;
    a.query([&](std::optional<bool> e) { enabled = e; });
    QTRY_VERIFY(enabled);
    // Exit code 1 from the query is read as "off", not as an error.
    QCOMPARE(*enabled, std::optional<bool>(false)); // exit code 1: no value

    runner_.result = {true, 0, {}};
    enabled.reset();
    a.query([&](std::optional<bool> e) { enabled = e; });
    QTRY_VERIFY(enabled);
    QCOMPARE(*enabled, std::optional<bool>(true));

    // A default-constructed ProcessResult means the process never started; the query then gives
    // nullopt and set gives false.
    runner_.result = ProcessResult{}; // reg.exe did not start
    enabled.reset();
    setOk.reset();
    a.query([&](std::optional<bool> e) { enabled = e; });
    a.set(true, [&](bool ok) { setOk = ok; });
    QTRY_VERIFY(enabled && setOk);
    QCOMPARE(*enabled, std::nullopt);
    QCOMPARE(*setOk, false);

    // Six commands ran in order: add, delete, query, query, query, add. Only the first three are
    // compared word for word, and the query was built without a trailing backslash.
    QCOMPARE(runner_.ran.size(), 6);
    QCOMPARE(runner_.ran[0], win::regAddRun(kSys, QStringLiteral("C:/Apps/qingjian_tallyo.exe")));
    QCOMPARE(runner_.ran[1], win::regDeleteRun(kSys));
    QCOMPARE(runner_.ran[2], win::regQueryRun(kSys));
  }

  void explorerDesktop() {
    // ExplorerDesktop receives both folders: System32 for rundll32 and the Windows folder for
    // explorer.
    ExplorerDesktop d(runner_, kSys, kWin);
    QVERIFY(d.openFolder(QStringLiteral("D:/账套")));
    // Opening a folder starts explorer detached, so it shows up in runner_.detached rather than in
    // runner_.ran.
    QCOMPARE(runner_.detached, QList<Command>{win::explorerOpen(kWin, QStringLiteral("D:/账套"))});

    const QUrl page(QStringLiteral("https://example.com/releases"));
    QVERIFY(d.openUrl(page));
    // Opening a URL goes through runner_.ran with the rundll32 command; this is the only entry
    // there.
    QCOMPARE(runner_.ran, QList<Command>{win::rundll32OpenUrl(kSys, page)});

    // With startOk false the detached start fails, and openFolder passes that failure back as
    // false.
    runner_.startOk = false;
    QVERIFY(!d.openFolder(QStringLiteral("D:/x")));
  }

  // FileProtocolHandler would start a program or open a file given as the address.
  void onlyWebAddressesOpen_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://example.com/" << true;
    // The scheme check ignores case, so an upper-case HTTP is accepted.
    QTest::newRow("http, upper-case scheme") << "HTTP://example.com/x" << true;
    QTest::newRow("file") << "file:///C:/Windows/System32/calc.exe" << false;
    QTest::newRow("bare path") << "C:\\Windows\\System32\\calc.exe" << false;
    QTest::newRow("relative") << "/releases" << false;
    QTest::newRow("other scheme") << "ms-settings:privacy" << false;
    // The scheme is right, but the host is empty, so the address is refused.
    QTest::newRow("no host") << "https:///x" << false;
    QTest::newRow("empty") << "" << false;
  }

  // openUrl returns whether it opened, and FakeDesktop records a call only when it did, so a
  // refused address never reaches the platform call.
  void onlyWebAddressesOpen() {
    QFETCH(QString, address);
    QFETCH(bool, opens);
    FakeDesktop d;
    QCOMPARE(d.openUrl(QUrl(address)), opens);
    QCOMPARE(d.calls.size(), opens ? 1 : 0);
  }

private:
  // runner_ is shared by all test functions and records every command started; cleanup resets it
  // between them.
  FakeProcessRunner runner_;
};

// QTEST_MAIN creates the application object, which provides the event loop that the QTRY_ checks
// in regAutoStart depend on.
QTEST_MAIN(TstWinCommands)
#include "tst_win_commands.moc"
