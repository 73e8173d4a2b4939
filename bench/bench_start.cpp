// Start of the program with the store benchmarks' book: from starting the process to the
// first painted frame of the signed-in frame, read from the program's own log ("first
// frame"). Each run also starts the floor, a bare Qt Widgets window measured the same way,
// just before, so the ratio to it stays fair on a busy machine. Prints each run with its
// ratio and where its time went by the log's steps, then the fastest and the median of each.
// Run offscreen or on a display, in a network namespace of its own where other programs may
// hold the single-instance port. A program given as the argument is started in place of this
// tree's (another tree's build, to compare side by side).

#include "bench/bench_store_book.h"
#include "core/base/clock.h"
#include "core/store/data_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

using namespace qj;

namespace {

constexpr int kRuns = 7;
constexpr qint64 kGiveUpMs = 30000;
const QByteArray kFirstFrame = "first frame";

// The log's steps in the order they are written; each one's time runs from the step before
// (the first from starting the process).
struct Step {
  const char* line;
  const char* name;
};
constexpr std::array<Step, 6> kSteps{{
    {"single: bound 47831", "libraries, port"},
    {"before boot", "data folder lock"},
    {"after boot", "boot (read the book)"},
    {"before runApp", "skin, plan, window"},
    {"after runApp", "frame and page built"},
    {"first frame", "first paint"},
}};

struct Run {
  double ms = 0;
  std::array<std::optional<double>, kSteps.size()> at{}; // ms after the start, by step
};

double msBetween(const DateTime& from, const DateTime& to) {
  return double(from.date().daysTo(to.date()) * DateTime::kMicrosPerDay + to.usecOfDay() -
                from.usecOfDay()) /
         1000.0;
}

Run readSteps(const QString& file, const DateTime& started, double ms) {
  Run r;
  r.ms = ms;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    return r;
  }
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const qsizetype space = raw.indexOf(' ');
    if (space < 0) {
      continue;
    }
    const std::optional<DateTime> at = DateTime::parseIso(QString::fromLatin1(raw.left(space)));
    const QByteArray line = raw.mid(space + 1);
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
      if (at && !r.at[i] && line == kSteps[i].line) {
        r.at[i] = msBetween(started, *at);
      }
    }
  }
  return r;
}

bool logSays(const QString& file, const QByteArray& line) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) && f.readAll().contains(" " + line + "\n");
}

// Starts `program` and waits for its first frame in the log; the time from the start to the
// moment the log said so.
std::optional<Run> startOnce(const QString& program, const QProcessEnvironment& env,
                             const QString& log) {
  QFile::remove(log);
  QProcess p;
  p.setProcessEnvironment(env);
  const DateTime started = Clock::now();
  QElapsedTimer t;
  t.start();
  p.start(program, {});
  bool seen = false;
  while (t.elapsed() < kGiveUpMs && p.state() != QProcess::NotRunning) {
    if (logSays(log, kFirstFrame)) {
      seen = true;
      break;
    }
    QThread::usleep(500);
  }
  const double ms = double(t.nsecsElapsed()) / 1e6;
  p.kill();
  p.waitForFinished();
  if (!seen) {
    std::printf("%s: no first frame (%s)\n", qPrintable(QFileInfo(program).fileName()),
                p.readAllStandardError().left(400).constData());
    return std::nullopt;
  }
  return readSteps(log, started, ms);
}

struct Figures {
  double fastest = 0;
  double median = 0;
};

Figures figures(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? Figures{} : Figures{v.front(), v[v.size() / 2]};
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
  // Each run is ended by a kill, which leaves its lock behind; a user's next start follows a
  // program that ended and let its lock go.
  QString lockFile;
  {
    AppStore s;
    lockFile = DataLock::lockPath(s.dataDir());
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
  const QStringList args = QCoreApplication::arguments();
  const QString programFile = args.size() > 1 ? args[1] : QStringLiteral(QJ_PROGRAM);
  std::vector<double> program, floor, ratio;
  std::array<std::vector<double>, kSteps.size()> steps;
  std::printf("each run: program, floor, ratio | ms of each step below, in order\n");
  for (int i = 0; i < kRuns; ++i) {
    const std::optional<Run> bare = startOnce(QStringLiteral(QJ_FLOOR), env, log);
    QFile::remove(lockFile);
    const std::optional<Run> run = startOnce(programFile, env, log);
    if (!bare || !run) {
      return 1;
    }
    program.push_back(run->ms);
    floor.push_back(bare->ms);
    ratio.push_back(run->ms / bare->ms);
    std::printf("run %d           %.0f ms   floor %.0f ms   ratio %.2f  |", i + 1, run->ms,
                bare->ms, run->ms / bare->ms);
    double before = 0;
    for (std::size_t k = 0; k < kSteps.size(); ++k) {
      if (run->at[k]) {
        steps[k].push_back(*run->at[k] - before);
        std::printf(" %.0f", *run->at[k] - before);
        before = *run->at[k];
      } else {
        std::printf(" -");
      }
    }
    std::printf("\n");
  }
  std::printf("steps, median over the runs:\n");
  for (std::size_t k = 0; k < kSteps.size(); ++k) {
    const Figures f = figures(steps[k]);
    std::printf("  %-22s fastest %5.1f ms   median %5.1f ms\n", kSteps[k].name, f.fastest,
                f.median);
  }
  const Figures p = figures(program);
  const Figures b = figures(floor);
  std::printf("floor (bare Qt window): fastest %.0f ms, median %.0f ms\n", b.fastest, b.median);
  std::printf("start to first frame: fastest %.0f ms, median %.0f ms, %.2f x the floor (median "
              "of the runs' ratios)\n",
              p.fastest, p.median, figures(ratio).median);
  return 0;
}
