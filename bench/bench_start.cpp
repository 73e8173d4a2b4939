// Start of the program with the store benchmarks' book: from starting the process to the
// first painted frame of the signed-in frame, read from the program's own log ("first
// frame"). Prints each run, the fastest and the median. Run offscreen or on a display.

#include "bench/bench_store_book.h"
#include "core/base/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qj;

namespace {

constexpr int kRuns = 7;
constexpr qint64 kGiveUpMs = 30000;

bool logSays(const QString& file, const QByteArray& line) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) && f.readAll().contains(" " + line + "\n");
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  dir.setAutoRemove(!qEnvironmentVariableIsSet("QJ_BENCH_KEEP"));
  const QString appData = dir.filePath(QStringLiteral("appdata"));
  const QString tmp = dir.filePath(QStringLiteral("tmp"));
  QDir().mkpath(appData);
  QDir().mkpath(tmp);
  qputenv("APPDATA", appData.toUtf8());
  {
    AppStore s;
    s.boot();
    bench::fillStoreBook(s);
    OaSession login;
    login.username = QStringLiteral("bench");
    login.name = QStringLiteral("bench");
    login.at = Clock::now();
    s.session = login;
    s.onboarded = true;
    const FileOutcome out = s.write().result();
    if (!out.ok()) {
      std::printf("write failed: %s\n", qPrintable(out.reason()));
      return 1;
    }
    std::printf("data file        %.1f MiB\n", double(QFile(out.path).size()) / 1048576.0);
    if (qEnvironmentVariableIsSet("QJ_BENCH_KEEP")) {
      std::printf("kept             %s\n", qPrintable(dir.path()));
    }
  }

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("APPDATA"), appData);
  env.insert(QStringLiteral("TMPDIR"), tmp);
  env.insert(QStringLiteral("QJ_SYSLOG"), QStringLiteral("1"));
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  const QString log = QDir(tmp).filePath(QStringLiteral("qj_sys.log"));
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    QFile::remove(log);
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(QJ_PROGRAM), {});
    bool seen = false;
    while (t.elapsed() < kGiveUpMs && p.state() != QProcess::NotRunning) {
      if (logSays(log, "first frame")) {
        seen = true;
        break;
      }
      QThread::usleep(500);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.kill();
    p.waitForFinished();
    if (!seen) {
      std::printf("run %d: no first frame (%s)\n", i + 1,
                  p.readAllStandardError().left(400).constData());
      return 1;
    }
    std::printf("run %d           %.0f ms\n", i + 1, ms);
    runs.push_back(ms);
  }
  std::sort(runs.begin(), runs.end());
  std::printf("start to first frame: fastest %.0f ms, median %.0f ms\n", runs.front(),
              runs[runs.size() / 2]);
  return 0;
}
