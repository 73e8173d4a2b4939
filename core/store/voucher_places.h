#pragma once
// Where the stored vouchers lie, kept by the store from one save to the next: a save then finds
// the stored voucher of an id, and the place its voucher goes to, by binary searches instead of
// reading every record of a large book.
//
// It trusts only what it saw. The list kept here shares the store's list, so a write to that
// list from outside the store (which detaches one from the other) shows as another list; and
// the store forgets the places when it hears of a record that may have been edited in place
// (noteEdited, _touch, changed() from outside, a write that finds an edit nobody named). Either
// way the next save reads the whole list again and learns it anew, which costs about what one
// save cost before there were places.

#include "core/books/models.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace qj {

class VoucherPlaces {
public:
  using List = QList<std::shared_ptr<Voucher>>;

  // What indexOf() gives when it cannot tell: the list must be read.
  static constexpr qsizetype kUnknown = -2;

  // Whether `list` is the list last learnt or placed, untouched since and in order.
  bool knows(const List& list) const { return known_ && list_.isSharedWith(list); }

  // The index in the known `list` of the voucher the store replaces with `v`: `v` itself, else
  // the first voucher with its id; -1 when neither is stored; or kUnknown.
  qsizetype indexOf(const List& list, const Voucher& v) const;

  // Takes `list`, which is in order, as it is now.
  void learn(const List& list);
  // After the store put `v` in its place in `list`, the known list, in place of `replaced`,
  // the voucher that indexOf() found (none: added). `replaced` must still live.
  void placed(const List& list, const Voucher& v, const Voucher* replaced);

  // Lets go of the share of the list, which a write to it would otherwise copy whole; the
  // places stay, for placed() to take up again.
  void letGo() { list_ = {}; }
  void forget();

private:
  // One id: the record stored under it, which is where its date and number say while the
  // places are known. Open addressing over a power of two of slots, at most half of them used.
  struct Slot {
    quint64 hash = 0;
    const Voucher* record = nullptr; // none: the slot is free
    bool twice = false;              // another voucher has the id too: found by reading the list
  };

  static quint64 hashOf(const QString& id);
  Slot* slotOf(const QString& id, quint64 hash);
  const Slot* find(const QString& id) const;
  void add(const Voucher& v, quint64 hash);

  List list_;
  bool known_ = false;
  std::vector<Slot> slots_;
  qsizetype used_ = 0;
};

} // namespace qj
