#pragma once
// Strict reading of record objects parsed by QJsonDocument. A required key must be present
// with the right JSON type; an optional one that is absent or null takes its default, and one
// of another type is a failure. Integers accept any JSON number, truncated toward zero, as long
// as the result fits in 64 bits.

#include "core/base/datetime.h"
#include "core/books/enums.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace qj::json {

// The number truncated toward zero; none for a non-number, NaN or a value outside 64 bits.
std::optional<qint64> toInteger(const QJsonValue& v);

// Reads the keys of one object and keeps the first failure; after a failure every read
// returns a default and the caller only checks ok() at the end.
class ObjectReader {
public:
  // `record` names the record in error texts. A value that is not an object fails at once.
  ObjectReader(const QJsonValue& v, const char* record);

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  const QJsonObject& object() const { return obj_; }

  QString requiredString(const char* key);
  QString optionalString(const char* key, const QString& def = QString());
  std::optional<QString> nullableString(const char* key);

  qint64 requiredInteger(const char* key);
  qint64 optionalInteger(const char* key, qint64 def = 0);
  double requiredNumber(const char* key);
  bool optionalBool(const char* key, bool def);

  DateTime requiredDateTime(const char* key);
  std::optional<DateTime> nullableDateTime(const char* key);

  QJsonArray requiredArray(const char* key);

  // The value named by the key's text; an absent key or an unknown name fails.
  template <class E> E requiredEnum(const char* key) {
    const QString name = requiredString(key);
    if (!ok()) {
      return E{};
    }
    if (const auto e = enumFromName<E>(name)) {
      return *e;
    }
    fail(key, QStringLiteral("unknown value \"%1\"").arg(name));
    return E{};
  }

  // Like requiredEnum, but absent, null and unknown names give `def`; another type fails.
  template <class E> E lenientEnum(const char* key, E def) {
    const QString name = optionalString(key);
    if (!ok()) {
      return def;
    }
    return enumFromName<E>(name).value_or(def);
  }

  void fail(const char* key, const QString& why);

private:
  // The key's value when present and not null; none otherwise.
  std::optional<QJsonValue> present(const char* key) const;
  // The key's value when present; a failure ("missing") otherwise.
  std::optional<QJsonValue> required(const char* key);

  QJsonObject obj_;
  QString record_;
  QString error_;
};

} // namespace qj::json
