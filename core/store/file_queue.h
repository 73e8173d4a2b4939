#pragma once
// One worker thread that runs file jobs one after another, in the order they were queued, so
// that writes of the data file never overlap and the one queued last lands last.

#include "core/base/failure.h"

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace qj {

// Outcome of a file job: the file or folder made, or why the job failed.
struct FileOutcome {
  std::optional<Failure> failure; // none on success
  QString path;                   // the file or folder made, where there is one

  static FileOutcome made(QString path) { return {std::nullopt, std::move(path)}; }
  static FileOutcome failed(Failure why) { return {std::move(why), {}}; }
  static FileOutcome failed(QString reason) { return {Failure{std::move(reason)}, {}}; }

  bool ok() const { return !failure; }
  QString reason() const { return reasonOf(failure); } // for messages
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
      yieldToCallers();
      promise->addResult(job());
      promise->finish();
    });
    return future;
  }
  void waitForIdle();

  static QFuture<FileOutcome> done(FileOutcome outcome); // an already finished one

private:
  // The worker does not take the core from the thread that just queued a job: a write's file
  // work waits until the caller has handed the job over and goes on (or the system's next turn),
  // as it would where cores are to spare.
  static void yieldToCallers();

  QThreadPool pool_;
};

} // namespace qj
