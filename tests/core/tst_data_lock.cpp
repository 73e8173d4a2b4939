// One writer per data folder: the lock file, its holder, and locks left by ended programs.
#include "core/store/data_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace qj;

namespace {

// A lock file as a program of that pid and path would have left it.
void leaveLock(const QString& path, qint64 pid, const QString& program, qint64 ageSecs) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
          QSysInfo::machineHostName().toUtf8() + '\n');
  f.close();
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs),
                        QFileDevice::FileModificationTime));
}

// The pid of a process that has ended.
qint64 endedPid() {
  QProcess p;
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
  if (!p.waitForStarted()) {
    return 0;
  }
  const qint64 pid = p.processId();
  p.waitForFinished();
  return pid;
}

} // namespace

class TstDataLock : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;

private slots:
  void oneHolderAtATime() {
    const QString dir = tmp_.filePath("one/QingjianTallyo");
    auto first = std::make_unique<DataLock>(dir);
    const DataLock::Outcome a = first->take(0);
    QCOMPARE(a.state, DataLock::State::taken);
    QCOMPARE(first->path(), QDir(dir).filePath("data.lock"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(dir).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700)); // made private, like the data folder

    DataLock second(dir);
    const DataLock::Outcome b = second.take(100);
    QCOMPARE(b.state, DataLock::State::held);
    QVERIFY2(b.detail.contains(QString::number(QCoreApplication::applicationPid())),
             qPrintable(b.detail));

    first.reset(); // released at the end of the run
    QVERIFY(!QFileInfo::exists(QDir(dir).filePath("data.lock")));
    QCOMPARE(second.take(0).state, DataLock::State::taken);
  }

  // Only a holder that has ended makes its lock stale; one that has been running for an hour
  // keeps the folder.
  void leftLocks_data() {
    QTest::addColumn<bool>("holderEnded");
    QTest::addColumn<int>("ageSecs");
    QTest::addColumn<int>("state");
    QTest::newRow("holder crashed") << true << 5 << int(DataLock::State::taken);
    QTest::newRow("holder crashed long ago") << true << 86400 << int(DataLock::State::taken);
    QTest::newRow("holder running for an hour") << false << 3600 << int(DataLock::State::held);
  }
  void leftLocks() {
    QFETCH(bool, holderEnded);
    QFETCH(int, ageSecs);
    QFETCH(int, state);
    static int n = 0;
    const QString dir = tmp_.filePath(QString("left%1").arg(++n));
    QVERIFY(QDir().mkpath(dir));
    const qint64 pid = holderEnded ? endedPid() : QCoreApplication::applicationPid();
    QVERIFY(pid > 0);
    leaveLock(DataLock::lockPath(dir), pid, QCoreApplication::applicationFilePath(), ageSecs);
    DataLock lock(dir);
    QCOMPARE(int(lock.take(0).state), state);
  }

  // A lock that names no holder could never be found stale: it is set aside and taken. One
  // from another machine is not taken, and names that machine.
  void locksOfNoOneOrElsewhere_data() {
    QTest::addColumn<QByteArray>("content"); // "<dir>": a folder with a file in it
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("detail");
    QTest::newRow("empty (power cut)") << QByteArray() << int(DataLock::State::taken) << "";
    QTest::newRow("garbage") << QByteArray("\x01\xffnot a lock") << int(DataLock::State::taken)
                             << "";
    QTest::newRow("a folder") << QByteArray("<dir>") << int(DataLock::State::taken) << "";
    QTest::newRow("another machine")
        << QByteArray("4242\nqingjian_tallyo\nOFFICE-PC\n0123456789abcdef\nboot\n")
        << int(DataLock::State::elsewhere) << "OFFICE-PC";
    QTest::newRow("another machine, older lock without an id")
        << QByteArray("4242\nqingjian_tallyo\nOFFICE-PC\n") << int(DataLock::State::elsewhere)
        << "OFFICE-PC";
  }
  void locksOfNoOneOrElsewhere() {
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    QFETCH(QString, detail);
    static int n = 0;
    const QString dir = tmp_.filePath(QString("odd%1").arg(++n));
    QVERIFY(QDir().mkpath(dir));
    const QString path = DataLock::lockPath(dir);
    if (content == "<dir>") {
      QVERIFY(QDir().mkpath(path));
      QFile inside(QDir(path).filePath("x"));
      QVERIFY(inside.open(QIODevice::WriteOnly));
    } else {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    // Left there long ago, not one being written this moment.
    const timespec old[2] = {{1700000000, 0}, {1700000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);

    {
      DataLock lock(dir);
      const DataLock::Outcome out = lock.take(0);
      QCOMPARE(int(out.state), state);
      QCOMPARE(out.detail, detail);
      const QStringList aside = QDir(dir).entryList(
          {"data.lock.unreadable.*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
      if (out.state == DataLock::State::taken) {
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFileInfo(path).isFile());
        QFile mine(path);
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
      } else {
        QVERIFY(aside.isEmpty());
        QFile theirs(path);
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        QCOMPARE(theirs.readAll(), content); // left as it was
      }
    }
    // Taken again by the next start without a trace of the first.
    if (state == int(DataLock::State::taken)) {
      DataLock again(dir);
      QCOMPARE(again.take(0).state, DataLock::State::taken);
    }
  }

  void folderThatCannotBeMade() {
    QFile blocker(tmp_.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DataLock lock(tmp_.filePath("file/QingjianTallyo"));
    const DataLock::Outcome out = lock.take(0);
    QCOMPARE(out.state, DataLock::State::unusable);
    QVERIFY(!out.detail.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstDataLock)
#include "tst_data_lock.moc"
