// Writing and reading a large book: 100,000 vouchers of 3 lines, 20,000 invoices and 10,000
// personal entries. Prints the file size, the time of write (the state taken on the calling
// thread, then the file work), of the writes that follow a small change (they copy only what
// changed: write() compares every record, the write of the save timer and of the screens only
// those the change named), and of boot, and the peak resident memory. Boot is also timed in a
// process of its own ("bench_store --boot <folder>"), whose peak is boot's alone. The writes
// are timed again on a book twice as large (all ids different).

#include "bench/bench_store_book.h"
#include "core/base/clock.h"
#include "core/store/datafile.h"
#include "core/store/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qj;

namespace {

// The peak resident memory of this process image. Unlike getrusage's, it does not carry over
// the peak of the process that started this one.
double peakMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmHWM:")) {
        return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0; // kB
      }
    }
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Boots from the data folder under `appData` and prints the time and the peak.
int bootOnly(const QString& appData, double fileMiB) {
  qputenv("APPDATA", appData.toUtf8());
  const double base = peakMiB();
  AppStore r;
  QElapsedTimer t;
  t.start();
  r.boot();
  const qint64 bootMs = t.elapsed();
  const double peak = peakMiB();
  std::printf("boot, own process %lld ms, peak %.0f MiB = %.1f x file size (%.0f MiB before)\n",
              static_cast<long long>(bootMs), peak, peak / fileMiB, base);
  return r.vouchers.isEmpty() ? 1 : 0;
}

// Restores `file` into `r` as the settings page does, and stops the delayed write it schedules,
// so that the write timed next is the only one.
void restoreFrom(AppStore& r, const QString& file) {
  QFuture<FileOutcome> restored = r.restore(file);
  while (!restored.isFinished()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  r.saveTimer.stop();
}

void printTimes(const char* what, std::vector<double> ms, const char* runs = "") {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s calling thread min %.2f ms, median %.2f ms%s\n", what, ms.front(),
              ms[ms.size() / 2], runs);
}

// Times the calling thread's part of 15 writes, each after `change`: write(), or the named
// write of the save timer and of the screens when `named`, or `write` when given.
void timeWrites(AppStore& s, const char* what, const std::function<void()>& change,
                bool named = false, const std::function<QFuture<FileOutcome>()>& write = nullptr) {
  std::vector<double> ms;
  for (int i = 0; i < 15; ++i) {
    change();
    s.saveTimer.stop();
    QElapsedTimer c;
    c.start();
    QFuture<FileOutcome> next = write ? write() : named ? s.writeChanges() : s.write();
    ms.push_back(double(c.nsecsElapsed()) / 1e6);
    if (!next.result().ok()) {
      std::printf("write failed\n");
    }
    // Saves come half a second apart at the most: let this one's file work settle first.
    QThread::msleep(100);
  }
  printTimes((QByteArrayLiteral("next write, ") + what).constData(), ms);
}

