/*
 * Maps each voucher id to its stored record through an open-addressed hash table, so a save can
 * find a voucher's index without reading every record. learn() hashes the ids of an ordered list
 * and fills the table. placed() updates one slot after a save. indexOf() looks up the stored
 * record by id, then finds it by binary search on date and number. Ids held by several vouchers
 * are flagged, and lookups for them fall back to reading the list.
 */
#include "core/store/voucher_places.h"

#include "core/books/find_by_id.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qj {

namespace {

// Date, then number: the order the partition_point in indexOf() relies on.
bool before(const Voucher& a, const Voucher& b) {
  return a.date != b.date ? a.date < b.date : a.no < b.no;
}

bool sameKey(const Voucher& a, const Voucher& b) { return a.date == b.date && a.no == b.no; }

} // namespace

// Eight bytes at a time: ids are short, and learning a large book hashes every one.
quint64 VoucherPlaces::hashOf(const QString& id) {
  const auto* p = reinterpret_cast<const unsigned char*>(id.constData());
  size_t left = size_t(id.size()) * sizeof(QChar);
  // The byte length goes into the seed, because the zero-padded tail alone cannot tell ids of
  // different lengths apart.
  quint64 h = 0x9E3779B97F4A7C15ULL ^ left;
  const auto mix = [&h](quint64 k) {
    h ^= k * 0xC2B2AE3D27D4EB4FULL;
    h = std::rotl(h, 31) * 0x9E3779B97F4A7C15ULL;
  };
  for (; left >= 8; p += 8, left -= 8) {
    quint64 k;
    std::memcpy(&k, p, 8);
    mix(k);
  }
  if (left > 0) {
    quint64 k = 0;
    std::memcpy(&k, p, left);
    mix(k);
  }
  // Spreads the high bits into the low ones, which slotOf() keeps by masking.
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 32);
}

VoucherPlaces::Slot* VoucherPlaces::slotOf(const QString& id, quint64 hash) {
  const size_t mask = slots_.size() - 1;
  // Linear probing ends because at most half the slots are used, so a free one is always reached.
  for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.record || (s.hash == hash && s.record->id == id)) {
      return &s;
    }
  }
}

const VoucherPlaces::Slot* VoucherPlaces::find(const QString& id) const {
  if (slots_.empty()) {
    return nullptr;
  }
  const Slot* s = const_cast<VoucherPlaces*>(this)->slotOf(id, hashOf(id));
  return s->record ? s : nullptr;
}

void VoucherPlaces::add(const Voucher& v, quint64 hash) {
  // Grows before passing half full. For example, with 32 used of 64 slots, 33*2=66>64 gives
  // bit_ceil(66)=128 slots. The rehash reuses each slot's stored hash.
  if (size_t(used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::exchange(
        slots_, std::vector<Slot>(std::max<size_t>(64, std::bit_ceil(size_t(used_ + 1) * 2))));
    for (const Slot& s : old) {
      if (s.record) {
        *slotOf(s.record->id, s.hash) = s;
      }
    }
  }
  Slot* s = slotOf(v.id, hash);
  // A second voucher with the same id only marks the slot, so used_ counts distinct ids.
  if (s->record) {
    s->twice = true;
    return;
  }
  *s = Slot{hash, &v, false};
  ++used_;
}

qsizetype VoucherPlaces::indexOf(const List& list, const Voucher& v) const {
  const Slot* s = find(v.id);
  const auto* const at = list.constData();
  const auto own = [&]() -> qsizetype {
    const auto* it =
        std::find_if(at, at + list.size(), [&](const auto& o) { return o.get() == &v; });
    return it != at + list.size() ? it - at : -1;
  };
  if (!s) {
    return -1;
  }
  // The table cannot tell duplicates apart: the record's own place first, else the first with its
  // id.
  if (s->twice) {
    const qsizetype self = own();
    return self >= 0 ? self : indexOfId(list, v.id);
  }
  if (s->record == &v) {
    return own(); // the record itself, perhaps moved in place before this save
  }
  // The stored record sits where its date and number say, among the others in order.
  const Voucher& stored = *s->record;
  // The list is in order, so the first voucher not before the stored one starts its run of equal
  // keys.
  const auto* first =
      std::partition_point(at, at + list.size(), [&](const auto& o) { return before(*o, stored); });
  for (const auto* it = first; it != at + list.size() && sameKey(**it, stored); ++it) {
    if (it->get() == &stored) {
      return it - at;
    }
  }
  // The stored record is not where its key says, so the caller must read the list.
  return kUnknown;
}

void VoucherPlaces::learn(const List& list) {
  forget();
  const qsizetype n = list.size();
  const auto* const at = list.constData();
  // A null record could not be hashed; with known_ left false, saves read the list.
  if (std::any_of(at, at + n, [](const auto& v) { return !v; })) {
    return; // not known: saves read the list
  }
  // The records and the slots lie all over memory: each pass asks for what it reads next
  // while it works on what it has.
  constexpr qsizetype kAhead = 16;
  std::vector<quint64> hashes(size_t(n), 0);
  for (qsizetype i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      __builtin_prefetch(at[i + kAhead].get());
    }
    if (i + kAhead / 2 < n) {
      __builtin_prefetch(at[i + kAhead / 2]->id.constData());
    }
    hashes[size_t(i)] = hashOf(at[i]->id);
  }
  // More than twice n, so add() never regrows inside the loop. For example, n=100 gives
  // bit_ceil(201)=256 slots, and 100*2=200≤256.
  slots_.resize(std::max<size_t>(64, std::bit_ceil(size_t(n) * 2 + 1)));
  const size_t mask = slots_.size() - 1;
  for (qsizetype i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      __builtin_prefetch(&slots_[size_t(hashes[size_t(i + kAhead)]) & mask]);
    }
    add(*at[i], hashes[size_t(i)]);
  }
  list_ = list;
  known_ = true;
}

void VoucherPlaces::placed(const List& list, const Voucher& v, const Voucher* replaced) {
  const quint64 hash = hashOf(v.id);
  Slot* s = slotOf(v.id, hash);
  // The slot is switched only when it held the replaced record; a duplicate's slot keeps its
  // record.
  if (!s->record) {
    add(v, hash);
  } else if (s->record == replaced) {
    s->record = &v;
  }
  // Holding this share is what lets knows() recognise the list.
  list_ = list;
}

void VoucherPlaces::forget() {
  list_ = {};
  known_ = false;
  slots_ = {};
  used_ = 0;
}

} // namespace qj
