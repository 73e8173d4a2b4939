// The installer hand-over scripts and their launch.

#include "platform/handover.h"

#include <QtTest>

using namespace qj;

class TstHandOver : public QObject {
  Q_OBJECT

private slots:
  // Each plan gives the installer, the program to start again, the install folder and the Program
  // Files folder, in that order.
  void powershell_data() {
    QTest::addColumn<HandOverPlan>("plan");
    QTest::addColumn<QString>("text");

    // Forward slashes come out as backslashes. An install folder outside Program Files adds
    // /CURRENTUSER and runs without -Verb RunAs. The installer sits in try/catch, so the program
    // is started again even if it fails.
    QTest::newRow("user profile: current user, no elevation")
        << HandOverPlan{"C:/Users/chen/AppData/Local/Temp/qingjian-update/"
                        "qingjian-tallyo-1.4.0-setup.exe",
                        "C:/Users/chen/AppData/Local/Programs/QingjianTallyo/qingjian_tallyo.exe",
                        "C:/Users/chen/AppData/Local/Programs/QingjianTallyo", "C:\\Program Files"}
        << QStringLiteral(
               "Start-Sleep -Seconds 2\n"
               "try {\n"
               "  Start-Process -FilePath "
               "'C:\\Users\\chen\\AppData\\Local\\Temp\\qingjian-update\\qingjian-tallyo-1.4.0-"
               "setup.exe'"
               " -ArgumentList '/VERYSILENT','/SUPPRESSMSGBOXES','/NORESTART','/CURRENTUSER',"
               "'/DIR=\"C:\\Users\\chen\\AppData\\Local\\Programs\\QingjianTallyo\"' -Wait\n"
               "} catch {\n"
               "}\n"
               "Start-Process -FilePath "
               "'C:\\Users\\chen\\AppData\\Local\\Programs\\QingjianTallyo\\qingjian_tallyo.exe'"
               "\n");

    // The install folder is under Program Files in a different letter case, so the match ignores
    // case: no /CURRENTUSER, and -Verb RunAs asks for elevation.
    QTest::newRow("program files, other case: elevated")
        << HandOverPlan{"C:\\T\\setup.exe", "C:\\program files\\QJ\\qj.exe",
                        "C:\\program files\\QJ", "C:\\Program Files"}
        << QStringLiteral("Start-Sleep -Seconds 2\n"
                          "try {\n"
                          "  Start-Process -FilePath 'C:\\T\\setup.exe' -ArgumentList "
                          "'/VERYSILENT','/SUPPRESSMSGBOXES','/NORESTART',"
                          "'/DIR=\"C:\\program files\\QJ\"' -Wait -Verb RunAs\n"
                          "} catch {\n"
                          "}\n"
                          "Start-Process -FilePath 'C:\\program files\\QJ\\qj.exe'\n");

    // With an empty Program Files value the install counts as per-user. A single quote is doubled,
    // and $ stays as is inside single quotes.
    QTest::newRow("quote and dollar stay literal; ProgramFiles unset")
        << HandOverPlan{"C:\\T\\s.exe", "D:\\O'Neil $x\\qj.exe", "D:\\O'Neil $x", ""}
        << QStringLiteral("Start-Sleep -Seconds 2\n"
                          "try {\n"
                          "  Start-Process -FilePath 'C:\\T\\s.exe' -ArgumentList "
                          "'/VERYSILENT','/SUPPRESSMSGBOXES','/NORESTART','/CURRENTUSER',"
                          "'/DIR=\"D:\\O''Neil $x\"' -Wait\n"
                          "} catch {\n"
                          "}\n"
                          "Start-Process -FilePath 'D:\\O''Neil $x\\qj.exe'\n");
  }

  void powershell() {
    QFETCH(HandOverPlan, plan);
    QFETCH(QString, text);
    const QByteArray script =
        PowerShellHandOver(QStringLiteral("C:\\Windows\\System32")).script(plan);
    // The script must open with a three-byte prefix and use bare LF line ends; the text is
    // compared after the prefix.
    QVERIFY(script.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!script.contains('\r'));
    QCOMPARE(QString::fromUtf8(script.mid(3)), text);
  }

