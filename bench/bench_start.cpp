// Start of the program with the store benchmarks' book: from starting the process to the first
// frame that shows the books, the way the user sees them.
//
// Two clocks. The program's own log: "first frame" (the first paint of the window, the frame's
// plain background while the entrance fade is still at nothing) and "first content" (the first
// frame in which the fade lets the page show and the page's first card is painted). And, on an
// X display, from outside: start_watch takes a picture of the window each time the X server
// says it changed and compares each with the settled window, which gives the first picture, the
// first with content (a tenth of the way from the blank window to the settled one), half-way
// and settled.
//
// Each run also starts the floor, a bare Qt Widgets window measured the same ways, just before,
// so the ratio to it stays fair on a busy machine; then the program on the book opened by
// default (the personal home) and on the company book (the dashboard). Prints each run, then
// the fastest and the median of each figure.
//
// Offscreen (no DISPLAY, or QT_QPA_PLATFORM=offscreen) only the log is read. On a display the
// watcher runs on the cores QJ_BENCH_WATCH_CPUS names (e.g. "5"), else on the benchmark's: pin
// the X server and the watcher away from the program's cores. Run in a network namespace of its
// own where other programs may hold the single-instance port. Programs given as arguments are
// started in place of this tree's, one after the other in each run (another tree's build, to
// compare side by side).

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

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using namespace qj;

namespace {

constexpr int kRuns = 7; // QJ_BENCH_RUNS gives another count
constexpr qint64 kGiveUpMs = 30000;
// An older program that never says "first content" is given this long after its first frame.
constexpr qint64 kContentGraceMs = 3000;
const QByteArray kFirstFrame = "first frame";
const QByteArray kFirstContent = "first content";

// The log's steps in the order they are written; each one's time runs from the step before
// (the first from starting the process).
struct Step {
  const char* line;
  const char* name;
};
constexpr std::array<Step, 7> kSteps{{
    {"single: bound 47831", "libraries, port"},
    {"before boot", "data folder lock"},
    {"after boot", "boot (read the book)"},
    {"before runApp", "skin, plan, window"},
    {"after runApp", "frame and page built"},
    {"first frame", "first paint"},
    {"first content", "page shown"},
}};
constexpr std::size_t kFrameStep = 5;
constexpr std::size_t kContentStep = 6;

// What the watcher saw, in ms after the start.
struct Seen {
  std::optional<double> paint, content, half, settled;
};

struct Run {
  std::array<std::optional<double>, kSteps.size()> at{}; // ms after the start, by step
  std::optional<Seen> seen;
  // The log's time of the frame that shows the books: its first content, or for a program
  // that does not say so its first frame.
  double shown() const { return at[kContentStep] ? *at[kContentStep] : at[kFrameStep].value_or(0); }
};

double msBetween(const DateTime& from, const DateTime& to) {
  return double(from.date().daysTo(to.date()) * DateTime::kMicrosPerDay + to.usecOfDay() -
                from.usecOfDay()) /
         1000.0;
}

qint64 monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void readSteps(Run& r, const QString& file, const DateTime& started) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    return;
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
}

QByteArray readLog(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool says(const QByteArray& log, const QByteArray& line) { return log.contains(" " + line + "\n"); }

// The outside view: start_watch beside the program.
class Watch {
public:
  bool start(const QString& program, const std::vector<int>& cpus) {
    if (!cpus.empty()) {
      p_.setChildProcessModifier([cpus] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c : cpus) {
          CPU_SET(c, &set);
        }
        sched_setaffinity(0, sizeof set, &set);
      });
    }
    p_.start(program, {});
    return p_.waitForStarted() && waitFor("ready", 5000);
  }
  bool quiet() { return lines().contains(QByteArrayLiteral("quiet")); }
  Seen stop(qint64 startedNs) {
    p_.write("stop\n");
    p_.closeWriteChannel();
    p_.waitForFinished(10000);
    lines();
    Seen s;
    for (const QByteArray& l : seen_) {
      const QList<QByteArray> w = l.split(' ');
      if (w.size() != 2) {
        continue;
      }
      const double ms = double(w[1].toLongLong() - startedNs) / 1e6;
      if (w[0] == "paint") {
        s.paint = ms;
      } else if (w[0] == "content") {
        s.content = ms;
      } else if (w[0] == "half") {
        s.half = ms;
      } else if (w[0] == "settled") {
        s.settled = ms;
      }
    }
    return s;
  }

private:
  const QList<QByteArray>& lines() {
    while (p_.canReadLine()) {
      seen_.append(p_.readLine().trimmed());
    }
    return seen_;
  }
  bool waitFor(const QByteArray& line, int ms) {
    QElapsedTimer t;
    t.start();
    while (!lines().contains(line)) {
      if (t.elapsed() > ms || !p_.waitForReadyRead(50)) {
        if (t.elapsed() > ms || p_.state() == QProcess::NotRunning) {
          return false;
        }
      }
    }
    return true;
  }

  QProcess p_;
  QList<QByteArray> seen_;
};

