#pragma once
// The scroll area of pages and panels: no frame, nothing painted of its own (the page's
// background shows through), the content as wide as the view, no horizontal bar.

class QScrollArea;

namespace qj {

QScrollArea* clearScrollArea();

} // namespace qj
