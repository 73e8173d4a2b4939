#pragma once
// Finding a record of the store's lists by its id.
#include <QList>
#include <QString>

#include <memory>

namespace qj {

// The place of the first record with that id; -1 when there is none.
template <class T> qsizetype indexOfId(const QList<std::shared_ptr<T>>& list, const QString& id) {
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i] && list[i]->id == id) {
      return i;
    }
  }
  return -1;
}

// The first record with that id; null when there is none.
template <class T>
std::shared_ptr<T> findById(const QList<std::shared_ptr<T>>& list, const QString& id) {
  const qsizetype at = indexOfId(list, id);
  return at >= 0 ? list[at] : nullptr;
}

} // namespace qj
