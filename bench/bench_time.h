#pragma once
// Times a call 25 times and prints the fastest and the median run. The call returns a figure
// of its result, printed as a check, so the work cannot be optimised away.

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
  std::vector<double> ms;
  qint64 sink = 0;
  for (int i = 0; i < kRuns; ++i) {
    if (before) {
      before();
    }
    QElapsedTimer t;
    t.start();
    sink += call();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s min %8.3f ms   median %8.3f ms   (check %lld)\n", name, ms.front(),
              ms[ms.size() / 2], static_cast<long long>(sink / kRuns));
}

} // namespace qj::bench
