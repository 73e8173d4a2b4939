#pragma once
// What the main window frame shows around the page: sidebar header, user row, top-bar tags
// and the key of the page shown.

#include "core/base/theme.h"
#include "core/books/enums.h"

#include <QString>

namespace qj {

class AppStore;

struct FrameView {
  BookMode book = BookMode::company;
  int page = 0;             // the page shown (see shownPage), kAccountPage included
  bool accountPage = false; // the back button shows, the book tags and the search box do not
  QString pageKey;          // book-page-scheme, e.g. "company-1-false"
  QString subtitle;         // under the product name in the sidebar
  QString bookTag;
  Argb bookTagColor = 0;
  bool demoTag = false;
  QString userName;
  QString userOrg;
  QString avatarUrl;
  bool dueCardPlace = false; // the due-date card may show here (never on the home page)
};

// The page key: the book's name, the page index and the dark flag, joined by "-".
QString pageKey(BookMode book, int page, bool dark);

FrameView frameView(const AppStore& store, int page);

} // namespace qj
