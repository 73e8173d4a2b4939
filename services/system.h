#pragma once
// The program on the user's desktop: one instance per machine, the tray icon and its menu,
// bringing the main window back, starting at login, and the optional log file.
// Everything runs on the UI event loop; the platform facilities come from platform/.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace qj {

class AutoStart;
class Tray;
class WindowControl;

// The platform layers that Sys works through; start-up hands them over once. An operation
// whose layer is missing does nothing (and reports that it could not, where it reports).
struct SysLayers {
  Tray* tray = nullptr;
  WindowControl* window = nullptr;
  AutoStart* autoStart = nullptr;
};

class Sys {
public:
  static constexpr quint16 kSinglePort = 47831;
  // A second start says "show", a blank and the id of its data folder, and a line feed; the
  // running instance answers at once with "qingjian: shown", a blank and its own folder's id,
  // and a line feed, so a second start only ends when the port really belongs to us and to the
  // same books. A start of another data folder (another user of this computer) goes on.
  static constexpr char kShowMessage[] = "show";
  static constexpr char kShowReply[] = "qingjian: shown";
  static constexpr int kAnswerWaitMs = 2000;
  static constexpr char kTrayAsset[] = "assets/img/tray.ico";

  // Installs the layers, before the first operation that needs them; returns those it
  // replaces (tests put them back).
  static SysLayers use(SysLayers layers);

  // The exit action, installed once by start-up before the tray exists; the tray's exit item
  // runs it.
  static inline std::function<void()> quitHook;

  // The log's and the self-update's start switches; start-up sets them once, before its first
  // log line. Both are off until then.
  struct Switches {
    bool log = false;           // QJ_SYSLOG is "1"
    bool updaterDryRun = false; // QJ_UPDATER_DRYRUN is "1"
  };
  static void setSwitches(Switches switches);
  static bool updaterDryRun();

  // What names a data folder on the port: the start of the SHA-256 of its absolute path, in
  // hex.
  static QByteArray folderId(const QString& dataDir);

  // done(true): this process is the first instance, or the port is held by something that does
  // not answer like one of us or by an instance of another data folder, and this one starts
  // without the guard (the data lock alone keeps one writer per folder); done(false): the
  // running instance of the same folder answered and shows its window, so this one should exit
  // with code 0. done runs after the call has returned. The port is answered on a thread of its
  // own, also while the UI thread is busy.
  static void claimSingleInstance(const QString& dataDir, std::function<void(bool first)> done);
  // This process holds the port (once claimSingleInstance has bound it).
  static bool holdsSingleInstance();
  // Asks the instance on the port to show its window; done(true) when it answered for the same
  // data folder. done(false) at once when the port is this process's own.
  static void askRunningToShow(const QString& dataDir, std::function<void(bool shown)> done);

  // Brings the main window to the front: the runner's native window when found, then show and
  // focus through the window control; logs "restore hwnd=<handle>".
  static void restoreWindow();
  static std::uintptr_t _hostHwnd(); // 0 when not found

  static void initTray();
  // Hides the window to the tray. Returns false, and hides nothing, when the tray icon is not
  // really shown (no tray on this desktop, no icon) or hiding failed: a hidden window without
  // an icon could never be brought back.
  static bool hideToTray();
  static void destroyTray();
  // The end of a close request: hide to the tray when that is on and possible, else remove the
  // tray icon and destroy the window. True when the window was hidden.
  static bool closeWindow(bool trayOnClose, const std::function<void()>& destroyWindow);

  // done(false) when the change could not be attempted ("reg" did not start).
  static void setAutoStart(bool on, std::function<void(bool ok)> done = {});
  // done(nullopt) when the question could not be asked.
  static void autoStartEnabled(std::function<void(std::optional<bool> enabled)> done);

  // With the log switch on: appends "<local ISO time> <message>" to "qj_sys.log" in the temp
  // folder.
  static void _log(const QString& message);
  static QString _logFile();
  static QString _trayIconFile();
};

} // namespace qj
