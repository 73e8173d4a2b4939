#pragma once
// The generator behind the demo invoice numbers: a 64-bit linear congruential generator with
// fixed constants, so the same seed gives the same numbers with every compiler and platform
// (the standard distributions differ between libraries).

#include <QtGlobal>

namespace qj {

class DemoRng {
public:
  explicit DemoRng(quint64 seed) : state_(seed) {}

  // The next draw in [0, n); n must be above 0.
  quint32 below(quint32 n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The high half has the long period; scaling by multiply-and-shift keeps it unbiased
    // enough for sample data and free of floating point.
    const quint64 high = state_ >> 32;
    return quint32((high * n) >> 32);
  }

private:
  quint64 state_;
};

} // namespace qj
