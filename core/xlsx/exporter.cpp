/*
 * Turns the contents built by export_content into files. Each public call makes its target folder
 * and builds the contents at once on the caller's thread, then queues the writing on the one
 * shared FileQueue and returns its future. A filing package gets a new folder named by the period
 * key and the current minute. Its three workbooks are written first, then the manifest, which is
 * stamped when written, then the instructions, and the first failure ends the job with its reason.
 * Failures found before queueing come back as futures that are already finished, and waitForIdle
 * drains the queue.
 */
#include "core/xlsx/exporter.h"

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/figures/accounting.h"
#include "core/json/json_writer.h"
#include "core/store/store.h"
#include "core/tax/tax_planner.h"
#include "core/xlsx/export_content.h"
#include "core/xlsx/safe_file_name.h"

#include <QDir>
#include <QSaveFile>

#include <utility>

namespace qj {

namespace {

// Kept for the whole run: exports may still be writing while the program shuts down.
FileQueue& queue() {
  // Never deleted, so no destructor tears the queue down at exit while a job still uses it.
  static FileQueue* q = new FileQueue;
  return *q;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

std::optional<Failure> makeFolder(const QString& folder) {
  // mkpath also succeeds when the folder already exists, so repeated exports reuse it.
  if (QDir().mkpath(folder)) {
    return std::nullopt;
  }
  return Failure{QStringLiteral("无法创建文件夹“%1”").arg(shown(folder))};
}

// QSaveFile removes its temporary file on every failure.
std::optional<Failure> writeBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // A short write counts as a failure too. Only commit() moves the temporary file into place, so a
  // failed write leaves any earlier file at path as it was.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
    return std::nullopt;
  }
  const QString reason = file.errorString();
  file.cancelWriting();
  return Failure{QStringLiteral("无法写入文件“%1”：%2").arg(shown(path), reason)};
}

QFuture<FileOutcome> failed(Failure why) {
  return FileQueue::done(FileOutcome::failed(std::move(why)));
}

// yyyyMMdd-HHmm
QString minuteStamp(const DateTime& t) {
  // For example, 9 March 2026 at 14:05 gives 20260309-1405.
  return QString::number(t.year()) + two(t.month()) + two(t.day()) + QLatin1Char('-') +
         two(t.hour()) + two(t.minute());
}

} // namespace

QString Exporter::exportDir(const AppStore& store) {
  return QDir(store.docsDir()).filePath(QStringLiteral("申报包"));
}

QString Exporter::reportDir(const AppStore& store) {
  return QDir(store.docsDir()).filePath(QStringLiteral("报表"));
}

QFuture<FileOutcome> Exporter::writeXlsx(const QString& folder, const QString& name,
                                         const Xlsx& book) {
  if (std::optional<Failure> why = makeFolder(folder)) {
    return failed(*std::move(why));
  }
  // Only the name is passed through safeFileName; folder is used as given.
  const QString path = QDir(folder).filePath(safeFileName(name) + QStringLiteral(".xlsx"));
  // path and book are captured by value because the job runs later on the worker.
  return queue().run<FileOutcome>([path, book] {
    if (std::optional<Failure> why = book.save(path)) {
      return FileOutcome::failed(*std::move(why));
    }
    return FileOutcome::made(path);
  });
}

QFuture<FileOutcome> Exporter::filingPackage(const AppStore& store, const DateTime& date) {
  if (!date.isValid()) {
    return failed(Failure{QStringLiteral("申报包的日期无效")});
  }
  // The folder is made before any contents are built, so a failure here skips all the computing.
  const QString folder =
      QDir(exportDir(store))
          .filePath(monthStr(date) + QLatin1Char('_') + minuteStamp(Clock::now()));
  if (std::optional<Failure> why = makeFolder(folder)) {
    return failed(*std::move(why));
  }

  // The data and the company are copied out here, on the store's thread, so the queued job reads
  // only its own captures.
  const FilingData data = TaxPlanner::filingData(store, date);
  const Company company = store.company;
  const std::pair<const char*, Xlsx> books[] = {
      {kVatBookFile, vatWorkbook(company, data)},
      {kCitBookFile, citWorkbook(store, data)},
      {kStatementsBookFile, statementsWorkbook(company, data)},
  };
  QList<std::pair<QString, Xlsx>> workbooks;
  for (const auto& [file, book] : books) {
    workbooks.append({QDir(folder).filePath(QString::fromUtf8(file)), book});
  }
  const QByteArray instructions = packageInstructions(data);

  return queue().run<FileOutcome>([folder, workbooks, company, data, instructions] {
    const QDir dir(folder);
    for (const auto& [path, book] : workbooks) {
      if (std::optional<Failure> why = book.save(path)) {
        return FileOutcome::failed(*std::move(why));
      }
    }
    // The manifest's time is taken when the job runs, which can be later than the folder's minute
    // stamp.
    const QByteArray manifest = writeJson(packageManifest(company, data, Clock::now()), 2);
    // Each entry refers to manifest or to the captured instructions, and both outlive the loop
    // below.
    const std::pair<const char*, const QByteArray&> files[] = {{kManifestFile, manifest},
                                                               {kInstructionsFile, instructions}};
    for (const auto& [file, bytes] : files) {
      if (std::optional<Failure> why = writeBytes(dir.filePath(QString::fromUtf8(file)), bytes)) {
        return FileOutcome::failed(*std::move(why));
      }
    }
    return FileOutcome::made(folder);
  });
}

QFuture<FileOutcome> Exporter::statement(const AppStore& store, const Statement& statement,
                                         const QString& periodText) {
  return writeXlsx(reportDir(store), statement.title + QLatin1Char('_') + periodText,
                   statementWorkbook(store.company, statement, periodText));
}

QFuture<FileOutcome> Exporter::invoiceBook(const AppStore& store, const DateTime& from,
                                           const DateTime& to) {
  return writeXlsx(reportDir(store), QStringLiteral("发票台账_") + monthStr(from),
                   invoiceBookWorkbook(store, from, to));
}

QFuture<FileOutcome> Exporter::trialBalanceBook(const AppStore& store, const DateTime& from,
                                                const DateTime& to) {
  return writeXlsx(reportDir(store), QStringLiteral("科目余额表_") + monthStr(from),
                   trialBalanceWorkbook(store, from, to));
}

void Exporter::waitForIdle() { queue().waitForIdle(); }

} // namespace qj