// The writes the screens start, each after the change a user makes just before: the save
// button (Shell::save) after a voucher saved from its editor, and the close (CloseFlow) after
// an entry and an invoice saved from theirs. Each time a record further on.
void timeScreenWrites(AppStore& s, const char* book) {
  // The program's vouchers are always in order; the bench's are not until one is saved.
  (void)s.saveVoucher(std::make_shared<Voucher>(*s.vouchers.constFirst()), true);
  s.saveTimer.stop();
  s.write().waitForFinished();
  int step = 0;
  timeWrites(
      s, (QByteArray(book) + "save button:").constData(),
      [&] {
        const qsizetype at = (step++ * 7919) % s.vouchers.size();
        auto copy = std::make_shared<Voucher>(*std::as_const(s.vouchers)[at]);
        copy->lines[0].summary = QStringLiteral("改 %1").arg(step);
        (void)s.saveVoucher(copy, true);
      },
      true, [&] { return s.writeChanges(); });
  timeWrites(
      s, (QByteArray(book) + "close:").constData(),
      [&] {
        const auto& e = std::as_const(s.entries)[(step * 389) % s.entries.size()];
        e->note = QStringLiteral("改 %1").arg(step);
        s.updateEntry(e);
        auto in = std::make_shared<Invoice>(
            *std::as_const(s.invoices)[(step++ * 971) % s.invoices.size()]);
        in->memo = QStringLiteral("改 %1").arg(step);
        s.updateInvoice(in);
      },
      true,
      [&] {
        s.commitOpenEdits();
        return s.writeChanges();
      });
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--boot")) {
    return bootOnly(args[2], args[3].toDouble());
  }
  QTemporaryDir dir;
  dir.setAutoRemove(!qEnvironmentVariableIsSet("QJ_BENCH_KEEP"));
  qputenv("APPDATA", dir.path().toUtf8());
  const double base = peakMiB();
  QString file;
  {
    AppStore s;
    s.boot();
    s.primeWrites(); // as the program does once its start has come to rest
    bench::fillStoreBook(s);
    const double built = peakMiB();

    QElapsedTimer t;
    t.start();
    QFuture<FileOutcome> f = s.write();
    const qint64 callMs = t.elapsed(); // what the calling (UI) thread spends
    const FileOutcome out = f.result();
    const qint64 writeMs = t.elapsed();
    if (!out.ok()) {
      std::printf("write failed: %s\n", qPrintable(out.reason()));
      return 1;
    }
    file = out.path;
    t.restart();
    const QByteArray doc = datafile::encode(s, Clock::now());
    const qint64 encodeMs = t.elapsed();
    if (qEnvironmentVariableIsSet("QJ_BENCH_KEEP")) {
      std::printf("kept             %s\n", qPrintable(file));
    }
    std::printf("file size        %.1f MiB (%lld bytes)\n", double(doc.size()) / 1048576.0,
                static_cast<long long>(QFileInfo(file).size()));
    std::printf("encode           %lld ms\n", static_cast<long long>(encodeMs));
    std::printf("write            %lld ms (calling thread %lld ms)\n",
                static_cast<long long>(writeMs), static_cast<long long>(callMs));

    // The writes that follow: after one voucher edited in place, one added, nothing changed.
    const auto timedWrite = [&](const char* what, const std::function<void()>& change) {
      timeWrites(s, what, change);
    };
    int step = 0;
    timedWrite("one voucher edited:", [&] {
      s.vouchers[(step++ * 7919) % s.vouchers.size()]->lines[0].summary = QStringLiteral("改");
    });
    timedWrite("one voucher added:", [&] {
      auto v = std::make_shared<Voucher>(*s.vouchers.constLast());
      v->id = QStringLiteral("n%1").arg(step++);
      s.vouchers.insert((step * 7919) % s.vouchers.size(), v);
    });
    timedWrite("nothing changed:", [] {});
    timeWrites(
        s, "one voucher named:",
        [&] {
          const auto& v = std::as_const(s.vouchers)[(step++ * 7919) % s.vouchers.size()];
          v->lines[0].summary = QStringLiteral("改");
          s.noteEdited(*v);
        },
        true);
    std::printf("peak after write %.0f MiB (book in memory %.0f MiB)\n", peakMiB(), built - base);
  }
  {
    AppStore r;
    QElapsedTimer t;
    t.start();
    r.boot();
    const qint64 bootMs = t.elapsed();
    std::printf("boot             %lld ms (%lld vouchers, %lld invoices, %lld entries)\n",
                static_cast<long long>(bootMs), static_cast<long long>(r.vouchers.size()),
                static_cast<long long>(r.invoices.size()),
                static_cast<long long>(r.entries.size()));
    // As the program does once its start has come to rest.
    t.restart();
    r.primeWrites();
    std::printf("copies for writes, once the start rests %lld ms\n",
                static_cast<long long>(t.elapsed()));
    r.vouchers[0]->lines[0].summary = QStringLiteral("改");
    t.restart();
    QFuture<FileOutcome> w = r.write();
    std::printf("first write after boot, one voucher edited: calling thread %.2f ms\n",
                double(t.nsecsElapsed()) / 1e6);
    w.waitForFinished();
  }
  const double fileMiB = double(QFileInfo(file).size()) / 1048576.0;
  std::printf("peak memory      %.0f MiB = %.1f x file size\n", peakMiB(), peakMiB() / fileMiB);
  std::fflush(stdout);
  for (int i = 0; i < 3; ++i) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(app.applicationFilePath(),
                {QStringLiteral("--boot"), dir.path(), QString::number(fileMiB)});
    child.waitForFinished(-1);
  }
  // After the peak and the boots above, so that they stay the one book's.
  {
    // The first write after a restore is a named one, as every screen's: several restores.
    std::vector<double> ms;
    for (int k = 0; k < 7; ++k) {
      AppStore r;
      r.boot();
      restoreFrom(r, file);
      const auto& named = std::as_const(r.vouchers)[(k * 7919) % r.vouchers.size()];
      named->lines[0].summary = QStringLiteral("改");
      r.noteEdited(*named);
      r.saveTimer.stop();
      QElapsedTimer t;
      t.start();
      QFuture<FileOutcome> w = r.writeChanges();
      ms.push_back(double(t.nsecsElapsed()) / 1e6);
      w.waitForFinished();
    }
    printTimes("first write after restore, one voucher named:", ms, " (7 restores)");
  }
  {
    // The screens' writes on a book of its own, so that their edits leave the others' alone.
    AppStore r;
    r.boot();
    timeScreenWrites(r, "");
  }
  {
    // The first write after a restore, and the writes of a book twice as large.
    AppStore r;
    r.boot();
    restoreFrom(r, file);
    r.vouchers[0]->lines[0].summary = QStringLiteral("改");
    QElapsedTimer t;
    t.start();
    QFuture<FileOutcome> w = r.write();
    std::printf("first write after restore, one voucher edited: calling thread %.2f ms\n",
                double(t.nsecsElapsed()) / 1e6);
    w.waitForFinished();
    const auto& named = std::as_const(r.vouchers)[1];
    named->lines[0].summary = QStringLiteral("改");
    r.noteEdited(*named);
    r.saveTimer.stop();
    t.restart();
    w = r.writeChanges();
    std::printf("next write after restore, one voucher named: calling thread %.2f ms\n",
                double(t.nsecsElapsed()) / 1e6);
    w.waitForFinished();
    bench::fillStoreBook(r, 1);
    r.write().waitForFinished();
    int step = 0;
    timeWrites(r, "2x book, one edited:", [&] {
      r.vouchers[(step++ * 7919) % r.vouchers.size()]->lines[0].summary = QStringLiteral("改");
    });
    timeWrites(
        r, "2x book, one named:",
        [&] {
          const auto& v = std::as_const(r.vouchers)[(step++ * 7919) % r.vouchers.size()];
          v->lines[0].summary = QStringLiteral("改");
          r.noteEdited(*v);
        },
        true);
    timeScreenWrites(r, "2x book, ");
  }
  return 0;
}
