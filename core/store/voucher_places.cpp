#include "core/store/voucher_places.h"

#include "core/books/find_by_id.h"

#include <algorithm>

namespace qj {

namespace {

struct Key {
  const DateTime& date;
  qint64 no;
  friend bool operator<(const Key& a, const Key& b) {
    return a.date != b.date ? a.date < b.date : a.no < b.no;
  }
  friend bool operator==(const Key& a, const Key& b) { return a.date == b.date && a.no == b.no; }
};

} // namespace

qsizetype VoucherPlaces::indexOf(const List& list, const Voucher& v) const {
  const auto it = byId_.constFind(v.id);
  if (it == byId_.cend()) {
    return -1;
  }
  if (it->twice) {
    // As the store finds it without places: the record itself, else the first of its id.
    const auto own = std::find_if(list.cbegin(), list.cend(),
                                  [&](const auto& o) { return o.get() == &v; });
    return own != list.cend() ? own - list.cbegin() : indexOfId(list, v.id);
  }
  // The record sits where its key as placed says, among the others in order.
  const Place& place = *it;
  const Key wanted{place.date, place.no};
  const auto* const at = list.constData();
  const auto keyAt = [&](qsizetype i) {
    const Voucher* o = at[i].get();
    return o == place.record ? wanted : Key{o->date, o->no};
  };
  qsizetype lo = 0;
  qsizetype hi = list.size();
  while (lo < hi) {
    const qsizetype mid = lo + (hi - lo) / 2;
    if (keyAt(mid) < wanted) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (qsizetype i = lo; i < list.size() && keyAt(i) == wanted; ++i) {
    if (at[i].get() == place.record) {
      return i;
    }
  }
  return kUnknown;
}

void VoucherPlaces::learn(const List& list) {
  forget();
  byId_.reserve(list.size());
  for (const auto& v : list) {
    if (!v) {
      return; // not known: saves read the list
    }
    Place& place = byId_[v->id];
    if (place.record) {
      place.twice = true;
    } else {
      place = Place{v.get(), v->date, v->no, false};
    }
  }
  list_ = list;
  known_ = true;
}

void VoucherPlaces::placed(const List& list, const Voucher& v) {
  Place& place = byId_[v.id];
  place.record = &v;
  place.date = v.date;
  place.no = v.no;
  list_ = list;
}

void VoucherPlaces::forget() {
  list_ = {};
  known_ = false;
  byId_.clear();
}

} // namespace qj
