#pragma once
// The body of a list page: the lazily built rows, or an empty state in their place.
#include <QStackedWidget>

#include "ui/components/lazy_rows.h"

namespace qj {

class RowsOrEmpty : public QStackedWidget {
public:
  RowsOrEmpty(int rowHeight, const QString& rowsName, QWidget* parent = nullptr);

  LazyRows* rows() const { return rows_; }
  void showRows(int count, LazyRows::Factory make, RowsAt at = RowsAt::top);
  // Takes `empty`; the one shown before goes.
  void showEmpty(QWidget* empty);

private:
  LazyRows* rows_;
  QWidget* holder_;
  QWidget* empty_ = nullptr;
};

} // namespace qj
