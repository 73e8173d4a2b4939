/*
 * Gives "now" from a fixed DateTime once setFixed stores one, else from the system clock as
 * microseconds since the epoch; reset returns to the system clock.
 */
#include "core/base/clock.h"

#include <chrono>

namespace qj {

std::optional<DateTime>& Clock::fixed() {
  static std::optional<DateTime> value;
  return value;
}

qint64 Clock::nowEpochMicros() {
  if (fixed()) {
    return fixed()->toEpochMicros();
  }
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// A fixed time is returned as stored, without a round trip through microseconds.
DateTime Clock::now() { return fixed() ? *fixed() : DateTime::fromEpochMicros(nowEpochMicros()); }

void Clock::setFixed(const DateTime& at) { fixed() = at; }
void Clock::reset() { fixed().reset(); }

} // namespace qj
