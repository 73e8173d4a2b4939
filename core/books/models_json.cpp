// toJson / fromJson of the book records. Keys are the field names, in field order.

#include "core/books/models.h"
#include "core/json/json_read.h"
#include "core/json/json_stream.h"
#include "core/json/simd_tree.h"

#include <cmath>
#include <type_traits>

namespace qj {

namespace {

// Every record lists its fields once (`fields` below); the tree of toJson and the stream of
// writeTo are both made from that list, so they never differ in keys, order or value forms.
class TreeOut {
public:
  // Converts the value with tree() and inserts it under the key; returning *this lets fields()
  // chain every key in one expression.
  template <class V> TreeOut& field(const char* key, const V& v) {
    o_.insert(key, tree(v));
    return *this;
  }
  // Each record becomes its own toJson() tree, so a voucher's lines are written by VoucherLine's
  // fields.
  template <class R> TreeOut& records(const char* key, const QList<R>& list) {
    OrderedJson arr = OrderedJson::array();
    for (const R& r : list) {
      arr.append(r.toJson());
    }
    o_.insert(key, std::move(arr));
    return *this;
  }
  // Moves the object out; the macro calls it once, after fields() has added every key.
  OrderedJson take() { return std::move(o_); }

private:
  // The branch is picked at compile time per field type: enums become their enumName, DateTime its
  // ISO text, an empty optional a default-constructed OrderedJson, and a set optional recurses on
  // its content, which lands in the DateTime or the plain branch. Everything else (QString, bool,
  // qint64, double) goes straight to the OrderedJson constructor.
  template <class V> static OrderedJson tree(const V& v) {
    if constexpr (std::is_enum_v<V>) {
      return enumName(v);
    } else if constexpr (std::is_same_v<V, DateTime>) {
      return v.toIso();
    } else if constexpr (std::is_same_v<V, std::optional<QString>> ||
                         std::is_same_v<V, std::optional<DateTime>>) {
      return v ? tree(*v) : OrderedJson();
    } else {
      return OrderedJson(v);
    }
  }
  OrderedJson o_ = OrderedJson::object();
};

// Writes the same object straight to a JsonStream, with no tree in between.
class StreamOut {
public:
  // The object is opened here and closed in the destructor, so writeTo's StreamOut must stay alive
  // until fields() has written every key.
  explicit StreamOut(JsonStream& s) : s_(s) { s_.beginObject(); }
  ~StreamOut() { s_.end(); }
  // Copying is refused because a copy would close the object a second time.
  StreamOut(const StreamOut&) = delete;
  StreamOut& operator=(const StreamOut&) = delete;

