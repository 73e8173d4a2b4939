/*
 * A scroll area over a canvas as tall as all the rows, which builds row widgets only for the
 * visible index range plus spares, keyed by index. Scrolling, resizing and setRows all call fill.
 * fill drops rows outside the range and asks the factory for the missing ones.
 */
#include "ui/components/lazy_rows.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace qj {

namespace {
// Rows built beyond each edge of the view, so a short scroll shows no empty band.
constexpr int kSpare = 3;

// Later, not now: the row may be the one whose tap led here.
void drop(QWidget* row) {
  row->hide();
  row->deleteLater();
}
} // namespace

LazyRows::LazyRows(int rowHeight, QWidget* parent)
    : QScrollArea(parent), rowHeight_(std::max(1, rowHeight)), canvas_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);
  setWidget(canvas_);
  canvas_->setAutoFillBackground(false); // setWidget turned it on
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
}

void LazyRows::setRows(int count, Factory make, RowsAt at) {
  for (QWidget* row : std::as_const(built_)) {
    drop(row);
  }
  built_.clear();
  // A negative count becomes 0: an empty canvas and no rows.
  count_ = std::max(0, count);
  make_ = std::move(make);
  canvas_->setFixedHeight(count_ * rowHeight_);
  if (at == RowsAt::top) {
    verticalScrollBar()->setValue(0);
  }
  fill();
}

void LazyRows::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  for (auto it = built_.cbegin(); it != built_.cend(); ++it) {
    it.value()->setGeometry(0, it.key() * rowHeight_, viewport()->width(), rowHeight_);
  }
  fill();
}

void LazyRows::fill() {
  if (!make_ || count_ == 0) {
    return;
  }
  const int top = verticalScrollBar()->value();
  const int first = std::max(0, top / rowHeight_ - kSpare);
  // With row height 40, scroll 400 and viewport 300: first = max(0, 10 − 3) = 7 and last =
  // min(count − 1, 17 + 3) = 20.
  const int last = std::min(count_ - 1, (top + viewport()->height()) / rowHeight_ + kSpare);
  for (auto it = built_.begin(); it != built_.end();) {
    if (it.key() < first || it.key() > last) {
      drop(it.value());
      it = built_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    if (built_.contains(i)) {
      continue;
    }
    QWidget* row = make_(i);
    // A null from the factory leaves the index empty; the next fill asks for it again.
    if (!row) {
      continue;
    }
    row->setParent(canvas_);
    row->setGeometry(0, i * rowHeight_, viewport()->width(), rowHeight_);
    row->show();
    built_.insert(i, row);
  }
}

} // namespace qj
