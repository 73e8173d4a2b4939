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

#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qj;

namespace {

// Waits on a taker that hangs fail the test instead of the whole run; no outcome depends on it.
constexpr int kWatchdogMs = 60000;

const char* stateName(DataLock::State s) {
  switch (s) {
  case DataLock::State::taken:
    return "taken";
  case DataLock::State::held:
    return "held";
  case DataLock::State::elsewhere:
    return "elsewhere";
  case DataLock::State::otherSystem:
    return "otherSystem";
  case DataLock::State::unusable:
    return "unusable";
  }
  return "?";
}

// A start in a process of its own (this program run with "--take <dir>"): says "ready", takes
// the lock at "go", says how that went and keeps what it took until its input ends.
int runTaker(const QString& dir) {
  std::puts("ready");
  std::fflush(stdout);
  char line[16];
  if (!std::fgets(line, sizeof line, stdin)) {
    return 2;
  }
  DataLock lock(dir);
  const DataLock::Outcome out = lock.take(0);
  std::puts(stateName(out.state));
  std::fflush(stdout);
  while (std::fgets(line, sizeof line, stdin)) {
  }
  return 0;
}

// Starts that race: all are up and waiting before any of them is let go.
class Takers {
public:
  Takers(const QString& dir, int n) {
    for (int i = 0; i < n; ++i) {
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--take"), dir});
      procs_.push_back(std::move(p));
    }
  }
  ~Takers() {
    for (auto& p : procs_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
    }
  }
  const std::vector<std::unique_ptr<QProcess>>& procs() const { return procs_; }

  // Lets all go at once; their outcomes in start order, or empty when one did not answer.
  QStringList race() {
    for (auto& p : procs_) {
      if (line(*p) != "ready") {
        return {};
      }
    }
    // Written out here, one right after the other, not once each is waited on.
    for (auto& p : procs_) {
      p->write("go\n");
      if (!p->waitForBytesWritten(kWatchdogMs)) {
        return {};
      }
    }
    QStringList out;
    for (auto& p : procs_) {
      const QByteArray l = line(*p);
      if (l.isEmpty()) {
        return {};
      }
      out << QString::fromLatin1(l);
    }
    return out;
  }
  // Ends them; each releases what it took. False when one did not end well.
  bool end() {
    for (auto& p : procs_) {
      p->closeWriteChannel();
    }
    for (auto& p : procs_) {
      if (!p->waitForFinished(kWatchdogMs) || p->exitStatus() != QProcess::NormalExit ||
          p->exitCode() != 0) {
        return false;
      }
    }
    return true;
  }

private:
  static QByteArray line(QProcess& p) {
    while (!p.canReadLine()) {
      if (!p.waitForReadyRead(kWatchdogMs)) {
        return {};
      }
    }
    return p.readLine().trimmed();
  }

  std::vector<std::unique_ptr<QProcess>> procs_;
};

// Dates `path` itself (not what a link points to) back to long ago: not being written now.
bool makeOld(const QString& path) {
  const timespec old[2] = {{1700000000, 0}, {1700000000, 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList setAside(const QString& dir) {
  return QDir(dir).entryList({"data.lock.unreadable.*"},
                             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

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
    // Another system installed on this computer, or a namesake: not this system, whatever its
    // name says.
    const QByteArray otherId = QSysInfo::machineUniqueId() == "0123456789abcdef"
                                   ? QByteArray("fedcba9876543210")
                                   : QByteArray("0123456789abcdef");
    QTest::newRow("this computer's name, another machine id")
        << ("4242\nqingjian_tallyo\n" + QSysInfo::machineHostName().toUtf8() + '\n' + otherId +
            "\nboot\n")
        << int(DataLock::State::otherSystem) << QSysInfo::machineHostName();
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
    QVERIFY(makeOld(path)); // left there long ago, not one being written this moment

    {
      DataLock lock(dir);
      const DataLock::Outcome out = lock.take(0);
      QCOMPARE(int(out.state), state);
      QCOMPARE(out.detail, detail);
      const QStringList aside = setAside(dir);
      if (out.state == DataLock::State::taken) {
        // A file set aside named no holder and holds no books: gone once the lock is taken. A
        // folder may hold something and stays aside.
        QCOMPARE(aside.size(), content == "<dir>" ? 1 : 0);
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

  // Starts that find the same unreadable leftover at the same moment: exactly one of them
  // becomes the writer, whatever stood there (a link to nowhere too), and nothing set aside
  // stays behind.
  void manyTakersOneWriter_data() {
    QTest::addColumn<QString>("leftover");
    for (const char* kind : {"empty", "garbage", "link to nowhere", "link to garbage"}) {
      QTest::newRow(kind) << QString::fromLatin1(kind);
    }
  }
  void manyTakersOneWriter() {
    QFETCH(QString, leftover);
    constexpr int kTakers = 6;
    constexpr int kRounds = 12;
    static int n = 0;
    const QString target = tmp_.filePath(QString("garbage%1").arg(++n));
    {
      QFile f(target);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("\x01\xffnot a lock");
    }
    for (int round = 0; round < kRounds; ++round) {
      const QString dir = tmp_.filePath(QString("race%1-%2").arg(n).arg(round));
      QVERIFY(QDir().mkpath(dir));
      const QString path = DataLock::lockPath(dir);
      const QByteArray name = QFile::encodeName(path);
      if (leftover == "link to nowhere") {
        QCOMPARE(::symlink("nowhere/data.lock", name.constData()), 0);
      } else if (leftover == "link to garbage") {
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
      } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (leftover == "garbage") {
          f.write("\x01\xffnot a lock");
        }
      }
      QVERIFY(makeOld(path));

      Takers takers(dir, kTakers);
      const QStringList out = takers.race();
      QVERIFY2(out.size() == kTakers, "a start did not answer");
      QVERIFY2(out.count("taken") == 1 && out.count("held") == kTakers - 1,
               qPrintable(QString("round %1: %2").arg(round).arg(out.join(' '))));
      const qint64 winner = takers.procs().at(size_t(out.indexOf("taken")))->processId();
      QFile lock(path);
      QVERIFY(lock.open(QIODevice::ReadOnly));
      QCOMPARE(lock.readLine().trimmed(), QByteArray::number(winner));
      lock.close();
      QCOMPARE(setAside(dir), QStringList());
      QVERIFY(takers.end());
      QVERIFY(!QFileInfo::exists(path)); // released by its writer
    }
    QFile t(target); // only the link was set aside, never what it pointed to
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("\x01\xffnot a lock"));
  }

  // A running program's lock that can no longer be read (emptied by some tool) still keeps
  // the folder: it is neither set aside nor taken.
  void runningHolderOfUnreadableLock() {
    const QString dir = tmp_.filePath("emptied");
    QVERIFY(QDir().mkpath(dir));
    Takers holder(dir, 1);
    QCOMPARE(holder.race(), QStringList{"taken"});
    const QString path = DataLock::lockPath(dir);
    QVERIFY(QFile::resize(path, 0));
    QVERIFY(makeOld(path));

    DataLock lock(dir);
    QCOMPARE(lock.take(0).state, DataLock::State::held);
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(setAside(dir), QStringList());
    QVERIFY(holder.end());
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

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], "--take") == 0) {
    return runTaker(QString::fromLocal8Bit(argv[2]));
  }
  TstDataLock t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_data_lock.moc"
