#pragma once
// Where the stored vouchers lie, kept by the store from one save to the next: a save then finds
// the stored voucher of an id, and the place its voucher goes to, by binary searches instead of
// reading every record of a large book.
//
// It trusts only what it saw. The list kept here shares the store's list, so a write to that
// list from outside the store (which detaches one from the other) shows as another list; and
// the store forgets the places when it hears of a record that may have been edited in place
// (noteEdited, _touch, changed() from outside, a write that finds an edit nobody named). Either
// way the next save reads the whole list again and learns it anew.

#include "core/books/models.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace qj {

class VoucherPlaces {
public:
  using List = QList<std::shared_ptr<Voucher>>;

  // What indexOf() gives when it cannot tell: the list must be read.
  static constexpr qsizetype kUnknown = -2;

  // Whether `list` is the list last learnt or placed, untouched since and in order.
  bool knows(const List& list) const { return known_ && list_.isSharedWith(list); }

  // The index in the known `list` of the first voucher with v's id (-1 when none has it), or
  // kUnknown.
  qsizetype indexOf(const List& list, const Voucher& v) const;

  // Takes `list`, which is in order, as it is now.
  void learn(const List& list);
  // After the store put `v` in its place in `list`, the known list, and nothing else moved
  // but the vouchers between its old place and its new one.
  void placed(const List& list, const Voucher& v);

  // Lets go of the share of the list, which a write to it would otherwise copy whole; the
  // places stay, for placed() to take up again.
  void letGo() { list_ = {}; }
  void forget();

private:
  struct Place {
    const Voucher* record = nullptr;
    DateTime date; // its key as placed: a record edited in place keeps it until saved
    qint64 no = 0;
    bool twice = false; // another voucher has the same id: found by reading the list
  };

  List list_;
  bool known_ = false;
  QHash<QString, Place> byId_;
};

} // namespace qj
