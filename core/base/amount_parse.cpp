#include "core/base/amount_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace qj {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr qint64 kSaturate = qint64(1) << 40;

// Checks the grammar on s. Sets `lead` to the power of ten of the value's first significant
// digit (exponent included, saturated), used to tell overflow from underflow; `zero` when
// every mantissa digit is 0.
bool matches(const std::string& s, bool exponent, qint64& lead, bool& zero) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    ++i;
  }
  qint64 intSig = 0;    // integer digits from the first non-zero one
  qint64 fracZeros = 0; // zeros after the point before the first non-zero digit
  bool fracSig = false;
  size_t digits = 0;
  for (; i < s.size() && isDigit(s[i]); ++i, ++digits) {
    if (intSig > 0 || s[i] != '0') {
      intSig = std::min(intSig + 1, kSaturate);
    }
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits) {
      if (!fracSig && s[i] == '0') {
        fracZeros = std::min(fracZeros + 1, kSaturate);
      } else {
        fracSig = true;
      }
    }
  }
  if (digits == 0) {
    return false;
  }
  qint64 exp = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    if (!exponent) {
      return false;
    }
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negative = s[i] == '-';
      ++i;
    }
    if (i == s.size()) {
      return false;
    }
    for (; i < s.size() && isDigit(s[i]); ++i) {
      exp = std::min(exp * 10 + (s[i] - '0'), kSaturate);
    }
    if (negative) {
      exp = -exp;
    }
  }
  if (i != s.size()) {
    return false;
  }
  zero = intSig == 0 && !fracSig;
  lead = (intSig > 0 ? intSig - 1 : -(fracZeros + 1)) + exp;
  return true;
}

} // namespace

std::optional<qint64> parseCents(QStringView text, AmountParse opts) {
  return parseCents(text, opts, nullptr);
}

std::optional<qint64> parseCents(QStringView text, AmountParse opts, AmountFault* fault) {
  const auto fail = [fault](AmountFault why) -> std::optional<qint64> {
    if (fault) {
      *fault = why;
    }
    return std::nullopt;
  };
  if (opts.trim) {
    text = text.trimmed();
  }
  std::string s;
  s.reserve(size_t(text.size()));
  for (const QChar c : text) {
    if (opts.dropCommas && c == u',') {
      continue;
    }
    if (c.unicode() > 0x7f) {
      return fail(
          AmountFault::syntax); // keeps full-width digits and the like out of the ASCII check
    }
    s += char(c.unicode());
  }

  qint64 lead = 0;
  bool zero = false;
  if (!matches(s, opts.exponent, lead, zero)) {
    return fail(AmountFault::syntax);
  }
  if (zero) {
    return 0;
  }
  // from_chars takes no "+"; it is correctly rounded and ignores the locale.
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  const char* last = s.data() + s.size();
  double yuan = 0;
  const auto [ptr, ec] = std::from_chars(first, last, yuan, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (lead >= 0) {
      return fail(AmountFault::range); // too large for a double
    }
    return 0; // too small for a double: far below half a cent
  }
  if (ec != std::errc() || ptr != last) {
    return fail(AmountFault::syntax);
  }
  const double cents = yuan * 100.0;
  // 2^63 and -2^63 are exact doubles; every double in between rounds into 64 bits.
  if (!std::isfinite(cents) || cents >= 0x1p63 || cents < -0x1p63) {
    return fail(AmountFault::range);
  }
  return qint64(std::llround(cents));
}

qint64 parseCentsOr0(QStringView text, AmountParse opts) {
  return parseCents(text, opts).value_or(0);
}

} // namespace qj
