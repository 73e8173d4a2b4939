#pragma once
// A scrolling column of equal-height rows that builds only the rows in view (and a few around
// them), so a month of thousands of lines opens as fast as a month of ten.
#include <QHash>
#include <QScrollArea>
#include <functional>

namespace qj {

// Where a new set of rows is shown: from the top (another list), or where the view stood
// (the same list built again, e.g. after an editor closed).
enum class RowsAt { top, kept };

class LazyRows : public QScrollArea {
  Q_OBJECT
public:
  using Factory = std::function<QWidget*(int index)>;

  LazyRows(int rowHeight, QWidget* parent = nullptr);

  // Drops every built row; rows are built again from `make` as they come into view. Kept,
  // the view stays where it was, as far as the new rows reach.
  void setRows(int count, Factory make, RowsAt at = RowsAt::top);
  int count() const { return count_; }
  int rowHeight() const { return rowHeight_; }
  // The row at `index` when it is built, else null.
  QWidget* builtRow(int index) const { return built_.value(index); }
  int builtCount() const { return int(built_.size()); }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void fill();

  int rowHeight_;
  int count_ = 0;
  Factory make_;
  QWidget* canvas_;
  QHash<int, QWidget*> built_;
};

} // namespace qj
