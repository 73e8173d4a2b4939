/*
 * Builds the month's filing package and hands the result, with the package texts, to the shared
 * file-outcome reporter.
 */
#include "ui/filing/package_export.h"

#include "core/xlsx/exporter.h"
#include "ui/overlay/file_outcome.h"

namespace qj {

void exportFilingPackage(QWidget* context, const AppStore& store, const DateTime& month,
                         Desktop* desktop, std::function<bool()> stillShown) {
  reportFileOutcome(context, Exporter::filingPackage(store, month), kPackageReport, desktop,
                    std::move(stillShown));
}

} // namespace qj
