#pragma once
// The one reader of amounts typed in yuan, shared by every editor; each editor picks its options.
//
// Grammar, ASCII only and independent of the locale:
//   [+-] ( digits [ "." digits* ] | "." digits ) [ ("e"|"E") [+-] digits ]
// The exponent only with `exponent`. No hex, no "inf"/"nan", no inner white space.

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace qj {

struct AmountParse {
  bool dropCommas = false; // remove every "," first (thousands separators)
  bool trim = false;       // ignore white space around the number
  bool exponent = false;   // accept an exponent: 1.5e3
};

// How every amount field of the screens reads what was typed, so "1,000" means the same on
// each: blanks around the number ignored, "," dropped.
inline constexpr AmountParse kTypedAmount{.dropCommas = true, .trim = true};

// Yuan text to cents: the value times 100 in double arithmetic, rounded half away from zero
// ("1.005" gives 100, "0.005" gives 1). None when the text does not follow the grammar or its
// cents do not fit in 64 bits.
std::optional<qint64> parseCents(QStringView text, AmountParse opts = {});
// Why parseCents gave nothing: the text does not follow the grammar, or it reads as a number
// whose cents do not fit in 64 bits (an editor may refuse the latter instead of taking 0).
enum class AmountFault { syntax, range };
// parseCents, telling the two apart in `fault` (left alone when the text reads).
std::optional<qint64> parseCents(QStringView text, AmountParse opts, AmountFault* fault);
// The same, with 0 for text that does not read.
qint64 parseCentsOr0(QStringView text, AmountParse opts = {});

} // namespace qj
