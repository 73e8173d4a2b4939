#pragma once
// Times a call 25 times and prints the fastest and the median run, in milliseconds to the
// nanosecond. The call returns a figure of its result, printed as a check, so the work cannot
// be optimised away.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace qj::bench {

inline constexpr int kRuns = 25;

// `before` runs ahead of each timed call, outside the time.
inline void time(const char* name, const std::function<qint64()>& call,
                 const std::function<void()>& before = {}) {
  std::vector<qint64> ns;
  qint64 sink = 0;
  for (int i = 0; i < kRuns; ++i) {
    if (before) {
      before();
    }
    QElapsedTimer t;
    t.start();
    sink += call();
    ns.push_back(t.nsecsElapsed());
  }
  std::sort(ns.begin(), ns.end());
  // To the nanosecond: lines of a few microseconds are told apart too.
  std::printf("%-40s min %12.6f ms   median %12.6f ms   (check %lld)\n", name,
              double(ns.front()) / 1e6, double(ns[ns.size() / 2]) / 1e6,
              static_cast<long long>(sink / kRuns));
}

} // namespace qj::bench
