// Reading the large arrays of a data file in slices, on several threads.
//
// One pass over the bytes finds where each large array's elements begin and end (respecting
// strings and escapes); in a file of our own writer's layout it finds them by their lines
// instead, without reading the bytes between. The elements are cut into slices of whole
// elements, each slice is parsed on its own as "[...]" by simdjson and its records read with
// the usual fromJson rules (the same rules, over simdjson's values); the rest of the document,
// with those arrays emptied, is parsed by QJsonDocument. Every byte lands either in that rest
// or in exactly one slice, and each slice must parse alone: a cut inside a string or inside an
// element would leave the slice before it open. Each slice also holds as many elements as the
// pass counted, where it counted; simdjson is the stricter parser, so the pieces parse only
// when the whole document does, and to the same values. Anything unusual gives up, and the
// caller reads the plain way, so failures keep their one behaviour.

#include "core/store/reading/read_ahead.h"

#include "core/store/reading/large_heap.h"
#include "core/store/reading/simd_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace qj::datafile {

namespace {

// Far deeper than any record goes, far below the parser's own limit: both readings see the
// same nesting, so the limit can never tell them apart.
constexpr int kMaxDepth = 64;

enum class Book { none, company, personal };

// The arrays that are read ahead, by book and key.
enum class Big { vouchers, invoices, tasks, entries, personalTasks };

// A slice whose elements were not counted: it is cut where its separators were found, not
// scanned through.
constexpr qsizetype kUnknownCount = -1;

struct Slice {
  qsizetype from = 0;  // first byte of the slice's text
  qsizetype to = 0;    // one past its last byte (before the separator or the closing bracket)
  qsizetype count = 0; // or kUnknownCount
};

struct BigArray {
  Big which;
  qsizetype open = 0;  // the '['
  qsizetype close = 0; // the ']'
  std::vector<Slice> slices;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The places in [p, end) whose first and last bytes match `what`'s are its candidates; the
// fast paths test sixteen or thirty-two of them at a time and leave the last few to the plain
// loop. Each returns the first place of `what` (two bytes or more), or null.
const char* findTextPlainly(const char* p, const char* end, std::string_view what) {
  const auto k = qsizetype(what.size());
  for (; end - p >= k; ++p) {
    if (*p == what.front() && std::memcmp(p, what.data(), std::size_t(k)) == 0) {
      return p;
    }
  }
  return nullptr;
}

#ifdef __SSE2__
const char* findText16(const char* p, const char* end, std::string_view what) {
  const auto k = qsizetype(what.size());
  const __m128i first = _mm_set1_epi8(what.front());
  const __m128i last = _mm_set1_epi8(what.back());
  for (; end - p >= k + 15; p += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
    auto hits = unsigned(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    for (; hits != 0; hits &= hits - 1) {
      const char* at = p + __builtin_ctz(hits);
      if (std::memcmp(at + 1, what.data() + 1, std::size_t(k - 2)) == 0) {
        return at;
      }
    }
  }
  return findTextPlainly(p, end, what);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QJ_FIND_TEXT_AVX2 1
// Only called where the processor has AVX2 (most of the scan's time goes here).
__attribute__((target("avx2"))) const char* findText32(const char* p, const char* end,
                                                       std::string_view what) {
  const auto k = qsizetype(what.size());
  const __m256i first = _mm256_set1_epi8(what.front());
  const __m256i last = _mm256_set1_epi8(what.back());
  for (; end - p >= k + 31; p += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k - 1));
    auto hits = unsigned(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
    for (; hits != 0; hits &= hits - 1) {
      const char* at = p + __builtin_ctz(hits);
      if (std::memcmp(at + 1, what.data() + 1, std::size_t(k - 2)) == 0) {
        return at;
      }
    }
  }
  return findText16(p, end, what);
}
#endif

const char* findText(const char* p, const char* end, std::string_view what) {
#ifdef QJ_FIND_TEXT_AVX2
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    return findText32(p, end, what);
  }
#endif
#ifdef __SSE2__
  return findText16(p, end, what);
#else
  return findTextPlainly(p, end, what);
#endif
}

// Finds the large arrays. It only has to be right for documents that parse; for any other
// the pieces fail to parse, or it gives up itself.
class Scanner {
public:
  Scanner(const char* data, qsizetype size, qsizetype sliceBytes)
      : begin_(data), p_(data), end_(data + size), sliceBytes_(sliceBytes) {}

