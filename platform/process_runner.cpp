/*
 * Runs commands through QProcess, either detached or on the event loop. Each waited-for process
 * delivers exactly one result to the caller and then deletes itself.
 */
#include "platform/process_runner.h"

#include <QProcess>
#include <QTimer>
#include <memory>

namespace qj {
namespace {

class QtProcessRunner final : public ProcessRunner {
public:
  void run(const Command& cmd, std::function<void(const ProcessResult&)> done) override {
    auto* p = new QProcess;
    p->setProgram(cmd.program);
    p->setArguments(cmd.args);
    // A child that reads its input gets end-of-file at once instead of waiting.
    p->setStandardInputFile(QProcess::nullDevice());
    // errorOccurred(Crashed) is followed by finished(); only the first report counts.
    auto reported = std::make_shared<bool>(false);
    auto report = [p, done, reported](const ProcessResult& r) {
      if (*reported) {
        return;
      }
      *reported = true;
      // A failed start can be reported from inside start(): hand the result over later.
      QTimer::singleShot(0, p, [p, done, r] {
        if (done) {
          done(r);
        }
        p->deleteLater();
      });
    };
    QObject::connect(p, &QProcess::errorOccurred, p, [report](QProcess::ProcessError e) {
      if (e == QProcess::FailedToStart) {
        report(ProcessResult{});
      }
    });
    QObject::connect(p, &QProcess::finished, p, [p, report](int code, QProcess::ExitStatus st) {
      report(
          ProcessResult{true, st == QProcess::NormalExit ? code : -1, p->readAllStandardOutput()});
    });
    p->start();
  }

  bool startDetached(const Command& cmd) override {
    return QProcess::startDetached(cmd.program, cmd.args);
  }
};

} // namespace

std::unique_ptr<ProcessRunner> qtProcessRunner() { return std::make_unique<QtProcessRunner>(); }

} // namespace qj
