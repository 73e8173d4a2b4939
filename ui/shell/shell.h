#pragma once
// The frame of the books inside the frameless main window: title bar, sidebar, top bar and the
// page area. It owns the page index, the only navigation state of the books, and runs a few
// start hooks when it is created.

#include "core/books/session.h"
#include "core/pages/frame_view.h"
#include "core/pages/page_index.h"
#include "ui/shell/app_services.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qj {

class AppStore;
class DueCard;
class Glass;
class PageHost;
class Sidebar;
class TitleBar;
class TopBar;
class WinBtn;

// The frame's start switches; start-up reads them once.
struct ShellSwitches {
  bool menu = false;    // QJ_MENU: the account page opens a moment after the start
  bool toast = false;   // QJ_TOAST: the empty-personal-book toast a moment after the start
  bool dueOpen = false; // QJ_DUEOPEN: the due list starts open
  bool panel = false;   // QJ_PANEL: the tax-schedule panel opens a moment after the start
};

// What the frame asks of the services around it.
struct ShellContext {
  // Asks the account service for a fresh copy of `login`; `done` gets it, or none when the
  // refresh failed or found nothing. Empty: the refresh does nothing.
  std::function<void(const OaSession& login, std::function<void(std::optional<OaSession>)> done)>
      refreshSession;
  ShellSwitches switches{};
  // Handed on to every page.
  AppServices services;
};

class Shell : public QWidget {
  Q_OBJECT
public:
  static constexpr int kRefreshDelayMs = 260;
  static constexpr int kMenuDelayMs = 1400;
  static constexpr int kToastDelayMs = 900;
  static constexpr int kPanelDelayMs = 900;

  Shell(AppStore& store, ShellContext context, int initialPage, QWidget* parent = nullptr);

  int page() const { return page_; }
  bool dueOpen() const { return dueOpen_; }
  const FrameView& view() const { return view_; }
  PageHost* host() const { return host_; }
  Sidebar* sidebar() const { return sidebar_; }
  TopBar* topBar() const { return topBar_; }
  TitleBar* titleBar() const { return titleBar_; }
  Glass* sidebarPanel() const { return panel_; }
  int frameBuilds() const { return frameBuilds_; }

  // The frame's actions.
  void navigate(int page);
  void switchBook(BookMode book);
  void openAccount();
  void closeAccount();
  void toggleMax();
  void minimizeWindow();
  void closeWindow();
  void toggleTheme();
  void save();
  // The due-date card, the tax-schedule panel, the command palette and the dialogs.
  void openPalette();
  void openTaxSchedule();
  void clearDemo();
  void maybeOnboard();
  QWidget* makeDueCard(); // null when no task is due

  // Lays the frame out from the store now. Store notifications arrive here once per turn of
  // the event loop, however many one action sends.
  void rebuild();

signals:
  void rebuilt();
  // Once: the first frame in which the page showed, that is the entrance fade let the frame
  // through and a card of the page was painted.
  void contentShown();

protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void scheduleRebuild();
  void startHooks();
  // Delayed start hooks run only while this shell is still the one shown.
  bool stillShown() const { return !isHidden(); }

  AppStore& store_;
  ShellContext context_;
  int page_;
  int lastPage_ = kHomePage;
  bool dueOpen_ = false;
  bool pending_ = false;
  bool painted_ = false;
  bool contentShown_ = false;
  std::optional<bool> builtDark_;
  int frameBuilds_ = 0;
  FrameView view_;
  QWidget* canvas_;
  TitleBar* titleBar_;
  Glass* panel_;
  Sidebar* sidebar_;
  TopBar* topBar_;
  PageHost* host_;
  // The card shown, kept while it would look the same, so its ring does not draw in anew at
  // every rebuild.
  QPointer<DueCard> dueCard_;
  bool dueCardDark_ = false;
};

} // namespace qj
