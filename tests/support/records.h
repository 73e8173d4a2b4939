#pragma once
// Builders of book records for tests, so that a test reads like the records it makes:
//
//   VoucherBuilder("2026-03-05").line("100201", 11300).line("5001", 0, 11300).posted()
//   InvoiceBuilder::sale("2026-09-03").amount(100000).party("星河公司")
//   EntryBuilder("2026-03-10").income(IncomeKind::salary, 1200000)
//   TaskBuilder(TaxKind::vat, "2026-09").due("2026-10-15").amount(1200)
//
// Each converts to its record, and to a shared pointer to a fresh copy as the store holds them.
// Amounts are cents; dates are ISO text ("2026-03-05", "2026-03-05T09:30") or DateTime values.
// Without an id given, each record gets one that no other record of the run has.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <memory>

namespace qj {

// A date-time given as ISO text or as a value. Text that does not parse stops the test
// program: it is a typo in the test.
struct When {
  When(const char* iso); // implicit, so that builders take "2026-03-05"
  When(const DateTime& at) : value(at) {}
  DateTime value;
};

class VoucherBuilder {
public:
  explicit VoucherBuilder(When date);

  // One line on `code`; a credit line passes 0 as its debit.
  VoucherBuilder& line(const QString& code, qint64 debit, qint64 credit = 0,
                       const QString& summary = {});
  VoucherBuilder& posted();
  VoucherBuilder& id(const QString& id);
  VoucherBuilder& no(qint64 no); // 0: numbered where it is added to a book
  VoucherBuilder& source(const QString& source);

  Voucher build() const { return v_; }
  operator Voucher() const { return v_; }
  operator std::shared_ptr<Voucher>() const { return std::make_shared<Voucher>(v_); }

private:
  Voucher v_;
};

class InvoiceBuilder {
public:
  InvoiceBuilder(InvoiceDir dir, When date);
  static InvoiceBuilder sale(When date) { return {InvoiceDir::output, date}; }
  static InvoiceBuilder purchase(When date) { return {InvoiceDir::input, date}; }

  // The amount without tax; the tax follows from the rate (13 % unless set) until tax() gives
  // it, and the total is their sum.
  InvoiceBuilder& amount(qint64 cents);
  InvoiceBuilder& rate(double rate);
  InvoiceBuilder& tax(qint64 cents);
  InvoiceBuilder& kind(InvoiceKind kind);
  InvoiceBuilder& status(InvoiceStatus status);
  InvoiceBuilder& party(const QString& party);
  InvoiceBuilder& number(const QString& number);
  InvoiceBuilder& id(const QString& id);
  InvoiceBuilder& voucher(const QString& voucherId);

  Invoice build() const;
  operator Invoice() const { return build(); }
  operator std::shared_ptr<Invoice>() const { return std::make_shared<Invoice>(build()); }

private:
  Invoice i_;
  std::optional<qint64> tax_;
};

class EntryBuilder {
public:
  explicit EntryBuilder(When date);

  EntryBuilder& income(IncomeKind kind, qint64 cents);
  EntryBuilder& expense(qint64 cents); // of kind `other` unless kind() says otherwise
  EntryBuilder& kind(IncomeKind kind);
  EntryBuilder& category(const QString& category);
  EntryBuilder& note(const QString& note);
  EntryBuilder& id(const QString& id);

  PersonalEntry build() const { return e_; }
  operator PersonalEntry() const { return e_; }
  operator std::shared_ptr<PersonalEntry>() const { return std::make_shared<PersonalEntry>(e_); }

private:
  PersonalEntry e_;
};

class TaskBuilder {
public:
  // The id is "<kind>-<period>", as the planners name their tasks.
  TaskBuilder(TaxKind kind, const QString& period);

  TaskBuilder& due(When date);
  TaskBuilder& amount(qint64 cents);
  TaskBuilder& status(TaskStatus status);
  TaskBuilder& filed(When at, const QString& receipt = {});
  TaskBuilder& title(const QString& title);
  TaskBuilder& id(const QString& id);

  TaxTask build() const { return t_; }
  operator TaxTask() const { return t_; }
  operator std::shared_ptr<TaxTask>() const { return std::make_shared<TaxTask>(t_); }

private:
  TaxTask t_;
};

// Fresh shared copies of `records`, as the store's lists hold them.
template <class T> QList<std::shared_ptr<T>> sharedList(const QList<T>& records) {
  QList<std::shared_ptr<T>> out;
  out.reserve(records.size());
  for (const T& r : records)
    out.append(std::make_shared<T>(r));
  return out;
}

} // namespace qj
