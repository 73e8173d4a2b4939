#pragma once
// One worker thread that runs file jobs one after another, in the order they were queued, so
// that writes of the data file never overlap and the one queued last lands last.

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace qj {

// Outcome of a file job: empty `error` on success; `path` names the file made, where there is one.
struct FileOutcome {
  QString error;
  QString path;
  bool ok() const { return error.isEmpty(); }
};

class FileQueue {
public:
  FileQueue();
  ~FileQueue(); // waits for the queued jobs

  FileQueue(const FileQueue&) = delete;
  FileQueue& operator=(const FileQueue&) = delete;

  // The future finishes on the worker thread, so it may be waited on from any thread.
  template <class T> QFuture<T> run(std::function<T()> job) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    // One thread and equal priorities: the pool runs the jobs strictly in queue order.
    pool_.start([promise, job = std::move(job)] {
      promise->addResult(job());
      promise->finish();
    });
    return future;
  }
  void waitForIdle();

  static QFuture<FileOutcome> done(FileOutcome outcome); // an already finished one

private:
  QThreadPool pool_;
};

} // namespace qj
