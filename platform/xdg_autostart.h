#pragma once
// Linux desktops: the entry "QingjianTallyo.desktop" in the user's autostart folder
// ($XDG_CONFIG_HOME or ~/.config, then "autostart"), running the program by its full path.

#include "platform/autostart.h"

#include <QString>

namespace qj {

class XdgAutoStart final : public AutoStart {
public:
  explicit XdgAutoStart(QString programPath);
  void set(bool on, std::function<void(bool ok)> done) override;
  void query(std::function<void(std::optional<bool> enabled)> done) override;

  static QString entryPath(); // read from the environment on every call
  // The entry's text; empty when the path cannot be written into one (a line break in it).
  static QByteArray entryText(const QString& programPath);

private:
  QString program_;
};

} // namespace qj
