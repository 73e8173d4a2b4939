#pragma once
// The plain records of the company and personal books and their JSON mapping. Records are
// copyable values; the store holds them (as shared pointers) so that an editor keeps working
// on the very record it opened. Money is always qint64 cents.
//
// toJson writes one key per field, in field order. fromJson reads such an object: required
// keys must be present with the right type, optional keys that are absent or null take the
// defaults below (the member initialisers), any other type fails. On failure it returns
// nothing and, when `error` is given, stores a short developer-facing reason there.

#include "core/base/datetime.h"
#include "core/books/enums.h"
#include "core/json/json_writer.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace qj {

class JsonStream;
namespace json {
struct SimdValue;
}

struct Company {
  Company(QString fullName, QString shown, QString taxpayerNo)
      : name(std::move(fullName)), shortName(std::move(shown)), taxNo(std::move(taxpayerNo)) {}

  QString name;
  QString shortName; // shown in the sidebar
  QString taxNo;     // taxpayer identification number
  QString city = QStringLiteral("长沙");
  QString district = QStringLiteral("岳麓区");
  QString industry = QStringLiteral("软件和信息技术服务业");
  QString legalPerson;
  QString phone;
  QString address;
  QString bankName;
  QString bankAccount;
  bool smallScale = true;  // small-scale VAT taxpayer; false: general taxpayer
  bool smallProfit = true; // small low-profit enterprise for corporate income tax
  bool halfSurtax = true;  // surtaxes halved
  QString filingCycle = QStringLiteral("quarter"); // VAT period: "quarter" or "month"
  DateTime startDate = DateTime::of(2026, 1, 1);   // first day of the books

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<Company> fromJson(const QJsonValue& v, QString* error = nullptr);
  friend bool operator==(const Company&, const Company&) = default;
};

struct Account {
  QString code; // digits; a sub-account's code starts with its parent's
  QString name; // a sub-account's joins two names with " · "
  AcctCat cat = AcctCat::asset;
  std::optional<QString> parent; // parent's code
  bool active = true;            // stored only

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<Account> fromJson(const QJsonValue& v, QString* error = nullptr);
  friend bool operator==(const Account&, const Account&) = default;
};

struct VoucherLine {
  QString accountCode; // "" while not chosen
  QString summary;
  qint64 debit = 0;
  qint64 credit = 0;

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<VoucherLine> fromJson(const QJsonValue& v, QString* error = nullptr);
  static std::optional<VoucherLine> fromJson(const json::SimdValue& v, QString* error = nullptr);
  friend bool operator==(const VoucherLine&, const VoucherLine&) = default;
};

struct Voucher {
  QString id;
  DateTime date;
  QString word = QStringLiteral("记");
  qint64 no = 0; // number within the calendar month
  QList<VoucherLine> lines;
  VoucherStatus status = VoucherStatus::draft; // only posted vouchers count
  QString source = QStringLiteral("手工");     // "手工" by hand, "发票" from an invoice
  std::optional<QString> attachment;           // stored only

  // Derived on each call.
  QString summary() const; // first line's summary, "" without lines
  QString code() const;    // word, "-" and number, e.g. 记-12
  qint64 debitTotal() const;
  qint64 creditTotal() const;
  // Totals equal, at least two lines, and the debit total above 0.
  bool balanced() const;

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<Voucher> fromJson(const QJsonValue& v, QString* error = nullptr);
  static std::optional<Voucher> fromJson(const json::SimdValue& v, QString* error = nullptr);
  friend bool operator==(const Voucher&, const Voucher&) = default;
};

struct Invoice {
  QString id;
  InvoiceDir dir = InvoiceDir::output;
  InvoiceKind kind = InvoiceKind::special;
  QString number;
  DateTime date;
  QString party;     // customer or supplier
  qint64 amount = 0; // without tax
  double rate = 0;   // VAT rate as a fraction, e.g. 0.13
  qint64 tax = 0;
  qint64 total = 0; // amount plus tax
  InvoiceStatus status = InvoiceStatus::pending;
  std::optional<QString> voucherId; // voucher made from this invoice
  QString memo;

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<Invoice> fromJson(const QJsonValue& v, QString* error = nullptr);
  static std::optional<Invoice> fromJson(const json::SimdValue& v, QString* error = nullptr);
  friend bool operator==(const Invoice&, const Invoice&) = default;
};

// Every amount monthly.
struct Employee {
  QString name;
  qint64 salary = 0;
  qint64 insurance = 0; // own social insurance and housing fund
  qint64 special = 0;   // special additional deductions
  qint64 other = 0;     // other deductions

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<Employee> fromJson(const QJsonValue& v, QString* error = nullptr);
  friend bool operator==(const Employee&, const Employee&) = default;
};

struct TaxTask {
  QString id;
  TaxKind kind = TaxKind::vat;
  // "2026-03" for a month (a quarter's last month); "2026-03-经营所得" for the personal
  // quarterly business income; "2026-汇算" or "2026-工商年报" for annual items.
  QString period;
  DateTime due;
  qint64 amount = 0;
  TaskStatus status = TaskStatus::todo;
  std::optional<DateTime> filedAt; // none while open
  QString receipt;
  QString channel = QStringLiteral("本地申报包");
  QString title; // own title (another fee's name), else ""

  QString label() const; // the title, else the kind's label

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<TaxTask> fromJson(const QJsonValue& v, QString* error = nullptr);
  static std::optional<TaxTask> fromJson(const json::SimdValue& v, QString* error = nullptr);
  friend bool operator==(const TaxTask&, const TaxTask&) = default;
};

struct PersonalProfile {
  QString name = QStringLiteral("陈思源");
  QString idNo; // kept on this machine only
  QString city = QStringLiteral("长沙");
  qint64 social = 0;        // monthly social insurance and housing fund
  qint64 special = 0;       // monthly special additional deductions
  bool hasBusiness = false; // business income, prepaid quarterly

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<PersonalProfile> fromJson(const QJsonValue& v, QString* error = nullptr);
  friend bool operator==(const PersonalProfile&, const PersonalProfile&) = default;
};

struct PersonalEntry {
  QString id;
  DateTime date;
  bool income = true;                  // false: an expense
  IncomeKind kind = IncomeKind::other; // expenses carry `other`
  QString category;
  qint64 amount = 0;
  QString note;

  OrderedJson toJson() const;
  void writeTo(JsonStream& out) const; // the same object, streamed
  static std::optional<PersonalEntry> fromJson(const QJsonValue& v, QString* error = nullptr);
  static std::optional<PersonalEntry> fromJson(const json::SimdValue& v, QString* error = nullptr);
  friend bool operator==(const PersonalEntry&, const PersonalEntry&) = default;
};

} // namespace qj
