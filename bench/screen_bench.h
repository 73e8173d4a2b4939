#pragma once
// What the screen benchmarks share: the offscreen application with instant motion and the
// light theme, the clock fixed on 2026-12-15 10:00, and a shown 1380 x 880 window whose column
// the page under test fills.

#include "core/base/clock.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace qj::bench {

// Layout requests and posted events, as the event loop's next turn would run them.
inline void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents();
}

class ScreenBench {
public:
  ScreenBench(int& argc, char** argv) : app_(offscreen(argc), argv) {
    Anim::setInstant(true);
    applyAppTheme(appTheme(false));
  }

  // Called once the book is filled: the books' figures then count from this day.
  static void fixClock() { Clock::setFixed(DateTime::of(2026, 12, 15, 10)); }

  // Shows the window and settles it.
  void show() {
    window_.resize(1380, 880);
    window_.show();
    settle();
  }
  // The same with `page` in the window's column.
  template <class Page> Page* show(Page* page) {
    column_->addWidget(page);
    show();
    return page;
  }
  // Adds a page to the shown window's column and settles it.
  template <class Page> Page* add(Page* page) {
    column_->addWidget(page);
    settle();
    return page;
  }

private:
  static int& offscreen(int& argc) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
  }

  QApplication app_;
  QWidget window_;
  QVBoxLayout* column_ = new QVBoxLayout(&window_);
};

} // namespace qj::bench
