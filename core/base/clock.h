#pragma once
// The one source of "now" for the whole program; tests fix it.

#include "core/base/datetime.h"

#include <optional>

namespace qj {

class Clock {
public:
  static DateTime now();
  static qint64 nowEpochMicros();
  static void setFixed(const DateTime& at); // now() returns this until reset()
  static void reset();

private:
  static std::optional<DateTime>& fixed();
};

} // namespace qj
