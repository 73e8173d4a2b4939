#pragma once
// Windows: the value "QingjianTallyo" under HKCU\...\Run, written and removed with "reg".

#include "platform/autostart.h"

#include <QString>

namespace qj {

class ProcessRunner;

class RegAutoStart final : public AutoStart {
public:
  RegAutoStart(ProcessRunner& runner, QString systemFolder, QString programPath);
  void set(bool on, std::function<void(bool ok)> done) override;
  void query(std::function<void(std::optional<bool> enabled)> done) override;

private:
  ProcessRunner& runner_;
  QString sysDir_;
  QString program_;
};

} // namespace qj
