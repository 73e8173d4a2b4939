#pragma once
// Writes the filing package of a month and, when it is written and `context` still shows,
// says so and opens its folder; a package that cannot be written shows the reason instead.

#include <functional>

class QWidget;

namespace qj {

class AppStore;
class DateTime;

// `stillShown` (optional) decides, at completion, whether `context` still counts as shown.
void exportFilingPackage(QWidget* context, const AppStore& store, const DateTime& month,
                         std::function<bool()> stillShown = {});

} // namespace qj
