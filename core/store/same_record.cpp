#include "core/store/same_record.h"

#include <bit>

namespace qj {

// A field added to a record must be compared here too, or its edits would not be written.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
static_assert(sizeof(Account) == 96, "compare the new field of Account below");
static_assert(sizeof(Voucher) == 160, "compare the new field of Voucher below");
static_assert(sizeof(Invoice) == 192, "compare the new field of Invoice below");
static_assert(sizeof(Employee) == 56, "compare the new field of Employee below");
static_assert(sizeof(TaxTask) == 184, "compare the new field of TaxTask below");
static_assert(sizeof(PersonalEntry) == 104, "compare the new field of PersonalEntry below");
#endif

namespace {

// The same characters in the same place: shared, or the same literal (QString::isSharedWith
// says no to literals, which hold no reference count).
bool same(const QString& a, const QString& b) {
  return a.constData() == b.constData() && a.size() == b.size();
}

bool same(const std::optional<QString>& a, const std::optional<QString>& b) {
  return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

} // namespace

bool sameRecord(const Account& c, const Account& l) {
  return same(c.code, l.code) && same(c.name, l.name) && c.cat == l.cat &&
         same(c.parent, l.parent) && c.active == l.active;
}

bool sameRecord(const Voucher& c, const Voucher& l) {
  return same(c.id, l.id) && c.date == l.date && same(c.word, l.word) && c.no == l.no &&
         c.lines.constData() == l.lines.constData() && c.lines.size() == l.lines.size() &&
         c.status == l.status && same(c.source, l.source) && same(c.attachment, l.attachment);
}

bool sameRecord(const Invoice& c, const Invoice& l) {
  // The rate by its bits: NaN is still itself, and -0 is not 0 in the file.
  return same(c.id, l.id) && c.dir == l.dir && c.kind == l.kind && same(c.number, l.number) &&
         c.date == l.date && same(c.party, l.party) && c.amount == l.amount &&
         std::bit_cast<quint64>(c.rate) == std::bit_cast<quint64>(l.rate) && c.tax == l.tax &&
         c.total == l.total && c.status == l.status && same(c.voucherId, l.voucherId) &&
         same(c.memo, l.memo);
}

bool sameRecord(const Employee& c, const Employee& l) {
  return same(c.name, l.name) && c.salary == l.salary && c.insurance == l.insurance &&
         c.special == l.special && c.other == l.other;
}

bool sameRecord(const TaxTask& c, const TaxTask& l) {
  return same(c.id, l.id) && c.kind == l.kind && same(c.period, l.period) && c.due == l.due &&
         c.amount == l.amount && c.status == l.status && c.filedAt == l.filedAt &&
         same(c.receipt, l.receipt) && same(c.channel, l.channel) && same(c.title, l.title);
}

bool sameRecord(const PersonalEntry& c, const PersonalEntry& l) {
  return same(c.id, l.id) && c.date == l.date && c.income == l.income && c.kind == l.kind &&
         same(c.category, l.category) && c.amount == l.amount && same(c.note, l.note);
}

} // namespace qj
