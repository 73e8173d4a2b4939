#pragma once
// Strict reading of record objects. A required key must be present with the right JSON type;
// an optional one that is absent or null takes its default, and one of another type is a
// failure. Integers accept any JSON number, truncated toward zero, as long as the result fits
// in 64 bits.
//
// The rules are written once, over a small set of value operations: `QtValues` reads what
// QJsonDocument parsed, `SimdValues` (core/json/simd_tree.h) the tree of the fast reader.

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
// The same for a double: none for NaN or a value outside 64 bits.
std::optional<qint64> truncatedInteger(double v);

struct QtValues {
  using Value = QJsonValue;
  using Object = QJsonObject;
  using Array = QJsonArray;

  static std::optional<Object> object(const Value& v) {
    return v.isObject() ? std::optional<Object>(v.toObject()) : std::nullopt;
  }
  // None for an absent key; a present null is a value.
  static std::optional<Value> find(const Object& o, const char* key) {
    Value v = o.value(QLatin1String(key));
    return v.isUndefined() ? std::nullopt : std::optional<Value>(std::move(v));
  }
  static bool isNull(const Value& v) { return v.isNull(); }
  static std::optional<QString> string(const Value& v) {
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
  }
  static bool isNumber(const Value& v) { return v.isDouble(); }
  static std::optional<qint64> integer(const Value& v) { return toInteger(v); }
  static double number(const Value& v) { return v.toDouble(); }
  static std::optional<bool> flag(const Value& v) {
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
  }
  static std::optional<Array> array(const Value& v) {
    return v.isArray() ? std::optional<Array>(v.toArray()) : std::nullopt;
  }
};

// Reads the keys of one object and keeps the first failure; after a failure every read
// returns a default and the caller only checks ok() at the end.
template <class B> class BasicObjectReader {
public:
  using Value = typename B::Value;
  using Array = typename B::Array;

  // `record` names the record in error texts. A value that is not an object fails at once.
  BasicObjectReader(const Value& v, const char* record) : record_(record) {
    obj_ = B::object(v);
    if (!obj_) {
      error_ = QLatin1String(record_) + QStringLiteral(": not an object");
    }
  }

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  QString requiredString(const char* key) {
    const auto v = required(key);
    if (!v) {
      return {};
    }
    if (auto s = B::string(*v)) {
      return std::move(*s);
    }
    fail(key, QStringLiteral("not a string"));
    return {};
  }
  QString optionalString(const char* key, const QString& def = QString()) {
    return nullableString(key).value_or(def);
  }
  std::optional<QString> nullableString(const char* key) {
    const auto v = present(key);
    if (!ok() || !v) {
      return std::nullopt;
    }
    if (auto s = B::string(*v)) {
      return s;
    }
    fail(key, QStringLiteral("not a string"));
    return std::nullopt;
  }

  qint64 requiredInteger(const char* key) {
    const auto v = required(key);
    return v ? integer(key, *v, 0) : 0;
  }
  qint64 optionalInteger(const char* key, qint64 def = 0) {
    const auto v = present(key);
    return ok() && v ? integer(key, *v, def) : def;
  }
  double requiredNumber(const char* key) {
    const auto v = required(key);
    if (!v) {
      return 0;
    }
    if (!B::isNumber(*v)) {
      fail(key, QStringLiteral("not a number"));
      return 0;
    }
    return B::number(*v);
  }
  bool optionalBool(const char* key, bool def) {
    const auto v = present(key);
    if (!ok() || !v) {
      return def;
    }
    if (const auto b = B::flag(*v)) {
      return *b;
    }
    fail(key, QStringLiteral("not a flag"));
    return def;
  }

  DateTime requiredDateTime(const char* key) {
    const QString text = requiredString(key);
    if (!ok()) {
      return {};
    }
    if (const auto dt = DateTime::parseIso(text)) {
      return *dt;
    }
    fail(key, QStringLiteral("not a date-time \"%1\"").arg(text));
    return {};
  }
  std::optional<DateTime> nullableDateTime(const char* key) {
    const auto text = nullableString(key);
    if (!ok() || !text) {
      return std::nullopt;
    }
    if (const auto dt = DateTime::parseIso(*text)) {
      return dt;
    }
    fail(key, QStringLiteral("not a date-time \"%1\"").arg(*text));
    return std::nullopt;
  }

  Array requiredArray(const char* key) {
    const auto v = required(key);
    if (!v) {
      return {};
    }
    if (auto a = B::array(*v)) {
      return std::move(*a);
    }
    fail(key, QStringLiteral("not an array"));
    return {};
  }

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

  void fail(const char* key, const QString& why) {
    if (ok()) {
      error_ = QLatin1String(record_) + QLatin1Char('.') + QLatin1String(key) +
               QStringLiteral(": ") + why;
    }
  }

private:
  // The key's value when present and not null; none otherwise.
  std::optional<Value> present(const char* key) const {
    if (!obj_) {
      return std::nullopt;
    }
    auto v = B::find(*obj_, key);
    return v && !B::isNull(*v) ? v : std::nullopt;
  }
  // The key's value when present; a failure ("missing") otherwise.
  std::optional<Value> required(const char* key) {
    if (!ok()) {
      return std::nullopt;
    }
    auto v = B::find(*obj_, key);
    if (!v) {
      fail(key, QStringLiteral("missing"));
    }
    return v;
  }
  qint64 integer(const char* key, const Value& v, qint64 def) {
    if (const auto i = B::integer(v)) {
      return *i;
    }
    fail(key, B::isNumber(v) ? QStringLiteral("number outside 64 bits")
                             : QStringLiteral("not a number"));
    return def;
  }

  std::optional<typename B::Object> obj_;
  const char* record_;
  QString error_;
};

using ObjectReader = BasicObjectReader<QtValues>;

} // namespace qj::json
