#pragma once
// Starts programs: either waited for (exit code and standard output come back) or detached.

#include "platform/command.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace qj {

struct ProcessResult {
  bool started = false; // false: the program could not be started
  int exitCode = -1;    // -1 also when it crashed
  QByteArray output;    // standard output
};

class ProcessRunner {
public:
  virtual ~ProcessRunner() = default;
  // Runs the command on the event loop; done is called once, after the call has returned.
  virtual void run(const Command& cmd, std::function<void(const ProcessResult&)> done) = 0;
  // Starts the command without waiting; true once it was started.
  virtual bool startDetached(const Command& cmd) = 0;
};

// Runs programs through QProcess.
std::unique_ptr<ProcessRunner> qtProcessRunner();

} // namespace qj
