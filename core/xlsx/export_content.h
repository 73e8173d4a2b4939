#pragma once
// The contents of the exported files, built from the books without touching the disk: the
// three workbooks, the manifest and the instructions of a filing package, and the report
// workbooks. Every text that comes from the user (company name, tax number, invoice numbers
// and parties, account names) goes in as a text cell, so none can turn into a formula.

#include "core/base/datetime.h"
#include "core/books/models.h"
#include "core/figures/accounting.h"
#include "core/json/json_writer.h"
#include "core/tax/tax_planner.h"
#include "core/xlsx/xlsx.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qj {

class AppStore;

// File names inside a package folder, in the order they are written.
inline constexpr char kVatBookFile[] = "01_增值税及附加税费申报表.xlsx";
inline constexpr char kCitBookFile[] = "02_企业所得税预缴申报表.xlsx";
inline constexpr char kStatementsBookFile[] = "03_财务报表.xlsx";
inline constexpr char kManifestFile[] = "manifest.json";
inline constexpr char kInstructionsFile[] = "申报说明.txt";

// Filing package.
Xlsx vatWorkbook(const Company& company, const FilingData& data);
// Revenue and cost run from 1 January to the end of the package's month.
Xlsx citWorkbook(const AppStore& store, const FilingData& data);
Xlsx statementsWorkbook(const Company& company, const FilingData& data);
// `writtenAt`: the local time the manifest is written.
OrderedJson packageManifest(const Company& company, const FilingData& data,
                            const DateTime& writtenAt);
// Uppercase hexadecimal of the package's check code, "-" in front when negative.
QString packageCheckCode(qint64 total, int year, int month);
QByteArray packageInstructions(const FilingData& data); // UTF-8, lines ended by "\n"

// Reports.
Xlsx statementWorkbook(const Company& company, const Statement& statement,
                       const QString& periodText);
// Invoices dated from the day of `from` to the day of `to`, every status, earliest first.
Xlsx invoiceBookWorkbook(const AppStore& store, const DateTime& from, const DateTime& to);
Xlsx trialBalanceWorkbook(const AppStore& store, const DateTime& from, const DateTime& to);

} // namespace qj
