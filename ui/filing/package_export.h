#pragma once
// Writes the filing package of a month and, when it is written and `context` still shows,
// says so and opens its folder; a package that cannot be written shows the reason instead.

#include <functional>

#include "ui/overlay/file_outcome.h"

class QWidget;

namespace qj {

// What the filing task's package export shows.
inline const FileReport kPackageReport{QStringLiteral("申报包已生成"),
                                       QStringLiteral("申报包生成失败："), OpenAfter::path};

class AppStore;
class DateTime;
class Desktop;

// `desktop` opens the folder (null: nothing is opened). `stillShown` (optional) decides, at
// completion, whether `context` still counts as shown.
void exportFilingPackage(QWidget* context, const AppStore& store, const DateTime& month,
                         Desktop* desktop, std::function<bool()> stillShown = {});

} // namespace qj
