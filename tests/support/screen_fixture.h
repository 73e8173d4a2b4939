#pragma once
// One screen in a 1380 x 880 window under the offscreen platform, with a store, a fixed clock
// and instant motion. Every global it touches (clock, colour scheme and toolkit theme, motion
// switch) is put back when the last fixture alive ends, so one may replace another.
//
//   void TstVouchers::addOpensTheEditor() {
//     ScreenFixture f(ScreenFixture::Books::demo);      // or ScreenFixture f; for a new store
//     auto* page = f.show(new VouchersPage(f.store(), ctx));
//     f.click("vouchers.add");
//     auto* editor = f.find<VoucherEditor>("voucherEditor");
//     QVERIFY(editor);
//     f.grab("vouchers-editor");                        // build/test/gallery/vouchers-editor.png
//   }
//
// find() and click() look through the whole window, side panels included, and skip panels
// that are closing. When the control is missing they fail the running test with what was
// asked and what the window holds; find() then returns null, so guard it when the test goes
// on. Test programs that use the fixture get an offscreen screen of 1920 x 1080, so the whole
// window lies on a screen (the platform's own screen is smaller).

#include "core/store/store.h"
#include "tests/support/books.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <source_location>
#include <typeinfo>

namespace qj {

// Where grabs of screens and components go: "gallery" in the build folder.
QString galleryDir();

class ScreenFixture {
public:
  enum class Books { fresh, demo };
  static constexpr QSize kWindowSize{1380, 880};

  // The store is new, or holds both demo books; the clock stands at `now` either way.
  explicit ScreenFixture(Books books = Books::fresh, const DateTime& now = kDemoNow);
  ~ScreenFixture();
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  AppStore& store() { return *store_; }
  // The top-level window; null once a test has deleted it.
  QWidget* window() const { return window_; }

  // Puts `screen` into the window, filling it, in place of the screen shown before, and shows
  // the window.
  template <class W> W* show(W* screen) {
    place(screen);
    return screen;
  }
  // Shows the window as it is, for tests that put their own parts into it.
  void show() { place(nullptr); }

  // Switches the colour scheme and the toolkit theme (and the store's flag); call it before
  // show(), as a scheme change builds a page anew in the program.
  void setDark(bool dark);

  // The control named `name` of type T: the only one, or the only visible one of several.
  template <class T = QWidget>
  T* find(const QString& name, std::source_location where = std::source_location::current()) {
    const QList<QWidget*> named = candidates(name);
    QList<QWidget*> typed;
    for (QWidget* w : named)
      if (dynamic_cast<T*>(w))
        typed << w;
    return dynamic_cast<T*>(pick(name, named, typed, typeid(T).name(), where));
  }
  // Every control named `name` of type T (rows that share an action name), in tree order.
  template <class T = QWidget> QList<T*> findAll(const QString& name) {
    QList<T*> out;
    for (QWidget* w : candidates(name))
      if (auto* t = dynamic_cast<T*>(w))
        out << t;
    return out;
  }

  // The shown controls named `name` of type T, in tree order, closing panels included: a
  // rebuilt body leaves its old controls for a moment, hidden.
  template <class T = QWidget> QList<T*> allShown(const QString& name) const {
    QList<T*> out;
    if (window_)
      for (T* w : window_->findChildren<T*>(name))
        if (w->isVisible())
          out << w;
    return out;
  }
  // The first of them, or null: for checks that a control is gone.
  template <class T = QWidget> T* shown(const QString& name) const {
    return allShown<T>(name).value(0);
  }
  // A left click in the middle of `w` itself, whatever lies above it; the test fails on null.
  static void tap(QWidget* w);
  // Gives `edit` the focus and types `text` into it key by key, as a user would. QTest types
  // Latin-1 only; other characters arrive as key events that carry their text.
  static void typeText(QWidget* edit, const QString& text);
  // Gives `edit` (a line or text editor) the focus and types `text` in place of what it holds,
  // as a user would: all of it selected, then typed over; an empty `text` deletes it.
  static void replaceText(QWidget* edit, const QString& text);
  // The same for the field or search field named `name`. False, with the test failed, when
  // there is none.
  bool typeInto(const QString& name, const QString& text,
                std::source_location where = std::source_location::current());

  // Clicks the middle of the control with the left button, as a user would (a layer above it
  // takes the click), then runs the events that the click caused. False, with the test
  // failed, when the control is missing or hidden.
  bool click(const QString& name, std::source_location where = std::source_location::current());
  bool click(QWidget* control, std::source_location where = std::source_location::current());
  // Clicks the middle of segment `index` of the segmented control (tabs, a choice) named
  // `name`, as click() does. False, with the test failed, when there is no such segment.
  bool tapSegment(const QString& name, int index,
                  std::source_location where = std::source_location::current());

  // Runs what is pending: posted events, zero timers, deferred deletions.
  void settle();
  // settle(), then waits until the window rests: no page switch running and every visible
  // frosted panel with a backdrop taken and none asked for. False, with the test failed, when
  // it does not come to rest.
  bool settleFrame(std::source_location where = std::source_location::current());

  // The window as it draws once it rests, also saved as "<name>.png" in galleryDir().
  QImage grab(const QString& name, std::source_location where = std::source_location::current());
  // The same, saved as "<name>_dark.png" or "<name>_light.png" after the colour scheme.
  QImage grabInScheme(const QString& name,
                      std::source_location where = std::source_location::current());
  // The window once every animation in it has ended and it rests, not saved: for comparing
  // two states of a screen, motion on or off. Null, with the test failed, when it does not
  // come to rest.
  QImage restedGrab(std::source_location where = std::source_location::current());

  // What a user would see as broken in the window as it stands, one line a fault: a named
  // control ("<screen>.<action>") or a line of text that is shown but cut by the edge of the
  // window or of a part around it (scrolled content aside), two named controls side by side that
  // overlap, or no text shown at all. Empty when the screen is whole.
  QStringList layoutFaults() const;
  // Fails the running test with layoutFaults() when there are any.
  bool looksWhole(std::source_location where = std::source_location::current()) const;

  // The text of the TextLine named `name`, "<none>" (with the test failed) when it is missing.
  QString textOf(const QString& name, std::source_location where = std::source_location::current());
  // The toasts shown now, oldest first; an error's message starts with "!".
  QStringList toasts() const;

private:
  void place(QWidget* screen);
  QList<QWidget*> candidates(const QString& name) const;
  QWidget* pick(const QString& name, const QList<QWidget*>& named, const QList<QWidget*>& typed,
                const char* type, const std::source_location& where) const;

  std::unique_ptr<AppStore> store_;
  QPointer<QWidget> window_;
  QPointer<QWidget> screen_;
};

// Waits until `window` rests as ScreenFixture::settleFrame() does, for windows built without one.
bool waitUntilRests(QWidget* window, std::source_location where = std::source_location::current());
// The faults of `window` as ScreenFixture::layoutFaults() names them.
QStringList layoutFaultsOf(QWidget* window);
// Runs events until a timer of `ms` started now has fired. Timers fire in the order they fall
// due (a coarse one up to 5 % late), so every timer started before with no longer an interval has
// had its turn: for checking that what such a timer would do did not happen.
void waitPast(int ms);
// The toasts shown over `window`, as ScreenFixture::toasts() gives them.
QStringList toastTexts(QWidget* window);
// The messages of the toasts shown over `window` in one style, the errors or the others, oldest
// first and without the error mark.
QStringList toastMessages(QWidget* window, bool errors = false);

} // namespace qj
