#pragma once
// A program and its argument list, kept as data so that nothing goes through a shell and
// tests can compare command lines word for word.

#include <QString>
#include <QStringList>

namespace qj {

struct Command {
  QString program; // full path
  QStringList args;

  friend bool operator==(const Command&, const Command&) = default;
};

} // namespace qj
