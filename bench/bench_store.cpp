// Writing and reading a large book: 100,000 vouchers of 3 lines, 20,000 invoices and 10,000
// personal entries. Prints the file size, the time of write (the state taken on the calling
// thread, then the file work), of the writes that follow a small change (they copy only what
// changed), and of boot, and the peak resident memory.

#include "core/base/clock.h"
#include "core/store/datafile.h"
#include "core/store/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qj;

namespace {

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void fillBook(AppStore& s) {
  const QString summaries[] = {QStringLiteral("销售商品 · 星河公司"), QStringLiteral("采购原材料"),
                               QStringLiteral("支付房租")};
  s.vouchers.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    auto v = std::make_shared<Voucher>();
    v->id = QStringLiteral("v%1").arg(1767225600000000LL + i);
    v->date = DateTime::of(2026, 1 + i % 12, 1 + i % 28, 9);
    v->no = i / 12 + 1;
    const qint64 amount = 10000 + (i * 37) % 900000;
    const QString& text = summaries[i % 3];
    v->lines = {{QStringLiteral("1122"), text, amount + amount * 13 / 100, 0},
                {QStringLiteral("5001"), text, 0, amount},
                {QStringLiteral("22210101"), QStringLiteral("销项税额"), 0, amount * 13 / 100}};
    v->status = VoucherStatus::posted;
    s.vouchers.append(v);
  }
  s.invoices.reserve(20000);
  for (int i = 0; i < 20000; ++i) {
    auto inv = std::make_shared<Invoice>();
    inv->id = QStringLiteral("inv%1").arg(i);
    inv->dir = i % 2 ? InvoiceDir::input : InvoiceDir::output;
    inv->kind = InvoiceKind::special;
    inv->number = QStringLiteral("%1").arg(44000000 + i, 8, 10, QLatin1Char('0'));
    inv->date = DateTime::of(2026, 1 + i % 12, 1 + i % 28);
    inv->party = QStringLiteral("长沙星河网络科技有限公司");
    inv->amount = 100000 + i;
    inv->rate = 0.13;
    inv->tax = inv->amount * 13 / 100;
    inv->total = inv->amount + inv->tax;
    s.invoices.append(inv);
  }
  s.entries.reserve(10000);
  for (int i = 0; i < 10000; ++i) {
    auto e = std::make_shared<PersonalEntry>();
    e->id = QStringLiteral("pe%1").arg(1767225600000000LL + i);
    e->date = DateTime::of(2026, 1 + i % 12, 1 + i % 28);
    e->income = i % 3 == 0;
    e->kind = e->income ? IncomeKind::salary : IncomeKind::other;
    e->category = e->income ? QStringLiteral("工资") : QStringLiteral("餐饮");
    e->amount = 3000 + i;
    e->note = QStringLiteral("备注");
    s.entries.append(e);
  }
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  dir.setAutoRemove(!qEnvironmentVariableIsSet("QJ_BENCH_KEEP"));
  qputenv("APPDATA", dir.path().toUtf8());
  const double base = peakMiB();
  QString file;
  {
    AppStore s;
    s.boot();
    fillBook(s);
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
      std::vector<double> ms;
      for (int i = 0; i < 15; ++i) {
        change();
        QElapsedTimer c;
        c.start();
        QFuture<FileOutcome> next = s.write();
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
        if (!next.result().ok()) {
          std::printf("write failed\n");
        }
        // Saves come half a second apart at the most: let this one's file work settle first.
        QThread::msleep(100);
      }
      std::sort(ms.begin(), ms.end());
      std::printf("next write, %-22s calling thread min %.2f ms, median %.2f ms\n", what,
                  ms.front(), ms[ms.size() / 2]);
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
    r.vouchers[0]->lines[0].summary = QStringLiteral("改");
    t.restart();
    QFuture<FileOutcome> w = r.write();
    std::printf("first write after boot, one voucher edited: calling thread %.2f ms\n",
                double(t.nsecsElapsed()) / 1e6);
    w.waitForFinished();
  }
  const double fileMiB = double(QFileInfo(file).size()) / 1048576.0;
  std::printf("peak memory      %.0f MiB = %.1f x file size\n", peakMiB(), peakMiB() / fileMiB);
  return 0;
}
