#pragma once
// The cells of one table row, painted by one widget in the table's column weights: a ledger
// month may list thousands of entries, and one painted part per row keeps the rows in view
// cheap to build.
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include "core/base/theme.h"

namespace qj {

struct LedgerCell {
  QString text;
  Argb Skin::*role = &Skin::ink; // looked up at paint time
  int weight = 400;
  bool right = false; // right-aligned (amounts)
  qreal indent = 0;   // pixels before the text
  qreal size = 12.5;
};

class LedgerCells : public QWidget {
  Q_OBJECT
public:
  LedgerCells(QList<LedgerCell> cells, QList<int> flex, QWidget* parent = nullptr);

  const QList<LedgerCell>& cells() const { return cells_; }
  // The texts of the cells, in column order (what tests read).
  QStringList texts() const;
  // Column i in widget coordinates.
  QRectF column(int i) const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QList<LedgerCell> cells_;
  QList<int> flex_;
};

// A table head in the same columns: the captions in muted 11 / 500, those over amounts
// right-aligned, so that they stand over their figures.
QWidget* makeLedgerHead(const QStringList& labels, const QList<int>& flex,
                        const QList<int>& rightColumns, const QMargins& insets);

} // namespace qj
