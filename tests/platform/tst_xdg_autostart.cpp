// The XDG autostart entry in a scratch config folder.

#include "platform/xdg_autostart.h"

#include <QtTest>

using namespace qj;

namespace {

// Starts set and runs the event loop until its callback fires; nullopt means the callback never
// came within qWaitFor's default time, which a test can tell apart from a reported false.
std::optional<bool> setAndWait(AutoStart& a, bool on) {
  std::optional<bool> result;
  a.set(on, [&](bool ok) { result = ok; });
  if (!QTest::qWaitFor([&] { return result.has_value(); })) {
    return std::nullopt;
  }
  return result;
}

// The outer optional records whether the callback has run at all, because its answer may itself be
// empty; a time-out and an empty answer both come back as nullopt.
std::optional<bool> queryAndWait(AutoStart& a) {
  std::optional<std::optional<bool>> result;
  a.query([&](std::optional<bool> e) { result = e; });
  if (!QTest::qWaitFor([&] { return result.has_value(); })) {
    return std::nullopt;
  }
  return *result;
}

} // namespace

class TstXdgAutoStart : public QObject {
  Q_OBJECT

private slots:
  // Runs before every test function: a fresh temporary folder becomes XDG_CONFIG_HOME, so each
  // test starts with no autostart entry, and replacing the unique_ptr removes the previous folder.
  void init() {
    config_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
  }

  void writtenQueriedRemoved() {
    const QString entry = config_->filePath("autostart/QingjianTallyo.desktop");
    QCOMPARE(XdgAutoStart::entryPath(), entry);
    // A path with non-ASCII characters; the expected text below shows it written as UTF-8, inside
    // double quotes.
    XdgAutoStart a(QStringLiteral("/opt/青简账税/qingjian_tallyo"));

    QCOMPARE(queryAndWait(a), std::optional<bool>(false));
    // Switching off when there is no entry is no error and leaves nothing behind.
    QCOMPARE(setAndWait(a, false), std::optional<bool>(true));
    QVERIFY(!QFileInfo::exists(entry));

    QCOMPARE(setAndWait(a, true), std::optional<bool>(true)); // creates the autostart folder
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("[Desktop Entry]\nType=Application\nName=青简账税\n"
                            "Exec=\"/opt/青简账税/qingjian_tallyo\"\nTerminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n"));
    QCOMPARE(queryAndWait(a), std::optional<bool>(true));

    QCOMPARE(setAndWait(a, true), std::optional<bool>(true)); // again: replaced, still one
    // Counting the files shows that the second set rewrote the same file name and did not add
    // another entry.
    QCOMPARE(QDir(config_->filePath("autostart")).entryList(QDir::Files).size(), 1);

    QCOMPARE(setAndWait(a, false), std::optional<bool>(true));
    QVERIFY(!QFileInfo::exists(entry));
    QCOMPARE(queryAndWait(a), std::optional<bool>(false));
  }

  // The program runs by its full path, whatever characters the path holds.
  void execLine_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    // Inside the quotes \ " ` and $ take a backslash, then every backslash is doubled.
    QTest::newRow("blanks") << "/home/a b/qj"
                            << "Exec=\"/home/a b/qj\"";
    // Worked example: the path's " first becomes \" and then that backslash is doubled, giving \\"
    // in the file, which the C++ literal spells with four backslashes before the escaped quote; $
    // goes the same way.
    QTest::newRow("quote and dollar") << "/home/x\"$HOME/qj"
                                      << "Exec=\"/home/x\\\\\"\\\\$HOME/qj\"";
    QTest::newRow("backslash") << "/home/a\\b/qj"
                               << "Exec=\"/home/a\\\\\\\\b/qj\"";
    QTest::newRow("backtick") << "/home/`id`/qj"
                              << "Exec=\"/home/\\\\`id\\\\`/qj\"";
    // Percent is doubled rather than backslashed, so %u stays literal text and is not taken as an
    // Exec field code.
    QTest::newRow("percent") << "/home/100%u/qj"
                             << "Exec=\"/home/100%%u/qj\"";
  }

  void execLine() {
    QFETCH(QString, path);
    QFETCH(QString, exec);
    // Splitting into lines makes the whole Exec line match exactly, not just appear somewhere in
    // the text.
    const QStringList lines = QString::fromUtf8(XdgAutoStart::entryText(path)).split('\n');
    QVERIFY(lines.contains(exec));
  }

  void lineBreakInPathFails() {
    // A line break in the path gives empty text, and set then reports false and writes no file, so
    // no second key line can end up in the entry.
    QVERIFY(XdgAutoStart::entryText("/home/a\nExec=/bin/evil").isEmpty());
    XdgAutoStart a(QStringLiteral("/home/a\nExec=/bin/evil"));
    QCOMPARE(setAndWait(a, true), std::optional<bool>(false));
    QVERIFY(!QFileInfo::exists(XdgAutoStart::entryPath()));
  }

private:
  // Recreated by init for each test; it keeps the folder alive for as long as XDG_CONFIG_HOME
  // points at it.
  std::unique_ptr<QTemporaryDir> config_;
};

QTEST_MAIN(TstXdgAutoStart)
#include "tst_xdg_autostart.moc"
