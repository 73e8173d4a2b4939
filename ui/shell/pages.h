#pragma once
// The page table of the frame: for each book, each page's label, icon, the screen it builds and
// whether it follows store changes. The sidebar, the title and the page host read it; the
// indices and labels are those of core/pages/page_index.h, which the command palette reads too.
//
// Each screen is made by its factory, declared in page_factories.h beside the screen.

#include "core/books/enums.h"
#include "core/pages/page_index.h"
#include "ui/shell/app_services.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace qj {

class AppStore;

// What a page gets from the frame.
struct PageContext {
  // Makes a page index the frame's current page.
  std::function<void(int page)> onNavigate;
  AppServices services{};
  // The page on show that a new page replaces (null when none); set by the page host.
  std::function<QWidget*()> shownPage{};
};

using PageFactory = QWidget* (*)(AppStore& store, const PageContext& context);

struct PageEntry {
  int index;
  QString label;
  QString icon; // the outlined form; the selected tile draws the icon's filled form
  // Made anew at every rebuild of the frame, so it follows every store change. The other pages
  // are built once per key and rebuild on their own events.
  bool followsStore;
  PageFactory make;
};

// The navigation list of a book, in page order.
const QList<PageEntry>& bookPages(BookMode book);
const PageEntry& accountPageEntry();
// The entry of the page that the frame shows for `page` (any index; see shownPage).
const PageEntry& pageEntry(BookMode book, int page);

} // namespace qj
