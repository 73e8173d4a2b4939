#pragma once
// Recording stand-ins for the platform layers, so that tests never start a program or open a
// window, browser or file browser. Each writes what it was asked into calls.

#include "platform/autostart.h"
#include "platform/data_protect.h"
#include "platform/desktop.h"
#include "platform/process_runner.h"
#include "platform/tray.h"
#include "platform/window_control.h"

#include <QList>
#include <QStringList>

namespace qj {

class FakeProcessRunner final : public ProcessRunner {
public:
  void run(const Command& cmd, std::function<void(const ProcessResult&)> done) override;
  bool startDetached(const Command& cmd) override;

  QList<Command> ran;                // waited-for runs
  QList<Command> detached;           // detached starts
  ProcessResult result{true, 0, {}}; // what each run reports
  bool startOk = true;               // what each detached start reports
};

class FakeDesktop final : public Desktop {
public:
  bool openFolder(const QString& path) override;
  QStringList calls;           // "folder <path>", "url <address>"
  QStringList folders() const; // the paths of the folders opened, in order

protected:
  bool openWebPage(const QUrl& url) override;
};

class FakeAutoStart final : public AutoStart {
public:
  void set(bool on, std::function<void(bool ok)> done) override;
  void query(std::function<void(std::optional<bool> enabled)> done) override;

  QStringList calls; // "set on", "set off", "query"
  bool enabled = false;
  bool works = true; // false: every call reports that it could not be attempted
};

class FakeWindowControl final : public WindowControl {
public:
  std::uintptr_t findHost() override;
  bool raiseHost(std::uintptr_t handle) override;
  bool show() override;
  bool focus() override;
  bool hide() override;
  bool isMaximized() override;
  bool minimize() override;
  bool maximize() override;
  bool unmaximize() override;
  bool requestClose() override;
  bool startMove() override;
  bool systemMenuAt(const QPoint& globalPos) override;

  // "find", "raise <handle>", "show", "focus", "hide", "minimize", "maximize", "unmaximize",
  // "close", "move", "menu <x>,<y>"
  QStringList calls;
  std::uintptr_t host = 0;
  bool works = true; // false: show, focus and hide fail
  bool maximized = false;
  bool hidden = false;
};

class FakeTray final : public Tray {
  Q_OBJECT
public:
  using Tray::Tray;
  bool setIcon(const QString& file, const QSize& size) override;
  void setToolTip(const QString& text) override;
  void setMenu(const QList<Item>& items) override;
  bool isShown() const override;
  void remove() override;

  QStringList calls; // "icon <file> <w>x<h>", "tooltip <text>", "menu", "remove"
  QList<Item> items;
  QString toolTip;
  bool available = true; // a tray exists on the desktop
  bool visible = false;
};

// Seals by prefixing "fake:"; unseals only what it sealed.
class FakeDataProtector final : public DataProtector {
public:
  QByteArray protect(const QByteArray& clear) override;
  std::optional<QByteArray> unprotect(const QByteArray& sealed) override;

  QList<QByteArray> sealed; // the inputs of protect
  bool works = true;
};

} // namespace qj