struct Options {
  QProcessEnvironment env;
  QString log;
  std::optional<QString> watcher; // the outside view, on a display
  std::vector<int> watchCpus;
};

// Starts `program` and waits for the frame that shows its books in the log (and, watched, for
// the window to settle).
std::optional<Run> startOnce(const QString& program, const QString& appData, const Options& o) {
  QFile::remove(o.log);
  QProcessEnvironment env = o.env;
  env.insert(QStringLiteral("APPDATA"), appData);
  std::optional<Watch> watch;
  if (o.watcher) {
    watch.emplace();
    if (!watch->start(*o.watcher, o.watchCpus)) {
      std::printf("start_watch did not start\n");
      return std::nullopt;
    }
  }
  QProcess p;
  p.setProcessEnvironment(env);
  const DateTime started = Clock::now();
  const qint64 startedNs = monotonicNs();
  QElapsedTimer t;
  t.start();
  p.start(program, {});
  bool seen = false;
  std::optional<qint64> frameAt;
  while (t.elapsed() < kGiveUpMs && p.state() != QProcess::NotRunning) {
    const QByteArray log = readLog(o.log);
    if (!frameAt && says(log, kFirstFrame)) {
      frameAt = t.elapsed();
    }
    const bool shown =
        says(log, kFirstContent) || (frameAt && t.elapsed() - *frameAt > kContentGraceMs);
    if (shown && (!watch || watch->quiet() ||
                  t.elapsed() - frameAt.value_or(t.elapsed()) > kContentGraceMs)) {
      seen = frameAt.has_value();
      break;
    }
    QThread::usleep(watch ? 5000 : 500);
  }
  p.kill();
  p.waitForFinished();
  Run r;
  if (watch) {
    r.seen = watch->stop(startedNs);
  }
  if (!seen) {
    std::printf("%s: no first frame (%s)\n", qPrintable(QFileInfo(program).fileName()),
                p.readAllStandardError().left(400).constData());
    return std::nullopt;
  }
  readSteps(r, o.log, started);
  return r;
}

struct Figures {
  double fastest = 0;
  double median = 0;
};

Figures figures(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? Figures{} : Figures{v.front(), v[v.size() / 2]};
}

// Every figure of one program on one book, over the runs.
struct Series {
  std::map<std::string, std::vector<double>> by;
  void add(const std::string& name, std::optional<double> v) {
    if (v) {
      by[name].push_back(*v);
    }
  }
  void print(const char* name) const {
    const auto it = by.find(name);
    if (it == by.end()) {
      return;
    }
    const Figures f = figures(it->second);
    std::printf("    %-34s fastest %6.0f ms   median %6.0f ms   (%zu runs)\n", name, f.fastest,
                f.median, it->second.size());
  }
};

void addRun(Series& s, const Run& r) {
  s.add("log: first frame", r.at[kFrameStep]);
  s.add("log: first content", r.at[kContentStep]);
  if (r.seen) {
    s.add("outside: first picture", r.seen->paint);
    s.add("outside: first content", r.seen->content);
    s.add("outside: half-way", r.seen->half);
    s.add("outside: settled", r.seen->settled);
  }
}

QString cell(std::optional<double> v) {
  return v ? QString::number(*v, 'f', 0) : QStringLiteral("-");
}