  // Unlike TreeOut, the value goes to JsonStream::value unconverted, so that overload set must
  // take every field type used in fields(), including enums, DateTime and optionals.
  template <class V> StreamOut& field(const char* key, const V& v) {
    s_.key(key);
    s_.value(v);
    return *this;
  }
  // Each record streams itself with writeTo, whose own StreamOut opens and closes one object
  // inside the array.
  template <class R> StreamOut& records(const char* key, const QList<R>& list) {
    s_.key(key);
    s_.beginArray();
    for (const R& r : list) {
      r.writeTo(s_);
    }
    s_.end();
    return *this;
  }

private:
  JsonStream& s_;
};

// Defines a record's toJson and writeTo from its fields(); each use follows that record's fields
// template so the call finds it.
#define QJ_JSON_OUT(Record)                                                                        \
  OrderedJson Record::toJson() const {                                                             \
    TreeOut o;                                                                                     \
    fields(*this, o);                                                                              \
    return o.take();                                                                               \
  }                                                                                                \
  void Record::writeTo(JsonStream& s) const {                                                      \
    StreamOut o(s);                                                                                \
    fields(*this, o);                                                                              \
  }

// Stores the reader's failure for the caller and yields the record only when all went well.
template <class Reader, class T>
std::optional<T> finish(const Reader& r, T&& value, QString* error) {
  // The readers below call every read unconditionally and test r.ok() only here, so one failed key
  // anywhere drops the whole record.
  if (!r.ok()) {
    if (error) {
      *error = r.error();
    }
    return std::nullopt;
  }
  // Callers pass std::move(record), so T is the record type and the record is moved into the
  // optional.
  return std::forward<T>(value);
}

} // namespace

// Company

template <class Out> static void fields(const Company& c, Out& o) {
  // Adding a field here changes both outputs at once but not reading; each new key also needs a
  // read in fromJson below.
  o.field("name", c.name)
      .field("shortName", c.shortName)
      .field("taxNo", c.taxNo)
      .field("city", c.city)
      .field("district", c.district)
      .field("industry", c.industry)
      .field("legalPerson", c.legalPerson)
      .field("phone", c.phone)
      .field("address", c.address)
      .field("bankName", c.bankName)
      .field("bankAccount", c.bankAccount)
      .field("smallScale", c.smallScale)
      .field("smallProfit", c.smallProfit)
      .field("halfSurtax", c.halfSurtax)
      .field("filingCycle", c.filingCycle)
      .field("startDate", c.startDate);
}
QJ_JSON_OUT(Company)

std::optional<Company> Company::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Company");
  QString name = r.requiredString("name");
  // shortName and taxNo are constructor arguments but are read as optional, so a file without them
  // still loads; only name and startDate are required.
  QString shortName = r.optionalString("shortName");
  QString taxNo = r.optionalString("taxNo");
  Company c(std::move(name), std::move(shortName), std::move(taxNo));
  // Passing the member that the initialiser has just set as the fallback keeps that default
  // written only once, in the header.
  c.city = r.optionalString("city", c.city);
  c.district = r.optionalString("district", c.district);
  c.industry = r.optionalString("industry", c.industry);
  c.legalPerson = r.optionalString("legalPerson");
  c.phone = r.optionalString("phone");
  c.address = r.optionalString("address");
  c.bankName = r.optionalString("bankName");
  c.bankAccount = r.optionalString("bankAccount");
  // These three fallbacks are literals, so they must be kept in step with the header's
  // initialisers by hand.
  c.smallScale = r.optionalBool("smallScale", true);
  c.smallProfit = r.optionalBool("smallProfit", true);
  c.halfSurtax = r.optionalBool("halfSurtax", true);
  c.filingCycle = r.optionalString("filingCycle", c.filingCycle);
  // Every other field with a header default is optional, but startDate is required: a Company
  // object without it fails.
  c.startDate = r.requiredDateTime("startDate");
  return finish(r, std::move(c), error);
}

// Account

template <class Out> static void fields(const Account& a, Out& o) {
  o.field("code", a.code)
      .field("name", a.name)
      .field("cat", a.cat)
      .field("parent", a.parent)
      .field("active", a.active);
}
QJ_JSON_OUT(Account)

std::optional<Account> Account::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "Account");
  Account a;
  a.code = r.requiredString("code");
  a.name = r.requiredString("name");
  // An enum name the reader does not know fails the account.
  a.cat = r.requiredEnum<AcctCat>("cat");
  // An absent or null parent reads as no parent.
  a.parent = r.nullableString("parent");
  a.active = r.optionalBool("active", true);
  return finish(r, std::move(a), error);
}

// VoucherLine

template <class Out> static void fields(const VoucherLine& l, Out& o) {
  o.field("accountCode", l.accountCode)
      .field("summary", l.summary)
      .field("debit", l.debit)
      .field("credit", l.credit);
}
QJ_JSON_OUT(VoucherLine)

template <class B>
static std::optional<VoucherLine> readLine(const typename B::Value& v, QString* error) {
  // The two public overloads differ only in B, so both JSON trees are read with the same keys and
  // rules.
  json::BasicObjectReader<B> r(v, "VoucherLine");
  VoucherLine l;
  l.accountCode = r.requiredString("accountCode");
  l.summary = r.optionalString("summary");
  // Both amounts are required integers in cents; a line written by fields() always carries them.
  l.debit = r.requiredInteger("debit");
  l.credit = r.requiredInteger("credit");
  return finish(r, std::move(l), error);
}
std::optional<VoucherLine> VoucherLine::fromJson(const QJsonValue& v, QString* error) {
  return readLine<json::QtValues>(v, error);
}
std::optional<VoucherLine> VoucherLine::fromJson(const json::SimdValue& v, QString* error) {
  return readLine<json::SimdValues>(v, error);
}

// Voucher