  bool run(std::vector<BigArray>& out) {
    out_ = &out;
    return space() && *p_ == '{' && object(0, Book::none);
  }

private:
  // Skips white space; false at the end of the bytes.
  bool space() {
    while (p_ < end_ && isSpace(*p_)) {
      ++p_;
    }
    return p_ < end_;
  }

  // At '"': moves past the closing quote. `escaped` tells whether the text held an escape.
  bool string(bool* escaped = nullptr) {
    ++p_;
    while (p_ < end_) {
      const char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (escaped) {
          *escaped = true;
        }
        if (end_ - p_ < 2) {
          return false;
        }
        if (p_[1] == 'u') {
          // The parser takes exactly four hex digits here; anything else is its error.
          if (end_ - p_ < 6 || !isHex(p_[2]) || !isHex(p_[3]) || !isHex(p_[4]) || !isHex(p_[5])) {
            return false;
          }
          p_ += 6;
        } else {
          p_ += 2;
        }
        continue;
      }
      // Plain text up to the next quote or backslash.
      const char* q = p_ + 1;
      while (q < end_ && *q != '"' && *q != '\\') {
        ++q;
      }
      p_ = q;
    }
    return false;
  }

  // Any value: a string, a container (nested brackets counted) or a scalar (validated by the
  // parser later).
  bool skipValue(int depth) {
    const char c = *p_;
    if (c == '"') {
      return string();
    }
    if (c != '{' && c != '[') {
      while (p_ < end_ && !isSpace(*p_) && *p_ != ',' && *p_ != '}' && *p_ != ']') {
        ++p_;
      }
      return true;
    }
    int nested = 0;
    while (p_ < end_) {
      const char d = *p_;
      if (d == '"') {
        if (!string()) {
          return false;
        }
        continue;
      }
      if (d == '{' || d == '[') {
        if (depth + ++nested > kMaxDepth) {
          return false;
        }
      } else if (d == '}' || d == ']') {
        if (--nested == 0) {
          ++p_;
          return true;
        }
      }
      ++p_;
    }
    return false;
  }

  // At '{' of the top level (depth 0) or of a book (depth 1).
  bool object(int depth, Book book) {
    ++p_;
    std::vector<QByteArrayView> seen; // the keys that matter here, to refuse duplicates
    if (!space()) {
      return false;
    }
    if (*p_ == '}') {
      ++p_;
      return true;
    }
    while (true) {
      if (*p_ != '"') {
        return false;
      }
      const char* keyStart = p_ + 1;
      bool escaped = false;
      if (!string(&escaped) || escaped) {
        return false; // an escaped key could stand for one of ours
      }
      const QByteArrayView key(keyStart, p_ - 1 - keyStart);
      if (!space() || *p_ != ':') {
        return false;
      }
      ++p_;
      if (!space()) {
        return false;
      }
      const std::optional<Big> big = bigArray(book, key);
      const Book inner = depth == 0 ? bookNamed(key) : Book::none;
      if (big || inner != Book::none) {
        for (QByteArrayView k : seen) {
          if (k == key) {
            return false; // the parser keeps the last one; the plain reading sorts that out
          }
        }
        seen.push_back(key);
      }
      bool ok;
      if (big && *p_ == '[') {
        ok = array(*big);
      } else if (inner != Book::none && *p_ == '{') {
        ok = object(depth + 1, inner);
      } else {
        ok = skipValue(depth + 1);
      }
      if (!ok || !space()) {
        return false;
      }
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') {
        return false;
      }
      ++p_;
      if (!space()) {
        return false;
      }
    }
  }

  static Book bookNamed(QByteArrayView key) {
    if (key == "companyBook") {
      return Book::company;
    }
    return key == "personalBook" ? Book::personal : Book::none;
  }

  static std::optional<Big> bigArray(Book book, QByteArrayView key) {
    if (book == Book::company) {
      if (key == "vouchers") {
        return Big::vouchers;
      }
      if (key == "invoices") {
        return Big::invoices;
      }
      if (key == "tasks") {
        return Big::tasks;
      }
    } else if (book == Book::personal) {
      if (key == "entries") {
        return Big::entries;
      }
      if (key == "tasks") {
        return Big::personalTasks;
      }
    }
    return std::nullopt;
  }

