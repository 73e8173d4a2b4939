#include "core/json/json_read.h"

#include <QVariant>

#include <cmath>

namespace qj::json {

std::optional<qint64> toInteger(const QJsonValue& v) {
  if (!v.isDouble()) {
    return std::nullopt;
  }
  // The parser keeps integers that fit in 64 bits exact (also beyond 2^53). The rest is a
  // double; QJsonValue::toInteger gives nonsense for NaN, so it is not asked.
  const QVariant exact = v.toVariant();
  if (exact.typeId() == QMetaType::LongLong) {
    return exact.toLongLong();
  }
  const double d = std::trunc(v.toDouble());
  // Casting a double outside the range would be undefined; 2^63 itself is already outside.
  if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
    return std::nullopt;
  }
  return static_cast<qint64>(d);
}

ObjectReader::ObjectReader(const QJsonValue& v, const char* record)
    : record_(QString::fromLatin1(record)) {
  if (v.isObject()) {
    obj_ = v.toObject();
  } else {
    error_ = record_ + QStringLiteral(": not an object");
  }
}

void ObjectReader::fail(const char* key, const QString& why) {
  if (ok()) {
    error_ = record_ + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(": ") + why;
  }
}

std::optional<QJsonValue> ObjectReader::present(const char* key) const {
  const QJsonValue v = obj_.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) {
    return std::nullopt;
  }
  return v;
}

std::optional<QJsonValue> ObjectReader::required(const char* key) {
  if (!ok()) {
    return std::nullopt;
  }
  const QJsonValue v = obj_.value(QLatin1String(key));
  if (v.isUndefined()) {
    fail(key, QStringLiteral("missing"));
    return std::nullopt;
  }
  return v;
}

QString ObjectReader::requiredString(const char* key) {
  const auto v = required(key);
  if (!v) {
    return {};
  }
  if (!v->isString()) {
    fail(key, QStringLiteral("not a string"));
    return {};
  }
  return v->toString();
}

QString ObjectReader::optionalString(const char* key, const QString& def) {
  return nullableString(key).value_or(def);
}

std::optional<QString> ObjectReader::nullableString(const char* key) {
  const auto v = present(key);
  if (!ok() || !v) {
    return std::nullopt;
  }
  if (!v->isString()) {
    fail(key, QStringLiteral("not a string"));
    return std::nullopt;
  }
  return v->toString();
}

qint64 ObjectReader::requiredInteger(const char* key) {
  const auto v = required(key);
  if (!v) {
    return 0;
  }
  if (const auto i = toInteger(*v)) {
    return *i;
  }
  fail(key,
       v->isDouble() ? QStringLiteral("number outside 64 bits") : QStringLiteral("not a number"));
  return 0;
}

qint64 ObjectReader::optionalInteger(const char* key, qint64 def) {
  const auto v = present(key);
  if (!ok() || !v) {
    return def;
  }
  if (const auto i = toInteger(*v)) {
    return *i;
  }
  fail(key,
       v->isDouble() ? QStringLiteral("number outside 64 bits") : QStringLiteral("not a number"));
  return def;
}

double ObjectReader::requiredNumber(const char* key) {
  const auto v = required(key);
  if (!v) {
    return 0;
  }
  if (!v->isDouble()) {
    fail(key, QStringLiteral("not a number"));
    return 0;
  }
  return v->toDouble();
}

bool ObjectReader::optionalBool(const char* key, bool def) {
  const auto v = present(key);
  if (!ok() || !v) {
    return def;
  }
  if (!v->isBool()) {
    fail(key, QStringLiteral("not a flag"));
    return def;
  }
  return v->toBool();
}

DateTime ObjectReader::requiredDateTime(const char* key) {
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

std::optional<DateTime> ObjectReader::nullableDateTime(const char* key) {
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

QJsonArray ObjectReader::requiredArray(const char* key) {
  const auto v = required(key);
  if (!v) {
    return {};
  }
  if (!v->isArray()) {
    fail(key, QStringLiteral("not an array"));
    return {};
  }
  return v->toArray();
}

} // namespace qj::json
