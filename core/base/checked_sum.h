#pragma once
// Arithmetic of cents that saturates at the 64-bit limits instead of overflowing: a book read
// from a file with absurd amounts gives absurd figures, never undefined behaviour. Every sum
// of cents in the books and their computations goes through these.

#include <QtGlobal>

#include <limits>

namespace qj {

inline constexpr qint64 kMaxCents = std::numeric_limits<qint64>::max();
inline constexpr qint64 kMinCents = std::numeric_limits<qint64>::min();

namespace cents_detail {
// Each stores the result, or the limit it ran past, and tells whether it ran past one.
constexpr bool add(qint64 a, qint64 b, qint64& out) {
  if (__builtin_add_overflow(a, b, &out)) {
    out = b > 0 ? kMaxCents : kMinCents;
    return true;
  }
  return false;
}
constexpr bool sub(qint64 a, qint64 b, qint64& out) {
  if (__builtin_sub_overflow(a, b, &out)) {
    out = b < 0 ? kMaxCents : kMinCents;
    return true;
  }
  return false;
}
} // namespace cents_detail

constexpr qint64 addCents(qint64 a, qint64 b) {
  qint64 out = 0;
  cents_detail::add(a, b, out);
  return out;
}

constexpr qint64 subCents(qint64 a, qint64 b) {
  qint64 out = 0;
  cents_detail::sub(a, b, out);
  return out;
}

constexpr qint64 negCents(qint64 a) { return subCents(0, a); }

constexpr qint64 mulCents(qint64 a, qint64 n) {
  qint64 out = 0;
  if (__builtin_mul_overflow(a, n, &out)) {
    return (a > 0) == (n > 0) ? kMaxCents : kMinCents;
  }
  return out;
}

// A running sum of cents. `saturated()` tells that some step ran past a limit, so the value
// is no longer the true sum, even when later steps brought it back inside.
class CentsSum {
public:
  constexpr CentsSum() = default;
  constexpr explicit CentsSum(qint64 start) : value_(start) {}

  constexpr CentsSum& operator+=(qint64 v) {
    saturated_ = cents_detail::add(value_, v, value_) || saturated_;
    return *this;
  }
  constexpr CentsSum& operator-=(qint64 v) {
    saturated_ = cents_detail::sub(value_, v, value_) || saturated_;
    return *this;
  }

  constexpr qint64 value() const { return value_; }
  constexpr bool saturated() const { return saturated_; }

private:
  qint64 value_ = 0;
  bool saturated_ = false;
};

} // namespace qj
