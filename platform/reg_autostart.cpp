#include "platform/reg_autostart.h"

#include "platform/process_runner.h"
#include "platform/win_commands.h"

namespace qj {

RegAutoStart::RegAutoStart(ProcessRunner& runner, QString systemFolder, QString programPath)
    : runner_(runner), sysDir_(std::move(systemFolder)), program_(std::move(programPath)) {}

void RegAutoStart::set(bool on, std::function<void(bool ok)> done) {
  // Exit code and output are not looked at: deleting a value that is not there fails harmlessly.
  const Command cmd = on ? win::regAddRun(sysDir_, program_) : win::regDeleteRun(sysDir_);
  runner_.run(cmd, [done](const ProcessResult& r) {
    if (done) {
      done(r.started);
    }
  });
}

void RegAutoStart::query(std::function<void(std::optional<bool> enabled)> done) {
  runner_.run(win::regQueryRun(sysDir_), [done](const ProcessResult& r) {
    if (done) {
      done(r.started ? std::optional<bool>(r.exitCode == 0) : std::nullopt);
    }
  });
}

} // namespace qj
