/*
 * Builds JSON values whose objects keep their keys in insertion order and turns them into UTF-8
 * text. insert and append fill a value, turning a null into the container they need. writeJson
 * walks the tree through writeValue, which hands strings to writeString and doubles to
 * writeDouble, all appending into one QString that is converted to UTF-8 once at the end.
 * jsonDoubleText supplies the number text.
 */
#include "core/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace qj {

// A value that is neither null nor an object returns unchanged and the key is dropped. Keys are
// found by linear search, so a repeated key keeps its first position: inserting a, b, then a again
// leaves the order a, b.
OrderedJson& OrderedJson::insert(const QString& key, OrderedJson value) {
  if (type_ == Type::Null) {
    type_ = Type::Object;
  }
  if (type_ != Type::Object) {
    return *this;
  }
  const qsizetype at = keys_.indexOf(key);
  if (at >= 0) {
    items_[std::size_t(at)] = std::move(value);
  } else {
    keys_.append(key);
    items_.push_back(std::move(value));
  }
  return *this;
}

// Any type other than null or array ignores the value.
OrderedJson& OrderedJson::append(OrderedJson value) {
  if (type_ == Type::Null) {
    type_ = Type::Array;
  }
  if (type_ == Type::Array) {
    items_.push_back(std::move(value));
  }
  return *this;
}

const OrderedJson* OrderedJson::find(const QString& key) const {
  if (type_ != Type::Object) {
    return nullptr;
  }
  const qsizetype at = keys_.indexOf(key);
  return at >= 0 ? &items_[std::size_t(at)] : nullptr;
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

void escapeUnit(QString& out, char16_t u) {
  out += QLatin1String("\\u");
  out += QLatin1Char(kHex[(u >> 12) & 0xF]);
  out += QLatin1Char(kHex[(u >> 8) & 0xF]);
  out += QLatin1Char(kHex[(u >> 4) & 0xF]);
  out += QLatin1Char(kHex[u & 0xF]);
}

void writeString(QString& out, const QString& s) {
  out += QLatin1Char('"');
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = s[i].unicode();
    switch (u) {
    case u'"':
      out += QLatin1String("\\\"");
      continue;
    case u'\\':
      out += QLatin1String("\\\\");
      continue;
    case u'\b':
      out += QLatin1String("\\b");
      continue;
    case u'\f':
      out += QLatin1String("\\f");
      continue;
    case u'\n':
      out += QLatin1String("\\n");
      continue;
    case u'\r':
      out += QLatin1String("\\r");
      continue;
    case u'\t':
      out += QLatin1String("\\t");
      continue;
    default:
      break;
    }
    if (u < 0x20) {
      escapeUnit(out, u);
    } else if (QChar::isHighSurrogate(u) && i + 1 < n &&
               QChar::isLowSurrogate(s[i + 1].unicode())) {
      // A valid pair is copied as two units so the UTF-8 conversion forms one four-byte character;
      // i then skips the low half.
      out += s[i];
      out += s[i + 1];
      ++i;
    } else if (QChar::isSurrogate(u)) {
      // A lone surrogate has no UTF-8 form; the escape keeps it intact.
      escapeUnit(out, u);
    } else {
      out += s[i];
    }
  }
  out += QLatin1Char('"');
}

// A length of 0, for NaN, infinities or a failed conversion, writes null instead.
void writeDouble(QString& out, double d) {
  char buf[kJsonDoubleBuf];
  const int n = jsonDoubleText(d, buf);
  out += n > 0 ? QLatin1String(buf, n) : QLatin1String("null");
}

// With indent 2 at level 3 this starts a new line with 6 spaces; compact output gets nothing.
void newline(QString& out, int indent, int level) {
  if (indent > 0) {
    out += QLatin1Char('\n');
    out += QString(qsizetype(indent) * level, QLatin1Char(' '));
  }
}

void writeValue(QString& out, const OrderedJson& v, int indent, int level) {
  using T = OrderedJson::Type;
  switch (v.type()) {
  case T::Null:
    out += QLatin1String("null");
    return;
  case T::Bool:
    out += v.toBool() ? QLatin1String("true") : QLatin1String("false");
    return;
  case T::Integer:
    out += QString::number(v.toInteger());
    return;
  case T::Double:
    writeDouble(out, v.toDouble());
    return;
  case T::String:
    writeString(out, v.toString());
    return;
  case T::Array:
  case T::Object:
    break;
  }
  const bool isObject = v.type() == T::Object;
  out += QLatin1Char(isObject ? '{' : '[');
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) {
      out += QLatin1Char(',');
    }
    newline(out, indent, level + 1);
    if (isObject) {
      writeString(out, v.keys()[qsizetype(i)]);
      out += indent > 0 ? QLatin1String(": ") : QLatin1String(":");
    }
    writeValue(out, v.at(i), indent, level + 1);
  }
  // Empty containers close on the same line, giving [] and {} even when indented.
  if (v.size() > 0) {
    newline(out, indent, level);
  }
  out += QLatin1Char(isObject ? '}' : ']');
}

} // namespace

QByteArray writeJson(const OrderedJson& value, int indent) {
  QString out;
  writeValue(out, value, indent < 0 ? 0 : indent, 0);
  return out.toUtf8();
}

int jsonDoubleText(double d, char (&buf)[kJsonDoubleBuf]) {
  if (!std::isfinite(d)) {
    return 0;
  }
  const double mag = std::fabs(d);
  // Zero and magnitudes in [1e-7, 1e21) use fixed notation, the rest scientific; to_chars without
  // a precision picks the shortest digits that read back exactly.
  const bool plain = mag == 0 || (mag >= 1e-7 && mag < 1e21);
  // Two bytes stay free for ".0".
  const auto res = std::to_chars(buf, buf + kJsonDoubleBuf - 2, d,
                                 plain ? std::chars_format::fixed : std::chars_format::scientific);
  if (res.ec != std::errc()) {
    return 0;
  }
  int n = int(res.ptr - buf);
  // Only fixed output can lack a point: 3.0 prints as "3" and becomes "3.0", and -0.0 becomes
  // "-0.0"; scientific output such as 1e-08 is left as is.
  if (plain && std::memchr(buf, '.', size_t(n)) == nullptr) {
    buf[n++] = '.';
    buf[n++] = '0';
  }
  return n;
}

} // namespace qj
