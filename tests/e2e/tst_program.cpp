// Starts the built program in scratch folders (QJ_TEST_SERIAL: it takes the machine-wide
// single-instance port).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TstProgram : public QObject {
  Q_OBJECT

  QTemporaryDir scratch_;

  QProcessEnvironment env(const QStringList& switches) const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QJ_DEMO", "QJ_LOGOUT", "QJ_DARK", "QJ_MODE", "QJ_AUTOSTART",
                             "QJ_PAGE", "QJ_CLOSE", "QJ_FLIPDARK", "QJ_SYSLOG"}) {
      e.remove(QString::fromLatin1(name));
    }
    e.insert("APPDATA", scratch_.filePath("appdata"));
    e.insert("USERPROFILE", scratch_.filePath("home"));
    e.insert("TMPDIR", scratch_.filePath("tmp"));
    e.insert("XDG_CONFIG_HOME", scratch_.filePath("config"));
    e.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& kv : switches) {
      e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    }
    return e;
  }

  QStringList logLines(const QString& tmp = {}) const {
    QFile f(QDir(tmp.isEmpty() ? scratch_.filePath("tmp") : tmp).filePath("qj_sys.log"));
    if (!f.open(QIODevice::ReadOnly)) {
      return {};
    }
    QStringList lines;
    for (const QByteArray& l : f.readAll().split('\n')) {
      if (!l.isEmpty()) {
        lines << QString::fromUtf8(l).section(' ', 1); // without the time stamp
      }
    }
    return lines;
  }