  // PowerShell also closes a single-quoted string at typographic quotes.
  void powershellQuote() {
    // Both the ASCII quote and U+2019 are doubled. An empty string becomes two quotes.
    QCOMPARE(PowerShellHandOver::quote(QStringLiteral("a'b\u2019c")),
             QStringLiteral("'a''b\u2019\u2019c'"));
    QCOMPARE(PowerShellHandOver::quote(QString()), QStringLiteral("''"));
  }

  void powershellLaunch() {
    const PowerShellHandOver h(QStringLiteral("C:\\Windows\\System32"));
    QCOMPARE(h.scriptName(), QStringLiteral("install-update.ps1"));
    // The PowerShell path is built from the System32 folder given to the constructor, and the
    // script runs hidden without a profile.
    const Command c = h.launch(QStringLiteral("C:\\T\\qingjian-update\\install-update.ps1"));
    QCOMPARE(c.program,
             QStringLiteral("C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe"));
    QCOMPARE(c.args,
             (QStringList{"-NoProfile", "-ExecutionPolicy", "Bypass", "-WindowStyle", "Hidden",
                          "-File", "C:\\T\\qingjian-update\\install-update.ps1"}));
  }

  void shell() {
    const ShellHandOver h;
    QCOMPARE(h.scriptName(), QStringLiteral("install-update.sh"));
    const HandOverPlan plan{"/tmp/qingjian-update/qingjian-tallyo-1.4.0-setup", "/opt/O'Neil $x/qj",
                            "/opt/O'Neil $x", ""};
    // In shell quoting ' becomes '\''. The installer is made executable first. "|| true" lets its
    // failure still reach the restart, and nohup with & keeps the program running after the script
    // ends.
    QCOMPARE(QString::fromUtf8(h.script(plan)),
             QStringLiteral("#!/bin/sh\n"
                            "sleep 2\n"
                            "chmod u+x '/tmp/qingjian-update/qingjian-tallyo-1.4.0-setup'\n"
                            "'/tmp/qingjian-update/qingjian-tallyo-1.4.0-setup' "
                            "'--dir=/opt/O'\\''Neil $x' || true\n"
                            "nohup '/opt/O'\\''Neil $x/qj' >/dev/null 2>&1 &\n"));
    QCOMPARE(h.launch("/tmp/q/install-update.sh"),
             (Command{"/bin/sh", {"/tmp/q/install-update.sh"}}));
  }

  // The shell script really runs: the installer gets the folder, the program starts again.
  void shellRuns() {
    QTemporaryDir dir;
    const QString log = dir.filePath("log");
    const QString installer = dir.filePath("setup");
    // A quote and a dollar in the program's name and the install folder test the quoting when the
    // script really runs.
    const QString program = dir.filePath("it's $prog");
    auto writeExe = [](const QString& path, const QByteArray& body) {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\n" + body) > 0;
    };
    // The installer logs its first argument and exits 3, a failure that must not stop the program
    // from starting.
    QVERIFY(writeExe(installer, "echo \"installer $1\" >> '" + log.toUtf8() + "'\nexit 3\n"));
    QVERIFY(writeExe(program, "echo started >> '" + log.toUtf8() + "'\n"));
    // Only the program is marked executable; the script's own chmod must make the installer
    // runnable.
    QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    const QString script = dir.filePath("install-update.sh");
    QFile s(script);
    QVERIFY(s.open(QIODevice::WriteOnly));
    const QString installDir = dir.filePath("a'b $c");
    s.write(
        ShellHandOver().script({installer, program, installDir, {}}).replace("sleep 2", "sleep 0"));
    s.close();
    // The script exits 0 even though the installer returned 3.
    QCOMPARE(QProcess::execute("/bin/sh", {script}), 0);
    // The program runs in the background under nohup, so its log line is awaited for up to five
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(log).size() > 0 && QString::fromUtf8([&] {
                                                        QFile f(log);
                                                        f.open(QIODevice::ReadOnly);
                                                        return f.readAll();
                                                      }())
                                                          .contains("started"),
                             5000);
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The installer got --dir= with the folder exactly as written, and ran before the program
    // started.
    QCOMPARE(QString::fromUtf8(f.readAll()), "installer --dir=" + installDir + "\nstarted\n");
  }
};

QTEST_MAIN(TstHandOver)
#include "tst_handover.moc"
