#pragma once
// The placeholder of an empty list: an icon tile, a title, an optional hint and button.
#include <QWidget>

namespace qj {

class Btn;

class EmptyState : public QWidget {
  Q_OBJECT
public:
  EmptyState(const QString& icon, const QString& title, const QString& hint = QString(),
             Btn* action = nullptr, QWidget* parent = nullptr);
};

} // namespace qj
