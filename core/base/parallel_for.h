#pragma once
// Runs work(i) for every i in [0, n) on the calling thread and on threads of the global pool
// that are idle right now (no more than the other cores), and returns when all are done. The
// calling thread takes items too and never waits for a helper that has not started: a busy machine
// makes it no slower than doing all the work alone. For read-only work over data that nothing
// changes meanwhile.

#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <atomic>
#include <memory>

namespace qj {

template <class Work> void parallelFor(size_t n, int helpers, const Work& work) {
  struct Shared {
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    size_t n = 0;
    const Work* work = nullptr;
  };
  auto shared = std::make_shared<Shared>();
  shared->n = n;
  shared->work = &work;
  // Items are taken one at a time; `work` is only reached for an item taken before all were.
  const auto drain = [](Shared& s) {
    for (size_t i = s.next.fetch_add(1); i < s.n; i = s.next.fetch_add(1)) {
      (*s.work)(i);
      if (s.done.fetch_add(1) + 1 == s.n) {
        s.done.notify_all();
      }
    }
  };
  // A helper on a core this thread would have to share only takes turns with it.
  helpers = std::min(helpers, QThread::idealThreadCount() - 1);
  for (int h = 0; h < helpers && n > 1; ++h) {
    if (!QThreadPool::globalInstance()->tryStart([shared, drain] { drain(*shared); })) {
      break;
    }
  }
  drain(*shared);
  for (size_t d = shared->done.load(); d < n; d = shared->done.load()) {
    shared->done.wait(d);
  }
}

} // namespace qj