  // At '[' of a large array (depth 2): cuts its elements into slices at the separators.
  bool array(Big which) {
    BigArray a{which, p_ - begin_, 0, {}};
    ++p_;
    if (!space()) {
      return false;
    }
    if (*p_ == ']') {
      ++p_;
      return true; // empty: it stays in the rest of the document
    }
    if (cutByLines(a)) {
      return true;
    }
    qsizetype from = p_ - begin_;
    qsizetype count = 1;
    int nested = 0;
    while (p_ < end_) {
      const char c = *p_;
      switch (c) {
      case '"':
        if (!string()) {
          return false;
        }
        continue;
      case '{':
      case '[':
        if (3 + ++nested > kMaxDepth) {
          return false;
        }
        break;
      case '}':
      case ']':
        if (nested == 0) {
          if (c != ']') {
            return false;
          }
          a.close = p_ - begin_;
          a.slices.push_back({from, a.close, count});
          out_->push_back(std::move(a));
          ++p_;
          return true;
        }
        --nested;
        break;
      case ',':
        if (nested == 0) {
          const qsizetype at = p_ - begin_;
          if (at - from >= sliceBytes_) {
            a.slices.push_back({from, at, count});
            from = at + 1;
            count = 0;
          }
          ++count;
        }
        break;
      default:
        break;
      }
      ++p_;
    }
    return false;
  }

  // Our own writer puts each element of a large array on lines of its own, opened and closed
  // at an indent of three spaces, and no string of a document holds a raw line break: the
  // separators and the end of such an array are found by searching for those lines, without
  // looking at the bytes between. A cut found this way is not known to be right, but a wrong
  // one leaves a string or a bracket open in the slice before it, which then fails to parse
  // (each slice must parse alone), and the reading falls back. With p_ at the first element;
  // false (nothing moved) when the lines are not there.
  bool cutByLines(BigArray& a) {
    static constexpr std::string_view kBetween = "\n   },\n   {"; // the ',' at 5
    static constexpr std::string_view kEnd = "\n   }\n  ]";       // the ']' at 9
    const char* close = findText(p_, end_, kEnd);
    if (!close) {
      return false;
    }
    close += kEnd.size() - 1;
    qsizetype from = p_ - begin_;
    const qsizetype to = close - begin_;
    while (to - from > sliceBytes_) {
      const char* cut = findText(begin_ + from + sliceBytes_, end_, kBetween);
      if (!cut || cut + 5 >= close) {
        break;
      }
      const qsizetype at = cut + 5 - begin_;
      a.slices.push_back({from, at, kUnknownCount});
      from = at + 1;
    }
    a.slices.push_back({from, to, kUnknownCount});
    a.close = to;
    out_->push_back(std::move(a));
    p_ = close + 1;
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  qsizetype sliceBytes_;
  std::vector<BigArray>* out_ = nullptr;
};

// The records of one slice, or none when the slice does not parse to exactly `count` elements
// or one of them does not read.
template <class T>
std::optional<QList<std::shared_ptr<T>>> readSlice(const char* data, const Slice& s,
                                                   json::SimdArrayReader& reader) {
  QList<std::shared_ptr<T>> out;
  out.reserve(s.count);
  // The elements start three levels down (top level, book, array).
  const std::optional<qsizetype> n = reader.read(QByteArrayView(data + s.from, s.to - s.from),
                                                 kMaxDepth - 3, [&out](const json::SimdValue& v) {
                                                   std::optional<T> rec = T::fromJson(v);
                                                   if (!rec) {
                                                     return false;
                                                   }
                                                   out.append(std::make_shared<T>(std::move(*rec)));
                                                   return true;
                                                 });
  if (!n || (s.count != kUnknownCount && *n != s.count)) {
    return std::nullopt;
  }
  return out;
}

// The slices of one array of records of type T, read by the jobs it adds, joined in order.
template <class T> class ArrayJobs {
public:
  ArrayJobs(const char* data, const BigArray& a) : data_(data), a_(a), parts_(a.slices.size()) {}

  void addJobs(std::vector<std::function<bool(json::SimdArrayReader&)>>& jobs) {
    for (std::size_t i = 0; i < a_.slices.size(); ++i) {
      jobs.push_back([this, i](json::SimdArrayReader& reader) {
        parts_[i] = readSlice<T>(data_, a_.slices[i], reader);
        return parts_[i].has_value();
      });
    }
  }

  QList<std::shared_ptr<T>> joined() {
    qsizetype n = 0;
    for (const auto& p : parts_) {
      n += p->size();
    }
    QList<std::shared_ptr<T>> out;
    out.reserve(n);
    for (auto& p : parts_) {
      out.append(std::move(*p));
    }
    return out;
  }

private:
  const char* data_;
  const BigArray& a_;
  std::vector<std::optional<QList<std::shared_ptr<T>>>> parts_;
};

} // namespace