// Writes the book into `appData` with `mode` as the book opened at start; the lock file.
std::optional<QString> writeBook(const QString& appData, BookMode mode) {
  QDir().mkpath(appData);
  qputenv("APPDATA", appData.toUtf8());
  AppStore s;
  const QString lockFile = DataLock::lockPath(s.dataDir());
  s.boot();
  bench::fillStoreBook(s);
  OaSession login;
  login.username = QStringLiteral("bench");
  login.name = QStringLiteral("bench");
  login.at = Clock::now();
  s.session = login;
  s.onboarded = true;
  s.defaultMode = mode;
  const FileOutcome out = s.write().result();
  if (!out.ok()) {
    std::printf("write failed: %s\n", qPrintable(out.reason()));
    return std::nullopt;
  }
  std::printf("data file        %.1f MiB (%s)\n", double(QFile(out.path).size()) / 1048576.0,
              mode == BookMode::personal ? "personal home" : "company dashboard");
  return lockFile;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0); // each run as it ends, also into a file
  const int runs = qEnvironmentVariableIsSet("QJ_BENCH_RUNS")
                       ? std::max(1, qEnvironmentVariableIntValue("QJ_BENCH_RUNS"))
                       : kRuns;
  QTemporaryDir dir;
  dir.setAutoRemove(!qEnvironmentVariableIsSet("QJ_BENCH_KEEP"));
  const QString tmp = dir.filePath(QStringLiteral("tmp"));
  QDir().mkpath(tmp);
  struct Book {
    const char* name;
    QString appData;
    QString lockFile;
  };
  // The default book opens the personal home; the company book's only difference is its
  // book at start.
  std::vector<Book> books{{"personal home", dir.filePath(QStringLiteral("personal")), {}},
                          {"company dashboard", dir.filePath(QStringLiteral("company")), {}}};
  for (Book& b : books) {
    const std::optional<QString> lock =
        writeBook(b.appData, &b == &books.front() ? BookMode::personal : BookMode::company);
    if (!lock) {
      return 1;
    }
    // Each run is ended by a kill, which leaves its lock behind; a user's next start follows
    // a program that ended and let its lock go.
    b.lockFile = *lock;
  }
  if (qEnvironmentVariableIsSet("QJ_BENCH_KEEP")) {
    std::printf("kept             %s\n", qPrintable(dir.path()));
  }

  Options o;
  o.env = QProcessEnvironment::systemEnvironment();
  o.env.insert(QStringLiteral("TMPDIR"), tmp);
  o.env.insert(QStringLiteral("QJ_SYSLOG"), QStringLiteral("1"));
  const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") &&
                       o.env.value(QStringLiteral("QT_QPA_PLATFORM")) != QLatin1String("offscreen");
  if (!display) {
    o.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
#ifdef QJ_WATCH
  if (display) {
    o.watcher = QStringLiteral(QJ_WATCH);
    for (const QString& c :
         qEnvironmentVariable("QJ_BENCH_WATCH_CPUS").split(',', Qt::SkipEmptyParts)) {
      o.watchCpus.push_back(c.toInt());
    }
  }
#endif
  std::printf("%s\n", o.watcher ? "watched from outside on the display too"
                                : "log only (no display, or start_watch not built)");
  o.log = QDir(tmp).filePath(QStringLiteral("qj_sys.log"));
  QStringList programs = QCoreApplication::arguments().mid(1);
  if (programs.isEmpty()) {
    programs << QStringLiteral(QJ_PROGRAM);
  }
  Series floor;
  std::vector<Series> series(std::size_t(programs.size()) * books.size());
  std::vector<std::vector<double>> ratio(series.size());
  std::vector<std::array<std::vector<double>, kSteps.size()>> steps(series.size());
  std::printf("each run: the frame that shows the books by the log, and from outside the first "
              "picture / first content / half-way / settled; ms of each log step\n");
  for (int i = 0; i < runs; ++i) {
    const std::optional<Run> bare = startOnce(QStringLiteral(QJ_FLOOR), books[0].appData, o);
    if (!bare) {
      return 1;
    }
    addRun(floor, *bare);
    const auto outside = [](const Run& r) {
      return r.seen ? QStringLiteral("%1 / %2 / %3 / %4")
                          .arg(cell(r.seen->paint), cell(r.seen->content), cell(r.seen->half),
                               cell(r.seen->settled))
                    : QStringLiteral("-");
    };
    std::printf("run %d  floor          %4.0f ms   outside %s\n", i + 1, bare->shown(),
                qPrintable(outside(*bare)));
    for (qsizetype k = 0; k < programs.size(); ++k) {
      for (std::size_t b = 0; b < books.size(); ++b) {
        QFile::remove(books[b].lockFile);
        const std::optional<Run> run = startOnce(programs[k], books[b].appData, o);
        if (!run) {
          return 1;
        }
        const std::size_t at = std::size_t(k) * books.size() + b;
        addRun(series[at], *run);
        ratio[at].push_back(run->shown() / bare->shown());
        std::printf("       %-14.14s %4.0f ms   outside %s   ratio %.2f  |",
                    programs.size() > 1
                        ? qPrintable(QStringLiteral("%1 %2").arg(k + 1).arg(books[b].name))
                        : books[b].name,
                    run->shown(), qPrintable(outside(*run)), run->shown() / bare->shown());
        double before = 0;
        for (std::size_t s = 0; s < kSteps.size(); ++s) {
          if (run->at[s]) {
            steps[at][s].push_back(*run->at[s] - before);
            std::printf(" %.0f", *run->at[s] - before);
            before = *run->at[s];
          } else {
            std::printf(" -");
          }
        }
        std::printf("\n");
      }
    }
  }
  const char* names[] = {"log: first frame",       "log: first content", "outside: first picture",
                         "outside: first content", "outside: half-way",  "outside: settled"};
  std::printf("floor (bare Qt window):\n");
  for (const char* n : names) {
    floor.print(n);
  }
  for (qsizetype k = 0; k < programs.size(); ++k) {
    for (std::size_t b = 0; b < books.size(); ++b) {
      const std::size_t at = std::size_t(k) * books.size() + b;
      std::printf("%s, %s:\n", qPrintable(QFileInfo(programs[k]).absoluteFilePath()),
                  books[b].name);
      std::printf("  steps by the log:\n");
      for (std::size_t s = 0; s < kSteps.size(); ++s) {
        if (steps[at][s].empty()) {
          continue;
        }
        const Figures f = figures(steps[at][s]);
        std::printf("    %-34s fastest %6.1f ms   median %6.1f ms\n", kSteps[s].name, f.fastest,
                    f.median);
      }
      std::printf("  start to:\n");
      for (const char* n : names) {
        series[at].print(n);
      }
      std::printf("  the frame that shows the books, by the log: %.2f x the floor (median of the "
                  "runs' ratios)\n",
                  figures(ratio[at]).median);
    }
  }
  return 0;
}
