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
  // The children of the containers being filled, one list per depth: each container's own
  // come together into the tree when it closes, so they stay side by side there.
  std::vector<std::vector<SimdNode>> open;
  int maxDepth = 0;

  bool fill(dom::element v, SimdNode& n, int depth) {
    switch (v.type()) {
    case dom::element_type::OBJECT:
      return container(dom::object(v), SimdNode::object, n, depth);
    case dom::element_type::ARRAY:
      return container(dom::array(v), SimdNode::array, n, depth);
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

  // An object's members or an array's elements, gathered at this depth and placed together.
  template <class Items> bool container(Items items, SimdNode::Kind kind, SimdNode& n, int depth) {
    if (depth >= maxDepth) {
      return false;
    }
    const std::size_t from = level(depth).size();
    for (const auto item : items) {
      SimdNode child;
      dom::element value;
      if constexpr (std::is_same_v<Items, dom::object>) {
        child.key = item.key;
        value = item.value;
      } else {
        value = item;
      }
      if (!fill(value, child, depth + 1)) {
        return false;
      }
      level(depth).push_back(child);
    }
    n.kind = kind;
    place(n, depth, from);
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

  std::vector<SimdNode>& level(int depth) {
    if (open.size() <= std::size_t(depth)) {
      open.resize(std::size_t(depth) + 1);
    }
    return open[std::size_t(depth)];
  }

  void place(SimdNode& n, int depth, std::size_t from) {
    std::vector<SimdNode>& kids = open[std::size_t(depth)];
    n.first = quint32(tree.nodes.size());
    n.count = quint32(kids.size() - from);
    tree.nodes.insert(tree.nodes.end(), kids.begin() + std::ptrdiff_t(from), kids.end());
    kids.resize(from);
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
    for (auto& l : d.open) {
      l.clear();
    }
    SimdNode root;
    if (!d.fill(v, root, 1)) {
      return std::nullopt;
    }
    d.tree.nodes.push_back(root);
    d.tree.root = quint32(d.tree.nodes.size() - 1);
    if (!each(SimdValue{&d.tree, d.tree.root})) {
      return std::nullopt;
    }
    ++count;
  }
  return count;
}

} // namespace qj::json
