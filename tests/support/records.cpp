/*
 * Fills book records through chained setters, each of which returns the builder itself. A
 * constructor gives the record a fresh id and its date, and id() can replace that id later.
 * Records come out through build or the conversion operators, as copies of the held record.
 * InvoiceBuilder alone derives fields at build time: tax from amount and rate unless tax() fixed
 * it, and the total from both.
 */
#include "tests/support/records.h"

#include "core/base/checked_sum.h"

#include <QtGlobal>

#include <cmath>

namespace qj {

namespace {

// One counter serves every prefix and never resets during a run. A first voucher gets "tv1" and an
// invoice made next gets "ti2", so ids never repeat across record kinds.
QString freshId(const char* prefix) {
  static qint64 last = 0;
  return QLatin1String(prefix) + QString::number(++last);
}

} // namespace

// qFatal ends the whole test program, so a mistyped date cannot quietly become an empty DateTime.
When::When(const char* iso) {
  const auto parsed = DateTime::parseIso(QString::fromLatin1(iso));
  if (!parsed)
    qFatal("not an ISO date-time: \"%s\"", iso);
  value = *parsed;
}

VoucherBuilder::VoucherBuilder(When date) {
  v_.id = freshId("tv");
  v_.date = date.value;
}

VoucherBuilder& VoucherBuilder::line(const QString& code, qint64 debit, qint64 credit,
                                     const QString& summary) {
  // VoucherLine takes the summary before the amounts, unlike this method's parameters.
  v_.lines.append(VoucherLine{code, summary, debit, credit});
  return *this;
}

VoucherBuilder& VoucherBuilder::posted() {
  v_.status = VoucherStatus::posted;
  return *this;
}

VoucherBuilder& VoucherBuilder::id(const QString& id) {
  v_.id = id;
  return *this;
}

VoucherBuilder& VoucherBuilder::no(qint64 no) {
  v_.no = no;
  return *this;
}

VoucherBuilder& VoucherBuilder::source(const QString& source) {
  v_.source = source;
  return *this;
}

InvoiceBuilder::InvoiceBuilder(InvoiceDir dir, When date) {
  i_.id = freshId("ti");
  i_.dir = dir;
  i_.date = date.value;
  // Every invoice starts at a 13 % rate unless rate() changes it.
  i_.rate = 0.13;
}

InvoiceBuilder& InvoiceBuilder::amount(qint64 cents) {
  i_.amount = cents;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::rate(double rate) {
  i_.rate = rate;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::tax(qint64 cents) {
  tax_ = cents;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::kind(InvoiceKind kind) {
  i_.kind = kind;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::status(InvoiceStatus status) {
  i_.status = status;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::party(const QString& party) {
  i_.party = party;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::number(const QString& number) {
  i_.number = number;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::id(const QString& id) {
  i_.id = id;
  return *this;
}

InvoiceBuilder& InvoiceBuilder::voucher(const QString& voucherId) {
  i_.voucherId = voucherId;
  return *this;
}

Invoice InvoiceBuilder::build() const {
  Invoice out = i_;
  // A tax given through tax() wins, even 0. Otherwise the tax is amount times rate rounded to
  // whole cents: 100000 at 0.13 gives 13000, for a total of 113000.
  out.tax = tax_ ? *tax_ : std::llround(double(out.amount) * out.rate);
  out.total = addCents(out.amount, out.tax);
  return out;
}

EntryBuilder::EntryBuilder(When date) {
  e_.id = freshId("te");
  e_.date = date.value;
}

// Sets the direction, kind and amount together.
EntryBuilder& EntryBuilder::income(IncomeKind kind, qint64 cents) {
  e_.income = true;
  e_.kind = kind;
  e_.amount = cents;
  return *this;
}

// Leaves kind as it was, so calling kind() before or after gives the same result.
EntryBuilder& EntryBuilder::expense(qint64 cents) {
  e_.income = false;
  e_.amount = cents;
  return *this;
}

EntryBuilder& EntryBuilder::kind(IncomeKind kind) {
  e_.kind = kind;
  return *this;
}

EntryBuilder& EntryBuilder::category(const QString& category) {
  e_.category = category;
  return *this;
}

EntryBuilder& EntryBuilder::note(const QString& note) {
  e_.note = note;
  return *this;
}

EntryBuilder& EntryBuilder::id(const QString& id) {
  e_.id = id;
  return *this;
}

TaskBuilder::TaskBuilder(TaxKind kind, const QString& period) {
  // The id is enumName of the kind, a dash, then the period; id() replaces it.
  t_.id = enumName(kind) + u'-' + period;
  t_.kind = kind;
  t_.period = period;
}

TaskBuilder& TaskBuilder::due(When date) {
  t_.due = date.value;
  return *this;
}

TaskBuilder& TaskBuilder::amount(qint64 cents) {
  t_.amount = cents;
  return *this;
}

TaskBuilder& TaskBuilder::status(TaskStatus status) {
  t_.status = status;
  return *this;
}

// Sets only the filing time and receipt; the status changes only through status().
TaskBuilder& TaskBuilder::filed(When at, const QString& receipt) {
  t_.filedAt = at.value;
  t_.receipt = receipt;
  return *this;
}

TaskBuilder& TaskBuilder::title(const QString& title) {
  t_.title = title;
  return *this;
}

TaskBuilder& TaskBuilder::id(const QString& id) {
  t_.id = id;
  return *this;
}

} // namespace qj
