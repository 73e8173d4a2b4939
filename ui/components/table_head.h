#pragma once
// The head row of a table: captions in columns of given weights.
#include <QList>
#include <QMargins>
#include <QStringList>
#include <QWidget>

namespace qj {

// Room that a right-aligned amount keeps at the right of its column, clear of a left-aligned
// text in the next one; heads and rows of a table share it so that their edges line up.
inline constexpr int kTableAmountGap = 14;

class TableHead : public QWidget {
  Q_OBJECT
public:
  // The captions of `rightColumns` stand right-aligned over right-aligned amounts.
  TableHead(const QStringList& labels, const QList<int>& flex, const QMargins& insets,
            const QList<int>& rightColumns = {}, QWidget* parent = nullptr);
};

} // namespace qj
