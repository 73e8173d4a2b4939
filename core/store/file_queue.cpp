#include "core/store/file_queue.h"

namespace qj {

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