template <class Out> static void fields(const Voucher& v, Out& o) {
  o.field("id", v.id)
      .field("date", v.date)
      .field("word", v.word)
      .field("no", v.no)
      .records("lines", v.lines)
      .field("status", v.status)
      .field("source", v.source)
      .field("attachment", v.attachment);
}
QJ_JSON_OUT(Voucher)

template <class B>
static std::optional<Voucher> readVoucher(const typename B::Value& v, QString* error) {
  json::BasicObjectReader<B> r(v, "Voucher");
  Voucher vo;
  vo.id = r.requiredString("id");
  vo.date = r.requiredDateTime("date");
  vo.word = r.optionalString("word", vo.word);
  vo.no = r.requiredInteger("no");
  // A missing or non-array lines key fails r here, and the loop below is then skipped.
  const auto lines = r.requiredArray("lines");
  if (r.ok()) {
    vo.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QString why;
      // Each line gets its own error string so its reason can be wrapped with the line's index.
      auto line = readLine<B>(lines[i], &why);
      if (!line) {
        r.fail("lines", QStringLiteral("line %1: %2").arg(i).arg(why));
        break;
      }
      vo.lines.append(std::move(*line));
    }
  }
  // The template keyword is needed because r's type depends on B; the keys after lines are still
  // read, but finish drops the voucher.
  vo.status = r.template requiredEnum<VoucherStatus>("status");
  vo.source = r.optionalString("source", vo.source);
  vo.attachment = r.nullableString("attachment");
  return finish(r, std::move(vo), error);
}
std::optional<Voucher> Voucher::fromJson(const QJsonValue& v, QString* error) {
  return readVoucher<json::QtValues>(v, error);
}
std::optional<Voucher> Voucher::fromJson(const json::SimdValue& v, QString* error) {
  return readVoucher<json::SimdValues>(v, error);
}

// Invoice

template <class Out> static void fields(const Invoice& in, Out& o) {
  o.field("id", in.id)
      .field("dir", in.dir)
      .field("kind", in.kind)
      .field("number", in.number)
      .field("date", in.date)
      .field("party", in.party)
      .field("amount", in.amount)
      // NaN or infinity would become null, which the next reading refuses (and with it the
      // whole file); such a rate can only come from a slip upstream, so it is stored as 0.
      .field("rate", std::isfinite(in.rate) ? in.rate : 0.0)
      .field("tax", in.tax)
      .field("total", in.total)
      .field("status", in.status)
      .field("voucherId", in.voucherId)
      .field("memo", in.memo);
}
QJ_JSON_OUT(Invoice)

template <class B>
static std::optional<Invoice> readInvoice(const typename B::Value& v, QString* error) {
  json::BasicObjectReader<B> r(v, "Invoice");
  Invoice in;
  in.id = r.requiredString("id");
  in.dir = r.template requiredEnum<InvoiceDir>("dir");
  in.kind = r.template requiredEnum<InvoiceKind>("kind");
  in.number = r.requiredString("number");
  in.date = r.requiredDateTime("date");
  in.party = r.requiredString("party");
  in.amount = r.requiredInteger("amount");
  // The rate has no range check; since fields() writes a non-finite rate as 0, every rate written
  // here reads back finite.
  in.rate = r.requiredNumber("rate");
  in.tax = r.requiredInteger("tax");
  in.total = r.requiredInteger("total");
  in.status = r.template requiredEnum<InvoiceStatus>("status");
  in.voucherId = r.nullableString("voucherId");
  in.memo = r.optionalString("memo");
  return finish(r, std::move(in), error);
}
std::optional<Invoice> Invoice::fromJson(const QJsonValue& v, QString* error) {
  return readInvoice<json::QtValues>(v, error);
}
std::optional<Invoice> Invoice::fromJson(const json::SimdValue& v, QString* error) {
  return readInvoice<json::SimdValues>(v, error);
}

// Employee

template <class Out> static void fields(const Employee& e, Out& o) {
  o.field("name", e.name)
      .field("salary", e.salary)
      .field("insurance", e.insurance)
      .field("special", e.special)
      .field("other", e.other);
}
QJ_JSON_OUT(Employee)

std::optional<Employee> Employee::fromJson(const QJsonValue& v, QString* error) {
  // Only name and salary are required; the three deductions may be absent.
  json::ObjectReader r(v, "Employee");
  Employee e;
  e.name = r.requiredString("name");
  e.salary = r.requiredInteger("salary");
  e.insurance = r.optionalInteger("insurance");
  e.special = r.optionalInteger("special");
  e.other = r.optionalInteger("other");
  return finish(r, std::move(e), error);
}

