#pragma once
// A JSON value whose objects keep their keys in insertion order, and the one writer for the
// files whose layout is fixed (the data file, manifests, request bodies). QJsonObject sorts
// its keys, so it cannot serve here; reading still goes through QJsonDocument.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <vector>

namespace qj {

class OrderedJson {
public:
  enum class Type { Null, Bool, Integer, Double, String, Array, Object };

  OrderedJson() = default; // null
  OrderedJson(std::nullptr_t) {}
  OrderedJson(bool b) : type_(Type::Bool), b_(b) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) OrderedJson(I i)
      : type_(Type::Integer), i_(static_cast<qint64>(i)) {}
  OrderedJson(double d) : type_(Type::Double), d_(d) {}
  OrderedJson(const QString& s) : type_(Type::String), s_(s) {}
  OrderedJson(const char* utf8) : type_(Type::String), s_(QString::fromUtf8(utf8)) {}
  OrderedJson(const char16_t* s) : type_(Type::String), s_(QString::fromUtf16(s)) {}

  static OrderedJson array() { return OrderedJson(Type::Array); }
  static OrderedJson object() { return OrderedJson(Type::Object); }

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool toBool() const { return b_; }
  qint64 toInteger() const { return i_; }
  double toDouble() const { return type_ == Type::Integer ? double(i_) : d_; }
  const QString& toString() const { return s_; }

  // Objects: sets `key`, in place when it is already there, else appended. Turns a null
  // value into an empty object first.
  OrderedJson& insert(const QString& key, OrderedJson value);
  // Arrays: appends. Turns a null value into an empty array first.
  OrderedJson& append(OrderedJson value);

  // Elements of an array or values of an object, in order; keys of an object.
  std::size_t size() const { return items_.size(); }
  const OrderedJson& at(std::size_t i) const { return items_[i]; }
  const QStringList& keys() const { return keys_; }
  const OrderedJson* find(const QString& key) const; // nullptr when absent

  friend bool operator==(const OrderedJson& a, const OrderedJson& b) = default;

private:
  explicit OrderedJson(Type t) : type_(t) {}

  Type type_ = Type::Null;
  bool b_ = false;
  qint64 i_ = 0;
  double d_ = 0;
  QString s_;
  std::vector<OrderedJson> items_; // array elements, or object values parallel to keys_
  QStringList keys_;
};

// UTF-8 JSON text. indent > 0: every key and element on its own line, `indent` spaces per
// level, ": " between key and value, [] and {} for empty containers. indent 0: compact.
// Non-ASCII characters are written raw. Doubles take the shortest form that reads back
// exactly, with ".0" on integral values; NaN and infinities (not JSON) are written as null.
// No line feed follows the last character.
QByteArray writeJson(const OrderedJson& value, int indent);

// The shortest text that reads back to the same double: plain digits for ordinary magnitudes,
// exponent form for tiny and huge ones, ".0" on integral values so they stay doubles. Written
// into buf; returns its length, 0 for what JSON cannot hold (the caller writes null).
inline constexpr int kJsonDoubleBuf = 400;
int jsonDoubleText(double d, char (&buf)[kJsonDoubleBuf]);

} // namespace qj
