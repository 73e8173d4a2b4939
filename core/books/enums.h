#pragma once
// The enumerations of both books. The data file stores a value by its name; the declaration
// order is the index order.

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace qj {

enum class AcctCat { asset, liability, equity, cost, income, expense };
enum class VoucherStatus { draft, posted };
enum class InvoiceDir { output, input }; // sales, purchase
// Only `special` invoices carry deductible input tax.
enum class InvoiceKind { special, normal, electronic, receipt };
enum class InvoiceStatus { pending, verified, deducted, voided };
enum class TaxKind { vat, surtax, cit, iit, stamp, annual, other };
enum class TaskStatus { todo, generated, uploaded, accepted, paid };
enum class IncomeKind { salary, service, royalty, business, other };
enum class BookMode { company, personal };

// Type name and value names of each enumeration, in declaration order.
template <class E> struct EnumInfo;

#define QJ_ENUM_INFO(E, ...)                                                                       \
  template <> struct EnumInfo<E> {                                                                 \
    static constexpr const char* typeName = #E;                                                    \
    static constexpr std::array names{__VA_ARGS__};                                                \
  };

QJ_ENUM_INFO(AcctCat, "asset", "liability", "equity", "cost", "income", "expense")
QJ_ENUM_INFO(VoucherStatus, "draft", "posted")
QJ_ENUM_INFO(InvoiceDir, "output", "input")
QJ_ENUM_INFO(InvoiceKind, "special", "normal", "electronic", "receipt")
QJ_ENUM_INFO(InvoiceStatus, "pending", "verified", "deducted", "voided")
QJ_ENUM_INFO(TaxKind, "vat", "surtax", "cit", "iit", "stamp", "annual", "other")
QJ_ENUM_INFO(TaskStatus, "todo", "generated", "uploaded", "accepted", "paid")
QJ_ENUM_INFO(IncomeKind, "salary", "service", "royalty", "business", "other")
QJ_ENUM_INFO(BookMode, "company", "personal")

#undef QJ_ENUM_INFO

template <class E> constexpr std::size_t enumCount() { return EnumInfo<E>::names.size(); }

// Every value of E in declaration order.
template <class E> constexpr std::array<E, enumCount<E>()> enumValues() {
  std::array<E, enumCount<E>()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<E>(i);
  }
  return out;
}

// The value's name ("vat"); empty for a value outside the enumeration.
template <class E> QString enumName(E v) {
  const auto i = static_cast<std::size_t>(v);
  return i < enumCount<E>() ? QString::fromLatin1(EnumInfo<E>::names[i]) : QString();
}

// The text form: enumeration name, "." and value name ("TaxKind.vat").
template <class E> QString enumText(E v) {
  return QString::fromLatin1(EnumInfo<E>::typeName) + QLatin1Char('.') + enumName(v);
}

// The value whose name equals `name` exactly.
template <class E> std::optional<E> enumFromName(QStringView name) {
  for (std::size_t i = 0; i < enumCount<E>(); ++i) {
    if (name == QLatin1String(EnumInfo<E>::names[i])) {
      return static_cast<E>(i);
    }
  }
  return std::nullopt;
}

// Chinese display labels; empty for a value outside the enumeration.
namespace TaxKindX {
QString label(TaxKind k);
}
namespace TaskStatusX {
QString label(TaskStatus s);
}
namespace IncomeKindX {
QString label(IncomeKind k);
}

} // namespace qj