// TaxTask

template <class Out> static void fields(const TaxTask& t, Out& o) {
  o.field("id", t.id)
      .field("kind", t.kind)
      .field("period", t.period)
      .field("due", t.due)
      .field("amount", t.amount)
      .field("status", t.status)
      .field("filedAt", t.filedAt)
      .field("receipt", t.receipt)
      .field("channel", t.channel)
      .field("title", t.title);
}
QJ_JSON_OUT(TaxTask)

template <class B>
static std::optional<TaxTask> readTask(const typename B::Value& v, QString* error) {
  json::BasicObjectReader<B> r(v, "TaxTask");
  TaxTask t;
  t.id = r.requiredString("id");
  t.kind = r.template requiredEnum<TaxKind>("kind");
  t.period = r.requiredString("period");
  t.due = r.requiredDateTime("due");
  // amount and the strings after status may be absent; channel falls back to the header's default.
  t.amount = r.optionalInteger("amount");
  t.status = r.template requiredEnum<TaskStatus>("status");
  // Null or absent means the task has not been filed.
  t.filedAt = r.nullableDateTime("filedAt");
  t.receipt = r.optionalString("receipt");
  t.channel = r.optionalString("channel", t.channel);
  t.title = r.optionalString("title");
  return finish(r, std::move(t), error);
}
std::optional<TaxTask> TaxTask::fromJson(const QJsonValue& v, QString* error) {
  return readTask<json::QtValues>(v, error);
}
std::optional<TaxTask> TaxTask::fromJson(const json::SimdValue& v, QString* error) {
  return readTask<json::SimdValues>(v, error);
}

// PersonalProfile

template <class Out> static void fields(const PersonalProfile& p, Out& o) {
  o.field("name", p.name)
      .field("idNo", p.idNo)
      .field("city", p.city)
      .field("social", p.social)
      .field("special", p.special)
      .field("hasBusiness", p.hasBusiness);
}
QJ_JSON_OUT(PersonalProfile)

std::optional<PersonalProfile> PersonalProfile::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "PersonalProfile");
  PersonalProfile p;
  // Every key is optional, so an object with none of them yields the header's defaults, name and
  // city included.
  p.name = r.optionalString("name", p.name);
  p.idNo = r.optionalString("idNo");
  p.city = r.optionalString("city", p.city);
  p.social = r.optionalInteger("social");
  p.special = r.optionalInteger("special");
  // The literal false repeats the header default of hasBusiness and must stay in step with it.
  p.hasBusiness = r.optionalBool("hasBusiness", false);
  return finish(r, std::move(p), error);
}

// PersonalEntry

template <class Out> static void fields(const PersonalEntry& e, Out& o) {
  o.field("id", e.id)
      .field("date", e.date)
      .field("income", e.income)
      .field("kind", e.kind)
      .field("category", e.category)
      .field("amount", e.amount)
      .field("note", e.note);
}
QJ_JSON_OUT(PersonalEntry)

template <class B>
static std::optional<PersonalEntry> readEntry(const typename B::Value& v, QString* error) {
  json::BasicObjectReader<B> r(v, "PersonalEntry");
  PersonalEntry e;
  e.id = r.requiredString("id");
  e.date = r.requiredDateTime("date");
  e.income = r.optionalBool("income", true);
  // Unlike every other enumeration, an unknown kind here falls back to `other`.
  e.kind = r.template lenientEnum<IncomeKind>("kind", IncomeKind::other);
  e.category = r.optionalString("category");
  // amount stays required even though kind is lenient: a bad kind is recovered, a missing amount
  // is not.
  e.amount = r.requiredInteger("amount");
  e.note = r.optionalString("note");
  return finish(r, std::move(e), error);
}
std::optional<PersonalEntry> PersonalEntry::fromJson(const QJsonValue& v, QString* error) {
  return readEntry<json::QtValues>(v, error);
}
std::optional<PersonalEntry> PersonalEntry::fromJson(const json::SimdValue& v, QString* error) {
  return readEntry<json::SimdValues>(v, error);
}

#undef QJ_JSON_OUT

} // namespace qj
