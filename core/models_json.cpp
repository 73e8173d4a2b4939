// toJson / fromJson of the book records. Keys are the field names, in field order.

#include "core/json_read.h"
#include "core/models.h"

#include <cmath>

namespace qj {

namespace {

// An absent value is written as JSON null rather than omitted, so the key is present in every
// record; the fromJson functions read such keys with nullableString or nullableDateTime.
OrderedJson orNull(const std::optional<QString>& s) { return s ? OrderedJson(*s) : OrderedJson(); }
OrderedJson orNull(const std::optional<DateTime>& d) {
  return d ? OrderedJson(d->toIso()) : OrderedJson();
}
// Enumerations are stored as their enumName text and read back with requiredEnum or lenientEnum.
template <class E> OrderedJson enumJson(E v) { return enumName(v); }

// Stores the reader's failure for the caller and yields the record only when all went well.
template <class T> std::optional<T> finish(const json::ObjectReader& r, T&& value, QString* error) {
  // The reader is consulted only here, after every field was requested; error may be null, in
  // which case the message is dropped and only the empty optional shows the failure.
  if (!r.ok()) {
    if (error) {
      *error = r.error();
    }
    return std::nullopt;
  }
  return std::forward<T>(value);
}

} // namespace

// Company

OrderedJson Company::toJson() const {
  // Keys are inserted in the order they appear in the written file; fromJson reads them by name,
  // so reordering here changes only the layout.
  OrderedJson o = OrderedJson::object();
  o.insert("name", name)
      .insert("shortName", shortName)
      .insert("taxNo", taxNo)
      .insert("city", city)
      .insert("district", district)
      .insert("industry", industry)
      .insert("legalPerson", legalPerson)
      .insert("phone", phone)
      .insert("address", address)
      .insert("bankName", bankName)
      .insert("bankAccount", bankAccount)
      .insert("smallScale", smallScale)
      .insert("smallProfit", smallProfit)
      .insert("halfSurtax", halfSurtax)
      .insert("filingCycle", filingCycle)
      .insert("startDate", startDate.toIso());
  return o;
}

std::optional<Company> Company::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Company");
  QString name = r.requiredString("name");
  QString shortName = r.optionalString("shortName");
  QString taxNo = r.optionalString("taxNo");
  // The record is built from name, short name and tax number first; the fields read next with a
  // fallback (city, district, industry, filingCycle) fall back to whatever that constructor set,
  // so an absent key keeps it.
  Company c(std::move(name), std::move(shortName), std::move(taxNo));
  c.city = r.optionalString("city", c.city);
  c.district = r.optionalString("district", c.district);
  c.industry = r.optionalString("industry", c.industry);
  c.legalPerson = r.optionalString("legalPerson");
  c.phone = r.optionalString("phone");
  c.address = r.optionalString("address");
  c.bankName = r.optionalString("bankName");
  c.bankAccount = r.optionalString("bankAccount");
  // These three flags default to true when absent, unlike hasBusiness in PersonalProfile, which
  // defaults to false.
  c.smallScale = r.optionalBool("smallScale", true);
  c.smallProfit = r.optionalBool("smallProfit", true);
  c.halfSurtax = r.optionalBool("halfSurtax", true);
  c.filingCycle = r.optionalString("filingCycle", c.filingCycle);
  // startDate is requested last but is still required; a missing or bad date fails the whole
  // record through finish.
  c.startDate = r.requiredDateTime("startDate");
  return finish(r, std::move(c), error);
}

// Account

OrderedJson Account::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert("code", code)
      .insert("name", name)
      .insert("cat", enumJson(cat))
      .insert("parent", orNull(parent))
      .insert("active", active);
  return o;
}

std::optional<Account> Account::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Account");
  Account a;
  a.code = r.requiredString("code");
  a.name = r.requiredString("name");
  a.cat = r.requiredEnum<AcctCat>("cat");
  a.parent = r.nullableString("parent");
  // A record without active is read as active.
  a.active = r.optionalBool("active", true);
  return finish(r, std::move(a), error);
}

// VoucherLine

OrderedJson VoucherLine::toJson() const {
  OrderedJson o = OrderedJson::object();
  // debit and credit are written unconditionally, zero included, and both are required on reading.
  o.insert("accountCode", accountCode)
      .insert("summary", summary)
      .insert("debit", debit)
      .insert("credit", credit);
  return o;
}

std::optional<VoucherLine> VoucherLine::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "VoucherLine");
  VoucherLine l;
  l.accountCode = r.requiredString("accountCode");
  // summary is the one optional field of a line.
  l.summary = r.optionalString("summary");
  l.debit = r.requiredInteger("debit");
  l.credit = r.requiredInteger("credit");
  return finish(r, std::move(l), error);
}

// Voucher

OrderedJson Voucher::toJson() const {
  // The lines are collected into one array first and moved into the object, each keeping the key
  // order of VoucherLine::toJson.
  OrderedJson arr = OrderedJson::array();
  for (const VoucherLine& l : lines) {
    arr.append(l.toJson());
  }
  OrderedJson o = OrderedJson::object();
  o.insert("id", id)
      .insert("date", date.toIso())
      .insert("word", word)
      .insert("no", no)
      .insert("lines", std::move(arr))
      .insert("status", enumJson(status))
      .insert("source", source)
      .insert("attachment", orNull(attachment));
  return o;
}

