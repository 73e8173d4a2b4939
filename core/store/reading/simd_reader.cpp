#include "core/store/reading/simd_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace qj::json {

namespace dom = simdjson::dom;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the numbers of valid JSON text, outside its strings. A number whose first nonzero
// digit stands at 10^-324 or below rounds to 0 or next to it; such a number gets the plain
// reader's verdict (it refuses those that would read as 0).
bool holdsTooSmallNumber(std::string_view t) {
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = t[i];
    if (c == '"') {
      for (++i; i < n && t[i] != '"'; ++i) {
        if (t[i] == '\\') {
          ++i;
        }
      }
      ++i;
      continue;
    }
    if (c != '-' && !isDigit(c)) {
      ++i;
      continue;
    }
    if (c == '-') {
      ++i;
    }
    // The power of ten of the first nonzero digit, from the mantissa.
    qint64 lead = 0;
    bool nonzero = false;
    qint64 intDigits = 0;
    for (; i < n && isDigit(t[i]); ++i) {
      if (nonzero) {
        ++intDigits;
      } else if (t[i] != '0') {
        nonzero = true;
      }
    }
    lead = intDigits;
    if (i < n && t[i] == '.') {
      qint64 place = 0;
      for (++i; i < n && isDigit(t[i]); ++i) {
        ++place;
        if (!nonzero && t[i] != '0') {
          nonzero = true;
          lead = -place;
        }
      }
    }
    qint64 exp = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
      ++i;
      bool negative = false;
      if (i < n && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
      }
      for (; i < n && isDigit(t[i]); ++i) {
        exp = std::min<qint64>(exp * 10 + (t[i] - '0'), 1'000'000);
      }
      if (negative) {
        exp = -exp;
      }
    }
    if (nonzero && lead + exp <= -324) {
      return true;
    }
  }
  return false;
}

} // namespace

struct SimdArrayReader::Impl {
  // The DOM parser picks the best kernel for this processor at run time; one slice at a time
  // stays small, and its buffers serve every slice this thread reads.
  dom::parser parser;
  std::vector<char> text; // "[...]" and the parser's padding
  SimdStrings strings;
  SimdTree tree{{}, 0, &strings};
  int maxDepth = 0;

  // Fills the tree's node `at` (by index: filling children grows the tree).
  bool fill(dom::element v, std::size_t at, int depth) {
    SimdNode& n = tree.nodes[at];
    switch (v.type()) {
    case dom::element_type::OBJECT:
      return container(dom::object(v), SimdNode::object, at, depth);
    case dom::element_type::ARRAY:
      return container(dom::array(v), SimdNode::array, at, depth);
    case dom::element_type::STRING:
      n.kind = SimdNode::string;
      n.text = std::string_view(v);
      return true;
    case dom::element_type::INT64:
      n.kind = SimdNode::integer;
      n.i = int64_t(v);
      return true;
    case dom::element_type::UINT64:
      // At or above 2^63 (smaller ones come as INT64): a double, as QJsonDocument reads it.
      n.kind = SimdNode::unsignedInteger;
      n.d = double(uint64_t(v));
      return true;
    case dom::element_type::DOUBLE:
      n.kind = SimdNode::real;
      n.d = double(v);
      if (n.d == 0) {
        // QJsonDocument keeps a whole number as an integer, and an integer zero has no sign:
        // "-0.0" reads there as 0, so it must here too (else -0 is written back).
        n.d = 0.0;
      }
      // A number too small for a double reads here as 0, where the plain reader refuses the
      // file; the value alone does not tell it from a written 0.0, so the text decides.
      return n.d != 0 || !underflows();
    case dom::element_type::BOOL:
      n.kind = SimdNode::flag;
      n.yes = bool(v);
      return true;
    case dom::element_type::NULL_VALUE:
      n.kind = SimdNode::null;
      return true;
    }
    return false;
  }

  // An object's members or an array's elements: their nodes are made side by side at once,
  // then each is filled (its own children go after them).
  template <class Items>
  bool container(Items items, SimdNode::Kind kind, std::size_t at, int depth) {
    if (depth >= maxDepth) {
      return false;
    }
    std::size_t count = items.size();
    if (count >= 0xFFFFFF) { // the parser's count stops there
      count = 0;
      for ([[maybe_unused]] const auto item : items) {
        ++count;
      }
    }
    const std::size_t first = tree.nodes.size();
    tree.nodes.resize(first + count);
    std::size_t c = first;
    for (const auto item : items) {
      dom::element value;
      if constexpr (std::is_same_v<Items, dom::object>) {
        tree.nodes[c].key = item.key;
        value = item.value;
      } else {
        value = item;
      }
      if (!fill(value, c, depth + 1)) {
        return false;
      }
      ++c;
    }
    SimdNode& n = tree.nodes[at];
    n.kind = kind;
    n.first = quint32(first);
    n.count = quint32(count);
    return true;
  }

  // Whether the text being read holds a number whose digits are not all zero but which is
  // too small for a double. Looked for once per text, and only once a 0 has come up.
  std::optional<bool> tiny;
  std::string_view source;
  bool underflows() {
    if (!tiny) {
      tiny = holdsTooSmallNumber(source);
    }
    return *tiny;
  }
};

SimdArrayReader::SimdArrayReader() : d_(std::make_unique<Impl>()) {}
SimdArrayReader::~SimdArrayReader() = default;

std::optional<qsizetype> SimdArrayReader::read(QByteArrayView elements, int maxDepth,
                                               const std::function<bool(const SimdValue&)>& each) {
  Impl& d = *d_;
  d.maxDepth = maxDepth;
  const std::size_t size = std::size_t(elements.size()) + 2;
  d.text.resize(size + simdjson::SIMDJSON_PADDING);
  d.text[0] = '[';
  std::memcpy(d.text.data() + 1, elements.data(), std::size_t(elements.size()));
  d.text[size - 1] = ']';
  std::memset(d.text.data() + size, 0, simdjson::SIMDJSON_PADDING);

  d.source = std::string_view(d.text.data(), size);
  d.tiny.reset();

  dom::element doc;
  if (d.parser.parse(d.text.data(), size, false).get(doc) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  dom::array arr;
  if (doc.get_array().get(arr) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  qsizetype count = 0;
  for (const dom::element v : arr) {
    d.tree.nodes.clear();
    d.tree.nodes.emplace_back();
    d.tree.root = 0;
    if (!d.fill(v, 0, 1)) {
      return std::nullopt;
    }
    if (!each(SimdValue{&d.tree, d.tree.root})) {
      return std::nullopt;
    }
    ++count;
  }
  return count;
}

} // namespace qj::json
