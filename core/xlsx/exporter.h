#pragma once
// Writes the program's output files into the documents folder: the filing package of a month
// (three workbooks, "manifest.json" and "申报说明.txt" in a new folder) and the report workbooks
// (a statement, the invoice book, the trial balance). The screens open the folder made through
// the file browser they are handed (the platform's Desktop).
//
// The contents are built at the call, on the store's thread; the files are then written on one
// worker, export after export in the order of the calls and each file after the previous one
// is complete, so two exports never interleave. A future's outcome carries the folder (package)
// or file (report) made, or the reason of the first failure; files written before a failure
// stay where they are.

#include "core/base/datetime.h"
#include "core/store/file_queue.h"
#include "core/xlsx/xlsx.h"

#include <QFuture>
#include <QString>

#include <functional>

namespace qj {

class AppStore;
struct Statement;

class Exporter {
public:
  static QString exportDir(const AppStore& store); // filing packages
  static QString reportDir(const AppStore& store); // report workbooks

  // Creates `folder` with its missing parents at once, then writes the workbook as
  // folder/name.xlsx, `name` made safe as a file name first, replacing a file of that name.
  static QFuture<FileOutcome> writeXlsx(const QString& folder, const QString& name,
                                        const Xlsx& book);

  // The package of the month holding `date`, in exportDir/<period key>_<yyyyMMdd-HHmm>.
  static QFuture<FileOutcome> filingPackage(const AppStore& store, const DateTime& date);
  // reportDir/<title>_<period text>.xlsx
  static QFuture<FileOutcome> statement(const AppStore& store, const Statement& statement,
                                        const QString& periodText);
  // reportDir/发票台账_<period key of from>.xlsx
  static QFuture<FileOutcome> invoiceBook(const AppStore& store, const DateTime& from,
                                          const DateTime& to);
  // reportDir/科目余额表_<period key of from>.xlsx
  static QFuture<FileOutcome> trialBalanceBook(const AppStore& store, const DateTime& from,
                                               const DateTime& to);

  // Blocks until every queued export has been written (shutdown, tests).
  static void waitForIdle();
};

} // namespace qj
