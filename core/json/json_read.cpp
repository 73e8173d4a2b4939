#include "core/json/json_read.h"

#include <QVariant>

#include <cmath>

namespace qj::json {

std::optional<qint64> truncatedInteger(double v) {
  const double d = std::trunc(v);
  // Casting a double outside the range would be undefined; 2^63 itself is already outside.
  if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
    return std::nullopt;
  }
  return static_cast<qint64>(d);
}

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
  return truncatedInteger(v.toDouble());
}

} // namespace qj::json