std::optional<ReadAhead> readAhead(const QByteArray& bytes, int threads, qsizetype sliceBytes) {
  std::vector<BigArray> arrays;
  if (!Scanner(bytes.constData(), bytes.size(), sliceBytes).run(arrays)) {
    return std::nullopt;
  }

  // The rest of the document: everything but the large arrays' insides.
  QByteArray rest;
  {
    qsizetype from = 0;
    qsizetype inside = 0;
    for (const BigArray& a : arrays) {
      inside += a.close - a.open - 1;
    }
    rest.reserve(bytes.size() - inside);
    for (const BigArray& a : arrays) {
      rest.append(bytes.constData() + from, a.open + 1 - from);
      from = a.close;
    }
    rest.append(bytes.constData() + from, bytes.size() - from);
  }

  const char* data = bytes.constData();
  std::optional<ArrayJobs<Voucher>> vouchers;
  std::optional<ArrayJobs<Invoice>> invoices;
  std::optional<ArrayJobs<TaxTask>> tasks;
  std::optional<ArrayJobs<PersonalEntry>> entries;
  std::optional<ArrayJobs<TaxTask>> personalTasks;
  std::vector<std::function<bool(json::SimdArrayReader&)>> jobs;
  ReadAhead out;
  jobs.push_back([&rest, &out](json::SimdArrayReader&) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(rest, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
      return false;
    }
    out.top = doc.object();
    return true;
  });
  const auto add = [&](auto& slot, const BigArray& a) {
    if (slot) {
      return false; // one array of each; the scanner refuses a second, this stays safe anyway
    }
    slot.emplace(data, a).addJobs(jobs);
    return true;
  };
  for (const BigArray& a : arrays) {
    bool ok = false;
    switch (a.which) {
    case Big::vouchers:
      ok = add(vouchers, a);
      break;
    case Big::invoices:
      ok = add(invoices, a);
      break;
    case Big::tasks:
      ok = add(tasks, a);
      break;
    case Big::entries:
      ok = add(entries, a);
      break;
    case Big::personalTasks:
      ok = add(personalTasks, a);
      break;
    }
    if (!ok) {
      return std::nullopt;
    }
  }

  // The jobs go to whichever thread is free; the first failure stops the rest.
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    json::SimdArrayReader reader;
    while (!failed.load(std::memory_order_relaxed)) {
      const std::size_t i = next++;
      if (i >= jobs.size()) {
        return;
      }
      if (!jobs[i](reader)) {
        failed = true;
      }
    }
  };
  if (threads <= 0) {
    // Threads only pay for themselves on a large book.
    threads = bytes.size() < 1024 * 1024 ? 1 : std::clamp(QThread::idealThreadCount(), 1, 4);
  }
  std::vector<std::thread> helpers;
  const std::size_t wanted = std::min(std::size_t(threads), jobs.size());
  // Each helper makes about its share of the records, in a heap of its own.
  const std::size_t share = std::size_t(bytes.size()) / std::max<std::size_t>(wanted, 1);
  const auto help = [&work, share] {
    LargeHeapScope::prepareThisThread(share);
    work();
  };
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(help);
    } catch (const std::system_error&) {
      break; // fewer helpers; the calling thread does the rest
    }
  }
  work();
  for (std::thread& t : helpers) {
    t.join();
  }
  if (failed) {
    return std::nullopt;
  }

  if (vouchers) {
    out.vouchers = vouchers->joined();
  }
  if (invoices) {
    out.invoices = invoices->joined();
  }
  if (tasks) {
    out.tasks = tasks->joined();
  }
  if (entries) {
    out.entries = entries->joined();
  }
  if (personalTasks) {
    out.personalTasks = personalTasks->joined();
  }
  return out;
}

} // namespace qj::datafile