std::optional<Voucher> Voucher::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Voucher");
  Voucher vo;
  vo.id = r.requiredString("id");
  vo.date = r.requiredDateTime("date");
  vo.word = r.optionalString("word", vo.word);
  vo.no = r.requiredInteger("no");
  // Lines are parsed only when the fields before them were read without failure; otherwise the
  // loop is skipped and finish still returns nullopt.
  const QJsonArray lines = r.requiredArray("lines");
  if (r.ok()) {
    vo.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QString why;
      auto line = VoucherLine::fromJson(lines[i], &why);
      if (!line) {
        r.fail("lines", QStringLiteral("line %1: %2").arg(i).arg(why));
        break;
      }
      vo.lines.append(std::move(*line));
    }
  }
  // The fields after lines are still requested after a line failure; finish drops the record
  // either way.
  vo.status = r.requiredEnum<VoucherStatus>("status");
  vo.source = r.optionalString("source", vo.source);
  vo.attachment = r.nullableString("attachment");
  return finish(r, std::move(vo), error);
}

// Invoice

OrderedJson Invoice::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert("id", id)
      .insert("dir", enumJson(dir))
      .insert("kind", enumJson(kind))
      .insert("number", number)
      .insert("date", date.toIso())
      .insert("party", party)
      .insert("amount", amount)
      // NaN or infinity would become null, which the next reading refuses (and with it the
      // whole file); such a rate can only come from a slip upstream, so it is stored as 0.
      .insert("rate", std::isfinite(rate) ? rate : 0.0)
      .insert("tax", tax)
      .insert("total", total)
      .insert("status", enumJson(status))
      .insert("voucherId", orNull(voucherId))
      .insert("memo", memo);
  return o;
}

std::optional<Invoice> Invoice::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Invoice");
  Invoice in;
  // Every invoice field except memo and voucherId must be present.
  in.id = r.requiredString("id");
  in.dir = r.requiredEnum<InvoiceDir>("dir");
  in.kind = r.requiredEnum<InvoiceKind>("kind");
  in.number = r.requiredString("number");
  in.date = r.requiredDateTime("date");
  in.party = r.requiredString("party");
  in.amount = r.requiredInteger("amount");
  // rate is the one field here read as a general number; the amounts around it are read as
  // integers.
  in.rate = r.requiredNumber("rate");
  in.tax = r.requiredInteger("tax");
  in.total = r.requiredInteger("total");
  in.status = r.requiredEnum<InvoiceStatus>("status");
  in.voucherId = r.nullableString("voucherId");
  in.memo = r.optionalString("memo");
  return finish(r, std::move(in), error);
}

// Employee

OrderedJson Employee::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert("name", name)
      .insert("salary", salary)
      .insert("insurance", insurance)
      .insert("special", special)
      .insert("other", other);
  return o;
}

std::optional<Employee> Employee::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Employee");
  Employee e;
  e.name = r.requiredString("name");
  e.salary = r.requiredInteger("salary");
  // Only name and salary are required; the other three integers may be missing.
  e.insurance = r.optionalInteger("insurance");
  e.special = r.optionalInteger("special");
  e.other = r.optionalInteger("other");
  return finish(r, std::move(e), error);
}

// TaxTask

OrderedJson TaxTask::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert("id", id)
      .insert("kind", enumJson(kind))
      .insert("period", period)
      .insert("due", due.toIso())
      .insert("amount", amount)
      .insert("status", enumJson(status))
      .insert("filedAt", orNull(filedAt))
      .insert("receipt", receipt)
      .insert("channel", channel)
      .insert("title", title);
  return o;
}

std::optional<TaxTask> TaxTask::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "TaxTask");
  TaxTask t;
  // id, kind, period, due and status are required; amount, receipt, channel and title may be
  // absent.
  t.id = r.requiredString("id");
  t.kind = r.requiredEnum<TaxKind>("kind");
  t.period = r.requiredString("period");
  t.due = r.requiredDateTime("due");
  t.amount = r.optionalInteger("amount");
  t.status = r.requiredEnum<TaskStatus>("status");
  // filedAt is the only date read with nullableDateTime, matching the null that orNull writes for
  // it while unset.
  t.filedAt = r.nullableDateTime("filedAt");
  t.receipt = r.optionalString("receipt");
  t.channel = r.optionalString("channel", t.channel);
  t.title = r.optionalString("title");
  return finish(r, std::move(t), error);
}

// PersonalProfile

OrderedJson PersonalProfile::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert("name", name)
      .insert("idNo", idNo)
      .insert("city", city)
      .insert("social", social)
      .insert("special", special)
      .insert("hasBusiness", hasBusiness);
  return o;
}

std::optional<PersonalProfile> PersonalProfile::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "PersonalProfile");
  PersonalProfile p;
  // No field of the profile is read with a required call, so every key may be missing; name and
  // city keep the values a fresh PersonalProfile holds.
  p.name = r.optionalString("name", p.name);
  p.idNo = r.optionalString("idNo");
  p.city = r.optionalString("city", p.city);
  p.social = r.optionalInteger("social");
  p.special = r.optionalInteger("special");
  p.hasBusiness = r.optionalBool("hasBusiness", false);
  return finish(r, std::move(p), error);
}

// PersonalEntry

OrderedJson PersonalEntry::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert("id", id)
      .insert("date", date.toIso())
      .insert("income", income)
      .insert("kind", enumJson(kind))
      .insert("category", category)
      .insert("amount", amount)
      .insert("note", note);
  return o;
}

std::optional<PersonalEntry> PersonalEntry::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "PersonalEntry");
  PersonalEntry e;
  e.id = r.requiredString("id");
  e.date = r.requiredDateTime("date");
  // income defaults to true when absent.
  e.income = r.optionalBool("income", true);
  // Unlike every other enumeration, an unknown kind here falls back to `other`.
  e.kind = r.lenientEnum<IncomeKind>("kind", IncomeKind::other);
  e.category = r.optionalString("category");
  // Of the entry's fields only id, date and amount must be present.
  e.amount = r.requiredInteger("amount");
  e.note = r.optionalString("note");
  return finish(r, std::move(e), error);
}

} // namespace qj
