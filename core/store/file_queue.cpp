#include "core/store/file_queue.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace qj {

void FileQueue::yieldToCallers() {
#ifdef __linux__
  // A batch thread gets its fair share of the core but never preempts another on waking.
  thread_local const bool lowered = [] {
    sched_param none{};
    return sched_setscheduler(0, SCHED_BATCH, &none) == 0;
  }();
  (void)lowered;
#endif
}

FileQueue::FileQueue() {
  pool_.setMaxThreadCount(1);
  pool_.setExpiryTimeout(-1); // keep the thread: a file job should not wait for a new one
}

FileQueue::~FileQueue() { pool_.waitForDone(); }

void FileQueue::waitForIdle() { pool_.waitForDone(); }

QFuture<FileOutcome> FileQueue::done(FileOutcome outcome) {
  QPromise<FileOutcome> promise;
  QFuture<FileOutcome> future = promise.future();
  promise.start();
  promise.addResult(std::move(outcome));
  promise.finish();
  return future;
}

} // namespace qj
