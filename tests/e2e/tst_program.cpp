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
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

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

  QStringList logLines() const {
    QFile f(QDir(scratch_.filePath("tmp")).filePath("qj_sys.log"));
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

  // The first instance is slow to load: its data file is a pipe that gives the books only when
  // this test writes them. A second start meanwhile is answered at once and ends with code 0;
  // one window, one writer.
  void secondStartWhileFirstLoads() {
    QFile::remove(QDir(scratch_.filePath("tmp")).filePath("qj_sys.log"));
    const QString appData = scratch_.filePath("slow");
    const QString dir = QDir(appData).filePath("QingjianTallyo");
    QVERIFY(QDir().mkpath(dir));
    const QString data = QDir(dir).filePath("data.json");
    QCOMPARE(::mkfifo(QFile::encodeName(data).constData(), 0600), 0);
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

    // Each opening of the pipe by the program gets the whole document, until it has loaded.
    QFile books(QStringLiteral(QJ_TEST_DATA "/datafile_layout.json"));
    QVERIFY(books.open(QIODevice::ReadOnly));
    const QByteArray doc = books.readAll();
    std::signal(SIGPIPE, SIG_IGN);
    QElapsedTimer waited;
    waited.start();
    while (!logLines().contains("after boot") && waited.elapsed() < 60000) {
      const int fd = ::open(QFile::encodeName(data).constData(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) {
        QTest::qWait(20); // nobody reading just now
        continue;
      }
      // A reader that closes without reading (a look at the size) makes this fail: next round.
      (void)!::write(fd, doc.constData(), size_t(doc.size()));
      ::close(fd);
    }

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

  // Something else holds the port and another program the data folder: the start cannot ask
  // the holder to show, says why and ends without touching the books.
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
    p.setProcessEnvironment(env({"APPDATA=" + appData}));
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
