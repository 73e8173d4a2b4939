#pragma once
// The values of one parsed element as a small tree, filled by SimdArrayReader: texts are views
// into the parser's buffers, valid until it reads its next text. SimdValues reads the tree
// through the same rules as QJsonValue (json_read.h), so both readings give the same records.

#include "core/json/json_read.h"

#include <QString>

#include <cstring>
#include <string_view>
#include <vector>

namespace qj::json {

// Texts that repeat from record to record (account codes, words, sources, states, dates,
// summaries) come back as one shared QString each: a large book reads with far fewer
// allocations and holds each repeated text once. A small table indexed by a hash of the bytes;
// a text that does not repeat only takes a slot until another needs it.
class SimdStrings {
public:
  QString get(std::string_view text) {
    if (text.size() > kMaxBytes) {
      return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    Slot& s = slots_[hash(text) & (kSlots - 1)];
    if (s.used && s.size == text.size() && std::memcmp(s.bytes, text.data(), text.size()) == 0) {
      return s.value;
    }
    s.used = true;
    s.size = quint8(text.size());
    std::memcpy(s.bytes, text.data(), text.size());
    s.value = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return s.value;
  }

private:
  static constexpr std::size_t kSlots = 4096; // a power of two
  static constexpr std::size_t kMaxBytes = 48;
  struct Slot {
    bool used = false;
    quint8 size = 0;
    char bytes[kMaxBytes];
    QString value;
  };
  // Eight bytes at a time: the texts are short, and most of a book's are read through here.
  static std::size_t hash(std::string_view text) {
    quint64 h = quint64(text.size()) * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      quint64 w;
      std::memcpy(&w, text.data() + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    }
    if (i < text.size()) {
      quint64 w = 0;
      std::memcpy(&w, text.data() + i, text.size() - i);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    }
    return std::size_t(h ^ (h >> 32));
  }
  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

struct SimdNode {
  enum Kind : quint8 { null, flag, integer, unsignedInteger, real, string, array, object };
  Kind kind = null;
  bool yes = false;
  qint64 i = 0;                 // integer
  double d = 0;                 // real; also an unsigned integer at or above 2^63, as a double
  std::string_view text;        // string
  std::string_view key;         // the key of an object's member
  quint32 first = 0, count = 0; // array, object: the children are nodes[first, first + count)
};

struct SimdTree {
  std::vector<SimdNode> nodes;
  quint32 root = 0;
  SimdStrings* strings = nullptr; // shares repeated texts when set
};

struct SimdValue {
  const SimdTree* tree = nullptr;
  quint32 at = 0;
  const SimdNode& node() const { return tree->nodes[at]; }
};

struct SimdArray {
  const SimdTree* tree = nullptr;
  quint32 first = 0;
  quint32 n = 0;
  qsizetype size() const { return n; }
  SimdValue operator[](qsizetype i) const { return {tree, first + quint32(i)}; }
};

struct SimdValues {
  using Value = SimdValue;
  using Object = SimdValue;
  using Array = SimdArray;

  static std::optional<Object> object(const Value& v) {
    return v.node().kind == SimdNode::object ? std::optional<Object>(v) : std::nullopt;
  }
  // Of keys given twice the last counts, as QJsonDocument keeps it.
  static std::optional<Value> find(const Object& o, const char* key) {
    const SimdNode& n = o.node();
    const std::string_view k(key);
    for (quint32 c = n.first + n.count; c-- > n.first;) {
      if (o.tree->nodes[c].key == k) {
        return Value{o.tree, c};
      }
    }
    return std::nullopt;
  }
  static bool isNull(const Value& v) { return v.node().kind == SimdNode::null; }
  static std::optional<QString> string(const Value& v) {
    const SimdNode& n = v.node();
    if (n.kind != SimdNode::string) {
      return std::nullopt;
    }
    if (v.tree->strings) {
      return v.tree->strings->get(n.text);
    }
    return QString::fromUtf8(n.text.data(), qsizetype(n.text.size()));
  }
  static bool isNumber(const Value& v) {
    const auto k = v.node().kind;
    return k == SimdNode::integer || k == SimdNode::unsignedInteger || k == SimdNode::real;
  }
  static std::optional<qint64> integer(const Value& v) {
    const SimdNode& n = v.node();
    if (n.kind == SimdNode::integer) {
      return n.i;
    }
    return isNumber(v) ? truncatedInteger(n.d) : std::nullopt;
  }
  static double number(const Value& v) {
    const SimdNode& n = v.node();
    return n.kind == SimdNode::integer ? double(n.i) : n.d;
  }
  static std::optional<bool> flag(const Value& v) {
    return v.node().kind == SimdNode::flag ? std::optional<bool>(v.node().yes) : std::nullopt;
  }
  static std::optional<Array> array(const Value& v) {
    const SimdNode& n = v.node();
    if (n.kind != SimdNode::array) {
      return std::nullopt;
    }
    return Array{v.tree, n.first, n.count};
  }
};

using SimdObjectReader = BasicObjectReader<SimdValues>;

} // namespace qj::json
