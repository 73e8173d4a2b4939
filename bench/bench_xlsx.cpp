// The invoice book of 20,000 invoices: written by the exporter (content, workbook, file) and,
// in the same run, the same sheet written with libxlsxwriter. Prints the best of several runs.

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/books/enums.h"
#include "core/store/store.h"
#include "core/xlsx/export_content.h"
#include "core/xlsx/exporter.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace qj;

namespace {

constexpr int kInvoices = 20000;
// Both writers run kRuns times and only each one's fastest time is kept.
constexpr int kRuns = 5;

// Every invoice is dated in September 2026, days 1 to 30 at hours 9 to 16, so main's range lists
// all 20,000; every third one, from i = 0, is an input invoice.
void fillInvoices(AppStore& store) {
  const QString parties[] = {
      QStringLiteral("长沙星河科技有限公司"), QStringLiteral("湖南岳麓数据服务有限公司"),
      QStringLiteral("北京云桥信息技术有限公司"), QStringLiteral("深圳前海软件有限公司")};
  for (int i = 0; i < kInvoices; ++i) {
    auto inv = std::make_shared<Invoice>();
    inv->id = QStringLiteral("inv%1").arg(i);
    inv->dir = i % 3 ? InvoiceDir::output : InvoiceDir::input;
    // Zero-padded to 16 digits after the prefix: i = 7 gives 2643, fifteen zeros, then 7.
    inv->number = QStringLiteral("2643%1").arg(i, 16, 10, QLatin1Char('0'));
    inv->date = DateTime::of(2026, 9, 1 + i % 30, 9 + i % 8);
    inv->party = parties[i % 4];
    inv->amount = 100000 + qint64(i) * 37;
    inv->rate = i % 2 ? 0.13 : 0.06;
    // Tax is rounded to the nearest unit of the amount: i = 1 gives 100037 at 0.13, so 13004.81,
    // then 13005 and a total of 113042.
    inv->tax = std::llround(double(inv->amount) * inv->rate);
    inv->total = inv->amount + inv->tax;
    inv->status = InvoiceStatus(i % 4);
    store.invoices.append(inv);
  }
}

// The same sheet as the exporter's invoice book: title, the two texts, header, rows.
bool writeWithLibxlsxwriter(const AppStore& store, const DateTime& from, const DateTime& to,
                            const QByteArray& path) {
  lxw_workbook* wb = workbook_new(path.constData());
  // workbook_new returns null when it cannot set the workbook up; the caller then reports failure.
  if (!wb) {
    return false;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "发票台账");
  // The four formats are made once and passed to every cell that shares them.
  lxw_format* title = workbook_add_format(wb);
  format_set_bold(title);
  format_set_font_size(title, 16);
  format_set_font_name(title, "MiSans");
  lxw_format* header = workbook_add_format(wb);
  format_set_bold(header);
  format_set_font_name(header, "MiSans");
  format_set_pattern(header, LXW_PATTERN_SOLID);
  format_set_bg_color(header, 0xF3F1EC);
  format_set_bottom(header, LXW_BORDER_THIN);
  format_set_bottom_color(header, 0xD9D5CC);
  lxw_format* text = workbook_add_format(wb);
  format_set_font_name(text, "MiSans");
  lxw_format* money = workbook_add_format(wb);
  format_set_font_name(money, "MiSans");
  format_set_num_format(money, "#,##0.00");

  // Column widths in characters, one for each of the nine captions written below.
  const double widths[] = {12, 8, 20, 30, 14, 8, 12, 14, 10};
  for (lxw_col_t c = 0; c < 9; ++c) {
    worksheet_set_column(ws, c, c, widths[c], nullptr);
  }

  QList<const Invoice*> listed;
  for (const auto& inv : store.invoices) {
    // Only calendar dates are compared, so the times of day on the invoices and on from and to
    // cannot drop an invoice on the range's first or last day.
    if (inv->date.date() >= from.date() && inv->date.date() <= to.date()) {
      listed.append(inv.get());
    }
  }
  // A stable sort keeps store order among invoices with equal date and time, such as the many here
  // sharing a day and hour.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Invoice* a, const Invoice* b) { return a->date < b->date; });

  worksheet_set_row(ws, 0, 28, nullptr);
  worksheet_write_string(ws, 0, 0, "发票台账", title);
  worksheet_set_row(ws, 1, 20, nullptr);
  worksheet_write_string(ws, 1, 0, ("编制单位：" + store.company.name).toUtf8().constData(), text);
  worksheet_write_string(
      ws, 1, 1, ("期间：" + dateStr(from) + " 至 " + dateStr(to)).toUtf8().constData(), text);
  worksheet_set_row(ws, 2, 20, nullptr);
  // Row 2 gets a height but no cells, leaving a blank line above the header in row 3.
  worksheet_set_row(ws, 3, 20, nullptr);
  const char* captions[] = {"日期", "类型", "发票号码", "对方单位", "不含税金额",
                            "税率", "税额", "价税合计", "状态"};
  for (lxw_col_t c = 0; c < 9; ++c) {
    worksheet_write_string(ws, 3, c, captions[c], header);
  }
  lxw_row_t r = 4;
  for (const Invoice* inv : listed) {
    worksheet_set_row(ws, r, 20, nullptr);
    worksheet_write_string(ws, r, 0, dateStr(inv->date).toUtf8().constData(), text);
    worksheet_write_string(ws, r, 1, inv->dir == InvoiceDir::output ? "销项" : "进项", text);
    worksheet_write_string(ws, r, 2, inv->number.toUtf8().constData(), text);
    worksheet_write_string(ws, r, 3, inv->party.toUtf8().constData(), text);
    // Amounts are held in hundredths and shown in units; the rate 0.13 is written as 13 under the
    // money format.
    worksheet_write_number(ws, r, 4, double(inv->amount) / 100.0, money);
    worksheet_write_number(ws, r, 5, std::round(inv->rate * 10000.0) / 100.0, money);
    worksheet_write_number(ws, r, 6, double(inv->tax) / 100.0, money);
    worksheet_write_number(ws, r, 7, double(inv->total) / 100.0, money);
    worksheet_write_string(ws, r, 8, enumName(inv->status).toUtf8().constData(), text);
    ++r;
  }
  // Closing writes the file and frees the workbook, so the timed call covers the file work too.
  return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  // Points the profile variable at the temporary folder, which is removed with home when main
  // returns.
  qputenv("USERPROFILE", home.path().toUtf8());
  // A fixed clock keeps any date the exporter takes from the clock the same on every run.
  Clock::setFixed(DateTime::of(2026, 10, 8, 9, 30));

  AppStore store;
  fillInvoices(store);
  const DateTime from = DateTime::of(2026, 9, 1);
  const DateTime to = DateTime::of(2026, 9, 30);
  const QByteArray lxwPath = QDir(home.path()).filePath(QStringLiteral("lxw.xlsx")).toUtf8();

  // Starting at the largest value lets the first run's time replace it.
  qint64 oursBest = std::numeric_limits<qint64>::max();
  qint64 lxwBest = std::numeric_limits<qint64>::max();
  QString oursPath;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer t;
    t.start();
    // Waiting on the future puts the exporter's background work inside the timed span.
    QFuture<FileOutcome> f = Exporter::invoiceBook(store, from, to);
    f.waitForFinished();
    oursBest = std::min(oursBest, t.nsecsElapsed());
    if (!f.result().ok()) {
      std::fprintf(stderr, "exporter: %s\n", qPrintable(f.result().reason()));
      return 1;
    }
    oursPath = f.result().path;

    t.restart();
    if (!writeWithLibxlsxwriter(store, from, to, lxwPath)) {
      std::fprintf(stderr, "libxlsxwriter failed\n");
      return 1;
    }
    lxwBest = std::min(lxwBest, t.nsecsElapsed());
  }

  const double ours = double(oursBest) / 1e6;
  const double lxw = double(lxwBest) / 1e6;
  std::printf("invoice book, %d invoices, best of %d runs\n", kInvoices, kRuns);
  std::printf("  exporter (ours):  %8.1f ms  %9lld bytes\n", ours,
              static_cast<long long>(QFileInfo(oursPath).size()));
  std::printf("  libxlsxwriter:    %8.1f ms  %9lld bytes\n", lxw,
              static_cast<long long>(QFileInfo(QString::fromUtf8(lxwPath)).size()));
  // Below 1 means the exporter was faster.
  std::printf("  ratio ours/libxlsxwriter: %.2f\n", ours / lxw);
  return 0;
}
