#pragma once
// The entries of the command palette: one per page of the current book, in page order, named
// and numbered by the page index (core/pages/page_index.h), and the ones a query finds.

#include "core/books/enums.h"

#include <QList>
#include <QString>

namespace qj {

struct PaletteEntry {
  int page = 0; // the shell page it opens
  QString name; // the page's navigation label (pageLabel)
  QString description;
};

const QList<PaletteEntry>& paletteEntries(BookMode book);

// The entries whose name or description holds the query (trimmed; case counts), in page
// order; every entry for an empty query.
QList<PaletteEntry> paletteMatches(BookMode book, const QString& query);

} // namespace qj
