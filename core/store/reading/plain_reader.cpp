/*
 * Reads the data file's document back into records. parseTop turns the bytes into the top object,
 * then readCompanyBook and readPersonalBook walk its two books; each returns what it read or the
 * first failure, named by where it lies, such as "vouchers[3]: …". Arrays a ReadAhead already
 * holds are taken from it rather than from the document, each only once. A document with no
 * companyBook object is read in the older layout, whose company keys lie at the top level;
 * hasPersonalBook tells whether the personal book is there to be read.
 */
#include "core/store/reading/plain_reader.h"

#include "core/json/json_read.h"
#include "core/store/reading/read_ahead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <utility>

namespace qj {
namespace datafile {

namespace {

Failure missing(const char* key) { return {QStringLiteral("%1: missing").arg(QLatin1String(key))}; }

template <class T> using Records = QList<std::shared_ptr<T>>;

// A required array of records, or an optional one (absent or null: empty).
// `ahead`, when it holds the array's records already read, answers for the array (whose
// place in `book` is then an empty array).
template <class T>
Result<Records<T>> readRecords(const QJsonObject& book, const char* key, bool required,
                               std::optional<Records<T>>* ahead = nullptr) {
  // std::exchange empties the read-ahead slot, so its records are handed out once; a second call
  // for the same key reads the book's own (empty) array.
  if (ahead && *ahead) {
    return *std::exchange(*ahead, std::nullopt);
  }
  const QJsonValue v = book.value(QLatin1String(key));
  Records<T> out;
  // Absent and null count alike: a required key fails with "<key>: missing", an optional one gives
  // an empty list.
  if (v.isUndefined() || v.isNull()) {
    if (required) {
      return missing(key);
    }
    return out;
  }
  if (!v.isArray()) {
    return Failure{QStringLiteral("%1: not an array").arg(QLatin1String(key))};
  }
  const QJsonArray arr = v.toArray();
  out.reserve(arr.size());
  QString why;
  // The first record that fromJson rejects ends the read with its index and reason, and none of
  // the records made so far are returned.
  for (qsizetype i = 0; i < arr.size(); ++i) {
    std::optional<T> rec = T::fromJson(arr.at(i), &why);
    if (!rec) {
      return Failure{QStringLiteral("%1[%2]: %3").arg(QLatin1String(key)).arg(i).arg(why)};
    }
    out.append(std::make_shared<T>(std::move(*rec)));
  }
  return out;
}

// Reads one array into `field`; false, with the failure kept in `failure`, when it does not.
template <class T>
bool take(std::optional<Records<T>>& field, Result<Records<T>> read,
          std::optional<Failure>& failure) {
  // On failure the field is left as it was, so a caller sees which arrays were read before the one
  // that failed.
  if (!read) {
    failure = read.failure();
    return false;
  }
  field = std::move(read).value();
  return true;
}

} // namespace

Result<QJsonObject> parseTop(const QByteArray& bytes) {
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
  // The message carries the parser's own text and the offset at which it stopped.
  if (pe.error != QJsonParseError::NoError) {
    return Failure{QStringLiteral("not JSON: %1 at %2").arg(pe.errorString()).arg(pe.offset)};
  }
  if (!doc.isObject()) {
    return Failure{QStringLiteral("the top level is not an object")};
  }
  return doc.object();
}

CompanyBookRead readCompanyBook(const QJsonObject& top, ReadAhead* ahead) {
  CompanyBookRead out;
  const QJsonValue cb = top.value(QLatin1String("companyBook"));
  QJsonObject book;
  // Absent or null companyBook means the older layout; any other non-object value fails rather
  // than falling back.
  if (cb.isUndefined() || cb.isNull()) {
    book = top; // the older layout
  } else if (cb.isObject()) {
    book = cb.toObject();
  } else {
    out.failure = Failure{QStringLiteral("companyBook: not an object")};
    return out;
  }

  const QJsonValue company = book.value(QLatin1String("company"));
  if (company.isUndefined() || company.isNull()) {
    out.failure = missing("company");
    return out;
  }
  QString why;
  out.company = Company::fromJson(company, &why);
  if (!out.company) {
    out.failure = Failure{QStringLiteral("company: ") + why};
    return out;
  }
  std::optional<Failure>& f = out.failure;
  // The || chain stops at the first failed array, leaving every later field unset; accounts,
  // vouchers and invoices are required, employees and tasks may be absent.
  if (!take(out.accounts, readRecords<Account>(book, "accounts", true), f) ||
      !take(out.vouchers,
            readRecords<Voucher>(book, "vouchers", true, ahead ? &ahead->vouchers : nullptr), f) ||
      !take(out.invoices,
            readRecords<Invoice>(book, "invoices", true, ahead ? &ahead->invoices : nullptr), f) ||
      !take(out.employees, readRecords<Employee>(book, "employees", false), f) ||
      !take(out.tasks, readRecords<TaxTask>(book, "tasks", false, ahead ? &ahead->tasks : nullptr),
            f)) {
    return out;
  }

  const QJsonValue opening = book.value(QLatin1String("opening"));
  QMap<QString, qint64> balances;
  if (!opening.isUndefined() && !opening.isNull()) {
    if (!opening.isObject()) {
      out.failure = Failure{QStringLiteral("opening: not an object")};
      return out;
    }
    const QJsonObject o = opening.toObject();
    // Each balance must pass json::toInteger; one that does not, a string say, fails the whole
    // read with its key and keeps no balance at all.
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
      const std::optional<qint64> cents = json::toInteger(it.value());
      if (!cents) {
        out.failure = Failure{QStringLiteral("opening.%1: not a number").arg(it.key())};
        return out;
      }
      balances.insert(it.key(), *cents);
    }
  }
  out.opening = std::move(balances);
  return out;
}

bool hasPersonalBook(const QJsonObject& top) {
  const QJsonValue pb = top.value(QLatin1String("personalBook"));
  return !pb.isUndefined() && !pb.isNull();
}

PersonalBookRead readPersonalBook(const QJsonObject& top, ReadAhead* ahead) {
  PersonalBookRead out;
  const QJsonValue pb = top.value(QLatin1String("personalBook"));
  // An absent personalBook fails here too, so callers ask hasPersonalBook first.
  if (!pb.isObject()) {
    out.failure = Failure{QStringLiteral("personalBook: not an object")};
    return out;
  }
  const QJsonObject book = pb.toObject();
  const QJsonValue person = book.value(QLatin1String("person"));
  if (person.isUndefined() || person.isNull()) {
    // A missing or null person gives a default profile, not a failure.
    out.person = PersonalProfile{};
  } else {
    QString why;
    out.person = PersonalProfile::fromJson(person, &why);
    if (!out.person) {
      out.failure = Failure{QStringLiteral("person: ") + why};
      return out;
    }
  }
  (void)(take(out.entries,
              readRecords<PersonalEntry>(book, "entries", false, ahead ? &ahead->entries : nullptr),
              out.failure) &&
         take(out.tasks,
              readRecords<TaxTask>(book, "tasks", false, ahead ? &ahead->personalTasks : nullptr),
              out.failure));
  return out;
}

} // namespace datafile
} // namespace qj
