#pragma once
// The head row of a table: captions in columns of given weights.
#include <QList>
#include <QMargins>
#include <QStringList>
#include <QWidget>

namespace qj {

class TableHead : public QWidget {
  Q_OBJECT
public:
  TableHead(const QStringList& labels, const QList<int>& flex, const QMargins& insets,
            QWidget* parent = nullptr);
};

} // namespace qj
