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
};

// A page that follows the store: on a store change the page host keeps the page (its timers and
// scroll position) and has it build its content anew.
class StorePage {
public:
  virtual void rebuild() = 0;

protected:
  ~StorePage() = default;
};

using PageFactory = QWidget* (*)(AppStore& store, const PageContext& context);

struct PageEntry {
  int index;
  QString label;
  QString icon; // the outlined form; the selected tile draws the icon's filled form
  // Rebuilt in place (a StorePage) at every rebuild of the frame, so it follows every store
  // change. The other pages are built once per key and rebuild on their own events.
  bool followsStore;
  PageFactory make;
};

// The navigation list of a book, in page order.
const QList<PageEntry>& bookPages(BookMode book);
const PageEntry& accountPageEntry();
// The entry of the page that the frame shows for `page` (any index; see shownPage).
const PageEntry& pageEntry(BookMode book, int page);

} // namespace qj