private slots:
  void initTestCase() {
    QVERIFY(scratch_.isValid());
    for (const char* d : {"appdata", "home", "tmp", "config"}) {
      QVERIFY(QDir().mkpath(scratch_.filePath(d)));
    }
  }

  // A program started elsewhere on this machine would answer our start in its place.
  void init() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 47831)) {
      QSKIP("port 47831 is held by another process on this machine");
    }
  }

  void demoStartAndClose() {
    QProcess p;
    p.setProcessEnvironment(env({"QJ_DEMO=1", "QJ_CLOSE=1", "QJ_SYSLOG=1"}));
    p.setWorkingDirectory(QDir::rootPath()); // the program finds its module from anywhere
    p.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    QFile data(scratch_.filePath("appdata/QingjianTallyo-demo/data.json"));
    QVERIFY2(data.open(QIODevice::ReadOnly), qPrintable(data.fileName()));
    const QJsonObject doc = QJsonDocument::fromJson(data.readAll()).object();
    QCOMPARE(doc.value("demo").toBool(), true);
    QVERIFY(!doc.value("companyBook").toObject().value("vouchers").toArray().isEmpty());
    QVERIFY(!doc.value("personalBook").toObject().value("entries").toArray().isEmpty());
    QCOMPARE(doc.value("session").toObject().value("username").toString(), QStringLiteral("test"));

    const QStringList log = logLines();
    const QStringList order = {"single: bound 47831", "before boot",  "after boot",
                               "before runApp",       "after runApp", "onWindowClose tray=false"};
    qsizetype at = -1;
    for (const QString& line : order) {
      const qsizetype i = log.indexOf(line, at + 1);
      QVERIFY2(i > at, qPrintable(line + " in " + log.join(" | ")));
      at = i;
    }
  }

  void secondStartShowsFirst() {
    QFile::remove(QDir(scratch_.filePath("tmp")).filePath("qj_sys.log"));
    QProcess first;
    first.setProcessEnvironment(env({"QJ_DEMO=1", "QJ_SYSLOG=1"}));
    first.start(QStringLiteral(QJ_PROGRAM), {});
    QTRY_VERIFY_WITH_TIMEOUT(logLines().contains("after runApp"), 60000);

    QProcess second;
    second.setProcessEnvironment(env({"QJ_DEMO=1"}));
    second.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!logLines().filter("restore hwnd=").isEmpty(), 10000);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(10000)) {
      first.kill();
      first.waitForFinished();
    }
  }

  // The first instance is slow to load: this test holds a lease on its data file, so the
  // program's opening of it waits until the test lets go. A second start meanwhile is answered
  // at once and ends with code 0; one window, one writer.
  void secondStartWhileFirstLoads() {
    QFile::remove(QDir(scratch_.filePath("tmp")).filePath("qj_sys.log"));
    const QString appData = scratch_.filePath("slow");
    const QString dir = QDir(appData).filePath("QingjianTallyo");
    QVERIFY(QDir().mkpath(dir));
    const QString data = QDir(dir).filePath("data.json");
    QVERIFY(QFile::copy(QStringLiteral(QJ_TEST_DATA "/datafile_layout.json"), data));
    // A write lease: another program's opening of the file waits until it is let go (or the
    // system's lease-break time, 45 s by default, has passed). The system tells of the wait
    // with SIGIO, which would end this test.
    std::signal(SIGIO, SIG_IGN);
    const int held = ::open(QFile::encodeName(data).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    bool letGone = false;
    const auto letGo = [&letGone, held] {
      if (!std::exchange(letGone, true)) {
        ::fcntl(held, F_SETLEASE, F_UNLCK);
        ::close(held);
      }
    };
    const auto atEnd = qScopeGuard(letGo); // also when a check fails on the way
    QCOMPARE(::fcntl(held, F_SETLEASE, F_WRLCK), 0);
    const QStringList sw = {"QJ_SYSLOG=1", "APPDATA=" + appData};

    QProcess first;
    first.setProcessEnvironment(env(sw));
    first.start(QStringLiteral(QJ_PROGRAM), {});
    QTRY_VERIFY_WITH_TIMEOUT(logLines().contains("before boot"), 60000);

    QProcess second;
    second.setProcessEnvironment(env(sw));
    second.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!logLines().contains("after boot")); // the first is still loading
    QCOMPARE(logLines().count("before boot"), 1);

    letGo();
    QTRY_VERIFY_WITH_TIMEOUT(logLines().contains("after runApp"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!logLines().filter("restore hwnd=").isEmpty(), 10000);
    const QStringList log = logLines();
    QCOMPARE(log.count("before boot"), 1);
    QCOMPARE(log.count("before runApp"), 1);
    QCOMPARE(log.count("single: busy, ask existing to show"), 1);
    QVERIFY(!log.contains("single: no answer on 47831, start without guard"));
    QCOMPARE(first.state(), QProcess::Running);
    QFile lock(QDir(dir).filePath("data.lock"));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readLine().trimmed(), QByteArray::number(first.processId()));

    first.terminate();
    if (!first.waitForFinished(10000)) {
      first.kill();
      first.waitForFinished();
    }
  }

  // Runs the program to its end while this thread's event loop goes on (listeners of the test
  // answer meanwhile).
  static bool runToEnd(QProcess& p) {
    return QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 90000) &&
           p.exitStatus() == QProcess::NormalExit;
  }

  // A lock that names no holder (empty after a power cut, garbage, a folder, a link to
  // nowhere) does not shut the user out: it is set aside, and the start reads and writes the
  // books; a file set aside is gone once the lock is taken. Files that kills during writes left
  // are gone after the start; the finished copy of an unreadable file stays. A lock written on
  // another machine, or under another system of this computer's name, stops the start with a
  // notice that names it and the way out; the run ends with code 1 once the window closes.
  void oddLocks_data() {
    QTest::addColumn<QByteArray>("lock"); // "<dir>": a folder; "<link>": a link to nowhere
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("setAside");
    QTest::addColumn<QString>("said"); // %1: the lock file
    QTest::newRow("empty") << QByteArray() << 0 << 0 << QString();
    QTest::newRow("garbage") << QByteArray("\xff\xfe garbage") << 0 << 0 << QString();
    QTest::newRow("a folder") << QByteArray("<dir>") << 0 << 1 << QString();
    QTest::newRow("a link to nowhere") << QByteArray("<link>") << 0 << 0 << QString();
    QTest::newRow("another machine")
        << QByteArray("4242\nqingjian_tallyo\nOFFICE-PC\n0123456789abcdef\n") << 1 << 0
        << QStringLiteral("数据目录正由另一台电脑（OFFICE-PC）上的青简账税使用。为保护账套，本次"
                          "启动不读写数据，将退出。若另一台电脑已关闭青简账税，删除 %1 后重新"
                          "打开。");
    const QByteArray otherId = QSysInfo::machineUniqueId() == "0123456789abcdef"
                                   ? QByteArray("fedcba9876543210")
                                   : QByteArray("0123456789abcdef");
    QTest::newRow("this computer's name, another machine id")
        << ("4242\nqingjian_tallyo\n" + QSysInfo::machineHostName().toUtf8() + '\n' + otherId +
            '\n')
        << 1 << 0
        << QStringLiteral("数据目录正由另一个系统上的青简账税使用：那个系统的电脑名同为 ") +
               QSysInfo::machineHostName() + QStringLiteral("，机器标识却与本系统不同");
  }
  void oddLocks() {
    QFETCH(QByteArray, lock);
    QFETCH(int, code);
    QFETCH(int, setAside);
    QFETCH(QString, said);
    static int n = 0;
    const QString appData = scratch_.filePath(QString("locks%1").arg(++n));
    const QString dir = QDir(appData).filePath("QingjianTallyo");
    QVERIFY(QDir().mkpath(dir));
    const QDir d(dir);
    const QString lockFile = d.filePath("data.lock");
    const QByteArray lockName = QFile::encodeName(lockFile);
    if (lock == "<dir>") {
      QVERIFY(QDir().mkpath(lockFile));
    } else if (lock == "<link>") {
      QCOMPARE(::symlink("nowhere/data.lock", lockName.constData()), 0);
    } else {
      QFile f(lockFile);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(lock);
    }
    const timespec old[2] = {{1700000000, 0}, {1700000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, lockName.constData(), old, AT_SYMLINK_NOFOLLOW), 0);
    for (const char* name : {"data.json.tmp", "data.corrupt.1700000000000.json.tmp",
                             "data.corrupt.1700000000000.json"}) {
      QFile f(d.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("left");
    }

    QProcess p;
    p.setProcessEnvironment(env({"APPDATA=" + appData, "QJ_CLOSE=1"}));
    p.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(runToEnd(p));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(p.exitCode() == code, qPrintable(err));
    QCOMPARE(d.entryList({"data.lock.unreadable.*"}, QDir::AllEntries | QDir::System).size(),
             setAside);
    if (code == 0) {
      QVERIFY(QFileInfo(d.filePath("data.json")).isFile());
      QVERIFY(!QFileInfo::exists(lockFile)); // released at the end
      QCOMPARE(d.entryList({"*.tmp"}, QDir::Files), QStringList());
      QVERIFY(QFileInfo::exists(d.filePath("data.corrupt.1700000000000.json")));
    } else {
      QVERIFY2(err.contains(said.contains("%1") ? said.arg(lockFile) : said), qPrintable(err));
      QVERIFY(!QFileInfo::exists(d.filePath("data.json")));
      QFile theirs(lockFile);
      QVERIFY(theirs.open(QIODevice::ReadOnly));
      QCOMPARE(theirs.readAll(), lock);
      QCOMPARE(d.entryList({"*.tmp"}, QDir::Files).size(), 2); // not this start's to clear
    }
  }

  // Some other program answers on the port with the words of a running instance: that is not
  // this start's instance, so it starts (the data lock keeps one writer per folder).
  void foreignAnswerOnThePort() {
    QTcpServer fake;
    QVERIFY(fake.listen(QHostAddress::LocalHost, 47831));
    connect(&fake, &QTcpServer::newConnection, &fake, [&fake] {
      while (QTcpSocket* s = fake.nextPendingConnection()) {
        s->write("qingjian: shown\n");
        s->disconnectFromHost();
      }
    });
    const QString appData = scratch_.filePath("foreign");
    QProcess p;
    p.setProcessEnvironment(env({"APPDATA=" + appData, "QJ_CLOSE=1"}));
    p.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(runToEnd(p));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QFileInfo(QDir(appData).filePath("QingjianTallyo/data.json")).isFile());
  }

  // Two users of one computer, each with a data folder of their own: the second starts while
  // the first runs, and the first's window is not brought up by it.
  void twoDataFolders() {
    const QString tmpA = scratch_.filePath("tmpA");
    const QString tmpB = scratch_.filePath("tmpB");
    QVERIFY(QDir().mkpath(tmpA) && QDir().mkpath(tmpB));
    QProcess first;
    first.setProcessEnvironment(
        env({"APPDATA=" + scratch_.filePath("userA"), "TMPDIR=" + tmpA, "QJ_SYSLOG=1"}));
    first.start(QStringLiteral(QJ_PROGRAM), {});
    QTRY_VERIFY_WITH_TIMEOUT(logLines(tmpA).contains("after runApp"), 60000);

    QProcess second;
    second.setProcessEnvironment(env(
        {"APPDATA=" + scratch_.filePath("userB"), "TMPDIR=" + tmpB, "QJ_SYSLOG=1", "QJ_CLOSE=1"}));
    second.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(runToEnd(second));
    QCOMPARE(second.exitCode(), 0);
    const QStringList log = logLines(tmpB);
    QVERIFY2(log.contains("single: 47831 answers for another data folder, start without guard"),
             qPrintable(log.join(" | ")));
    QVERIFY(log.contains("after runApp"));
    QVERIFY(QFileInfo(scratch_.filePath("userB/QingjianTallyo/data.json")).isFile());
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(logLines(tmpA).filter("restore hwnd=").isEmpty());

    first.terminate();
    if (!first.waitForFinished(10000)) {
      first.kill();
      first.waitForFinished();
    }
  }

  // Something else holds the port and another program the data folder: the start cannot ask
  // the holder to show, says why and ends without touching the books once its window closes.
  void heldFolderUnreachableHolder() {
    QTcpServer silent; // accepts nothing, answers nothing
    QVERIFY(silent.listen(QHostAddress::LocalHost, 47831));
    const QString appData = scratch_.filePath("held");
    const QString dir = QDir(appData).filePath("QingjianTallyo");
    QVERIFY(QDir().mkpath(dir));
    const QString data = QDir(dir).filePath("data.json");
    {
      QFile f(data);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("the holder's books");
    }
    QLockFile holder(QDir(dir).filePath("data.lock"));
    holder.setStaleLockTime(0);
    QVERIFY(holder.tryLock(0));

    QProcess p;
    p.setProcessEnvironment(env({"APPDATA=" + appData, "QJ_CLOSE=1"}));
    p.start(QStringLiteral(QJ_PROGRAM), {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("数据目录正由另一个青简账税使用")), qPrintable(err));
    QFile f(data);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the holder's books"));
    QCOMPARE(QDir(dir).entryList(QDir::Files), (QStringList{"data.json", "data.lock"}));
  }
};

QTEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
