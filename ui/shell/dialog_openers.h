#pragma once
// The dialogs that more than one screen opens. Each is defined beside the screen that owns it,
// so a screen reaches another's dialog through this header and never includes that screen.

#include <functional>
#include <optional>

class QWidget;

namespace qj {

class AppStore;
class DateTime;

// Opens "添加税种" for the month of `period` in the window of `context`; `done` gets its
// result (the number of tasks added) unless `context` is gone by then.
void openAddTaxDialog(QWidget* context, AppStore& store, const DateTime& period,
                      std::function<void(std::optional<int> added)> done);

// Opens the tax identification wizard over the window of `from`. After "生成" the filing plan of
// the current year is refreshed and "已按识别结果生成申报日历" shows.
void openTaxWizard(AppStore& store, QWidget* from);
// The same with the caller's own follow-up in place of the refresh (the filing calendar passes
// one for the year it shows); it runs after the dialog has closed, unless `from` is gone.
void openTaxWizard(AppStore& store, QWidget* from, std::function<void()> onDone);

} // namespace qj
