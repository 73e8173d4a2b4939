#pragma once
// The scroll area of pages and panels: no frame, nothing painted of its own (the page's
// background shows through), the content as wide as the view, no horizontal bar.

class QScrollArea;
class QWidget;

namespace qj {

QScrollArea* clearScrollArea();
// Puts `content` in `scroll` with nothing painted of its own: setWidget turns its fill on.
void setClearContent(QScrollArea* scroll, QWidget* content);
// A page that is one clear scroll area over `content`, edge to edge (the frame keeps the page
// area's margins).
QScrollArea* scrollPage(QWidget* page, QWidget* content);

} // namespace qj
