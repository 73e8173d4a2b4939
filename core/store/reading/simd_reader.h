#pragma once
// Reads the elements of a JSON array text with simdjson, one element at a time, as SimdTrees.
// One reader per thread: it keeps its parser and buffers from one text to the next.

#include "core/json/simd_tree.h"

#include <QByteArrayView>

#include <functional>
#include <memory>

namespace qj::json {

class SimdArrayReader {
public:
  SimdArrayReader();
  ~SimdArrayReader();
  SimdArrayReader(const SimdArrayReader&) = delete;
  SimdArrayReader& operator=(const SimdArrayReader&) = delete;

  // Parses "[" + `elements` + "]" and hands each element to `each` in order; the count of
  // elements, or none when the text is not such an array (or nests deeper than `maxDepth`,
  // or `each` says stop).
  std::optional<qsizetype> read(QByteArrayView elements, int maxDepth,
                                const std::function<bool(const SimdValue&)>& each);

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

} // namespace qj::json
