/*
 * Drives one screen under test inside a fixed-size window. The constructor fixes the clock, makes
 * motion instant, builds a demo or empty store and applies its theme, and the last fixture to go
 * restores those globals. place() puts a screen in the window and shows it. settle and settleFrame
 * pump events until page switches and frosted panels rest, ahead of grabs and checks. Lookups by
 * object name skip widgets in closing panels and fail the running test with a message that names
 * what the window holds. layoutFaultsOf reports cut text, overlapping controls and screens that
 * show no text, and the toast helpers read the overlay host's toasts.
 */
#include "tests/support/screen_fixture.h"

#include "core/base/clock.h"
#include "core/base/theme.h"
#include "ui/components/app_field.h"
#include "ui/components/glass.h"
#include "ui/components/search_field.h"
#include "ui/components/segmented.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/motion/page_switch.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace qj {

namespace {

// Past the edge of the offscreen platform's own screen (800 x 800) lies no screen, so the
// application finds no widget there. A program that holds the fixture asks for a desktop-sized
// screen before its application starts.
[[maybe_unused]] const bool kDesktopScreen = [] {
  // Runs during static initialisation, before any application exists, and only when the variable
  // is exactly "offscreen". A platform chosen with -platform is not seen here, which is why the
  // constructor checks the screen's size.
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QJ_OFFSCREEN_SCREENS);
  return true;
}();

// Records the failure at the caller's file and line. It does not leave the test function, so
// callers return on their own after it.
void fail(const QString& message, const std::source_location& where) {
  QTest::qFail(message.toUtf8().constData(), where.file_name(), int(where.line()));
}

// __cxa_demangle allocates its result, which std::free releases; when demangling fails, status is
// nonzero and the mangled name is shown as it is.
QString readable(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  const QString out = QString::fromLatin1(status == 0 && plain ? plain : mangled);
  std::free(plain);
  return out;
}

// A widget counts as closing when any of its ancestors is a PanelLayer that is closing.
bool inClosingPanel(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* layer = qobject_cast<PanelLayer*>(w); layer && layer->isClosing())
      return true;
  return false;
}

} // namespace

// Creates the folder on each call, so a grab can always save into it.
QString galleryDir() {
  QDir().mkpath(QStringLiteral(QJ_GALLERY_DIR));
  return QStringLiteral(QJ_GALLERY_DIR);
}

namespace {

// The globals as they were before the first of the fixtures alive; a fixture that replaces
// another is made before the old one goes, and the old one must not undo the new one's.
struct Outside {
  bool instant = false;
  bool dark = false;
  bool themeDark = false;
};
// Only the first fixture of a nested run fills this snapshot.
Outside outside;
// The number of fixtures alive now.
int alive = 0;

} // namespace

ScreenFixture::ScreenFixture(Books books, const DateTime& now) {
  // When A is made, then B replaces it, and then A is destroyed, alive drops to 1 and A restores
  // nothing. B restores the values saved before A.
  if (alive++ == 0) {
    outside = {Anim::instant(), Skin::cur().dark, currentAppTheme().dark};
  }
  Clock::setFixed(now);
  Anim::setInstant(true);
  // Skin and the application theme follow the store's dark flag from the start.
  store_ = books == Books::demo ? demoStore(now) : std::make_unique<AppStore>();
  Skin::setDark(store_->dark);
  applyAppTheme(appTheme(store_->dark));

  // The window placed at the origin must fit on the primary screen. A screen that is too small
  // fails the test, but construction goes on.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (!screen.contains(QRect(QPoint(0, 0), kWindowSize)))
      fail(QStringLiteral("the offscreen screen is %1 x %2, smaller than the window: start the "
                          "test with QT_QPA_PLATFORM=offscreen, not with -platform")
               .arg(screen.width())
               .arg(screen.height()),
           std::source_location::current());
  }
  window_ = new QWidget;
  window_->setObjectName(QStringLiteral("screenFixture"));
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  window_->resize(kWindowSize);
}

ScreenFixture::~ScreenFixture() {
  // window_ is guarded, so if widget code already deleted the window, nothing is deleted twice.
  delete window_.data();
  // Widgets queued with deleteLater are deleted here, before the store is reset.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  store_.reset();
  if (--alive > 0) {
    return; // a younger fixture holds the globals now
  }
  Clock::reset();
  Anim::setInstant(outside.instant);
  Skin::setDark(outside.dark);
  applyAppTheme(appTheme(outside.themeDark));
}

// The store, Skin and the application theme change together so that they never disagree.
void ScreenFixture::setDark(bool dark) {
  store_->dark = dark;
  Skin::setDark(dark);
  applyAppTheme(appTheme(dark));
  if (window_)
    window_->update();
}

// Takes ownership of screen: it is deleted when the window is gone, and a new screen deletes the
// one it replaces.
void ScreenFixture::place(QWidget* screen) {
  if (!window_) {
    fail(QStringLiteral("the window is gone"), std::source_location::current());
    delete screen;
    return;
  }
  // place(nullptr) keeps the current screen and only shows and settles the window.
  if (screen) {
    delete screen_.data();
    screen_ = screen;
    window_->layout()->addWidget(screen);
  }
  if (!window_->isVisible()) {
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_))
      fail(QStringLiteral("the window did not come on screen"), std::source_location::current());
  }
  settle();
  // window_ is checked again because settling can delete the window.
  if (window_ && window_->size() != kWindowSize)
    fail(QStringLiteral("the window is %1 x %2, not %3 x %4")
             .arg(window_->width())
             .arg(window_->height())
             .arg(kWindowSize.width())
             .arg(kWindowSize.height()),
         std::source_location::current());
}

void ScreenFixture::settle() {
  // A few rounds: what runs may post more (a rebuild after a store notification).
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::processEvents();
    // Objects queued with deleteLater are deleted in this round rather than waiting for a return
    // to an outer event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

namespace {

// Whether `window` shows what it will go on showing: a grab taken now is the picture a user sees
// once the motion has ended and the frosted panels have drawn what lies behind them.
bool rests(QWidget* window) {
  // A visible page switch with a page entering or a page still leaving means motion is running.
  for (const PageSwitch* s : window->findChildren<PageSwitch*>())
    if (s->isVisible() && (s->entering() || s->hasOutgoing()))
      return false;
  // Only visible panels that blur their backdrop and overlap the window are considered; one that
  // still waits for its backdrop, or has none, means the window is not at rest.
  for (const Glass* g : window->findChildren<Glass*>()) {
    if (!g->isVisible() || !g->blursBackdrop())
      continue;
    const QRect inWindow(g->mapTo(window, QPoint(0, 0)), g->size());
    if ((inWindow & window->rect()).isEmpty())
      continue; // nothing of it shows, so it takes no backdrop
    if (g->backdropPending() || !g->hasBackdrop())
      return false;
  }
  return true;
}

} // namespace

bool waitUntilRests(QWidget* window, std::source_location where) {
  const QPointer<QWidget> watched = window;
  // Painting may ask a panel for a new backdrop (it moved since), so paint before each look.
  const bool rested = QTest::qWaitFor(
      [&watched] {
        // A window deleted during the wait counts as rested, so the wait ends instead of timing
        // out.
        if (!watched)
          return true;
        watched->repaint();
        return rests(watched);
      },
      10000);
  // After 10 seconds without rest, the failure is reported at the caller's location.
  if (!rested)
    fail(QStringLiteral("the window did not come to rest: a page switch runs or a frosted panel "
                        "waits for its backdrop"),
         where);
  return rested;
}

// Settles, waits for rest, then settles again, so work posted by the final paints is flushed.
// Returns true when the window is already gone.
bool ScreenFixture::settleFrame(std::source_location where) {
  settle();
  if (!window_)
    return true;
  const bool rested = waitUntilRests(window_, where);
  settle();
  return rested;
}

namespace {

// An unnamed TextLine is described by its text; any other widget by its class and object name.
QString described(const QWidget* w) {
  if (auto* t = qobject_cast<const TextLine*>(w); t && w->objectName().isEmpty())
    return QStringLiteral("text \"%1\"").arg(t->text());
  return QStringLiteral("%1 \"%2\"")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Only names containing a dot, such as "entry.save", mark controls, and only controls are checked
// for overlap.
bool isControl(const QWidget* w) { return w->objectName().contains(QLatin1Char('.')); }

bool isText(const QWidget* w) {
  auto* t = qobject_cast<const TextLine*>(w);
  return t && !t->text().trimmed().isEmpty();
}

// The first part around `w` that cuts it, or null: the window counts, a scroll area's viewport
// does not (what lies past it is scrolled away, not cut).
const QWidget* cutBy(const QWidget* w, const QWidget* window) {
  // r is moved into each ancestor's coordinates in turn. A 100-wide child at x 250 inside a
  // 300-wide parent spans 250 to 349 and so is cut by that parent.
  QRect r = w->rect();
  for (const QWidget* c = w; c != window; c = c->parentWidget()) {
    const QWidget* up = c->parentWidget();
    if (!up)
      return nullptr;
    r.translate(c->pos());
    // Inside a scroll area's viewport the walk stops without a fault.
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        area && area->viewport() == up)
      return nullptr;
    if (!up->rect().contains(r))
      return up;
  }
  return nullptr;
}

} // namespace

QStringList ScreenFixture::layoutFaults() const {
  if (!window_)
    return {QStringLiteral("the window is gone")};
  return layoutFaultsOf(window_);
}

QStringList layoutFaultsOf(QWidget* window) {
  QStringList out;
  int texts = 0;
  QList<const QWidget*> controls;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    // Hidden, empty and closing widgets take no part in any check.
    if (!w->isVisibleTo(window) || w->size().isEmpty() || inClosingPanel(const_cast<QWidget*>(w)))
      continue;
    const bool text = isText(w);
    texts += text;
    // Text that is not a control is still checked for being cut, but never for overlap.
    if (!text && !isControl(w))
      continue;
    if (isControl(w))
      controls << w;
    if (const QWidget* by = cutBy(w, window))
      out << QStringLiteral("%1 is cut by the edge of %2").arg(described(w), described(by));
  }
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget *a = controls[i], *b = controls[j];
      // A scroll area is a region others may float over, not a control beside them.
      if (qobject_cast<const QAbstractScrollArea*>(a) ||
          qobject_cast<const QAbstractScrollArea*>(b))
        continue;
      // Only siblings are compared, because geometry is given in parent coordinates; rects that
      // merely share an edge do not intersect.
      if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
        out << QStringLiteral("%1 and %2 overlap").arg(described(a), described(b));
    }
  // A screen with no visible, nonblank TextLine is itself a fault.
  if (texts == 0)
    out << QStringLiteral("no text is shown");
  return out;
}

bool ScreenFixture::looksWhole(std::source_location where) const {
  const QStringList faults = layoutFaults();
  // All faults are reported together, in one failure.
  if (!faults.isEmpty())
    fail(faults.join(QStringLiteral("; ")), where);
  return faults.isEmpty();
}

QString ScreenFixture::textOf(const QString& name, std::source_location where) {
  auto* t = find<TextLine>(name, where);
  return t ? t->text() : QStringLiteral("<none>");
}

void waitPast(int ms) {
  bool fired = false;
  // The timer fires 5 % plus 1 ms past ms, so 200 gives 211 ms, and the call returns only after ms
  // has passed.
  QTimer::singleShot(ms + ms / 20 + 1, Qt::PreciseTimer, [&fired] { fired = true; });
  while (!fired)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

namespace {

// The toasts over `window`, oldest first. Looking makes no overlay host: a window that never
// showed a toast has none.
QList<const ToastEntry*> toastsOver(QWidget* window) {
  QList<const ToastEntry*> out;
  if (!window)
    return out;
  // Only the direct children of the top-level window are searched for an overlay host.
  for (QObject* child : window->window()->children())
    if (auto* host = qobject_cast<OverlayHost*>(child))
      for (QWidget* w : host->toasts())
        if (auto* t = qobject_cast<const ToastEntry*>(w))
          out << t;
  return out;
}

} // namespace

QStringList toastTexts(QWidget* window) {
  QStringList out;
  // An error toast is marked with a leading "!", giving for example {"!Could not save", "Saved"}.
  for (const ToastEntry* t : toastsOver(window))
    out << (t->isError() ? QStringLiteral("!") : QString()) + t->message();
  return out;
}

// Returns only error toasts or only the others, depending on errors, without the "!" marker.
QStringList toastMessages(QWidget* window, bool errors) {
  QStringList out;
  for (const ToastEntry* t : toastsOver(window))
    if (t->isError() == errors)
      out << t->message();
  return out;
}

QStringList ScreenFixture::toasts() const { return toastTexts(window_); }

void ScreenFixture::tap(QWidget* w) {
  // QVERIFY fails the test and returns on null. Unlike click, tap does not settle afterwards.
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void ScreenFixture::typeText(QWidget* edit, const QString& text) {
  QVERIFY(edit);
  edit->setFocus();
  for (QChar c : text) {
    // ASCII goes through keyClick. Any other character, such as "星", is sent as a key press that
    // carries the text, with Key_unknown as its key.
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
}

void ScreenFixture::replaceText(QWidget* edit, const QString& text) {
  QVERIFY(edit);
  edit->setFocus();
  // Selecting everything makes the typed text replace the old text. In other editors nothing is
  // selected, and typing adds to what is already there.
  if (auto* line = qobject_cast<QLineEdit*>(edit))
    line->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
    plain->selectAll();
  // Empty text sends a single Backspace, which deletes the selection.
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Backspace);
    return;
  }
  typeText(edit, text);
}

bool ScreenFixture::typeInto(const QString& name, const QString& text, std::source_location where) {
  QWidget* edit = nullptr;
  // An AppField of that name is preferred; otherwise a SearchField is looked up, and find fails
  // the test when neither exists.
  if (!findAll<AppField>(name).isEmpty()) {
    if (auto* field = find<AppField>(name, where))
      edit = field->editor();
  } else if (auto* search = find<SearchField>(name, where)) {
    edit = search->edit();
  }
  if (!edit)
    return false; // find() has failed the test
  replaceText(edit, text);
  return true;
}

QList<QWidget*> ScreenFixture::candidates(const QString& name) const {
  QList<QWidget*> out;
  if (!window_)
    return out;
  // The search is recursive by object name and drops widgets inside closing panels.
  for (QWidget* w : window_->findChildren<QWidget*>(name))
    if (!inClosingPanel(w))
      out << w;
  return out;
}

QWidget* ScreenFixture::pick(const QString& name, const QList<QWidget*>& named,
                             const QList<QWidget*>& typed, const char* type,
                             const std::source_location& where) const {
  // A single match of the type wins even when hidden. With several matches, exactly one visible
  // match decides.
  if (typed.size() == 1)
    return typed.first();
  QList<QWidget*> shown;
  for (QWidget* w : typed)
    if (w->isVisibleTo(window_))
      shown << w;
  if (shown.size() == 1)
    return shown.first();
  // Each path below fails the test with its own reason, and pick then returns null.
  const QString wanted = readable(type);
  if (!window_) {
    fail(QStringLiteral("no %1 \"%2\": the window is gone").arg(wanted, name), where);
  } else if (!typed.isEmpty()) {
    fail(QStringLiteral("%1 controls named \"%2\" (%3), %4 of them shown: use findAll")
             .arg(typed.size())
             .arg(name, wanted)
             .arg(shown.size()),
         where);
  } else if (!named.isEmpty()) {
    fail(QStringLiteral("\"%1\" is a %2, not a %3")
             .arg(name, QString::fromLatin1(named.first()->metaObject()->className()), wanted),
         where);
  } else {
    // Lists every named, non-closing widget, sorted and without duplicates, to show what the
    // window holds.
    QSet<QString> names;
    for (QWidget* w : window_->findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && !inClosingPanel(w))
        names.insert(w->objectName());
    QStringList sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    fail(QStringLiteral("no control named \"%1\"; the window holds: %2")
             .arg(name, sorted.isEmpty() ? QStringLiteral("(no named controls)")
                                         : sorted.join(QStringLiteral(", "))),
         where);
  }
  return nullptr;
}

bool ScreenFixture::click(const QString& name, std::source_location where) {
  QWidget* control = find(name, where);
  return control && click(control, where);
}

bool ScreenFixture::click(QWidget* control, std::source_location where) {
  if (!control) {
    fail(QStringLiteral("no control to click"), where);
    return false;
  }
  // isVisible is false when the control or any of its ancestors is hidden.
  if (!control->isVisible()) {
    fail(QStringLiteral("\"%1\" is hidden").arg(control->objectName()), where);
    return false;
  }
  QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
  settle();
  return true;
}

bool ScreenFixture::tapSegment(const QString& name, int index, std::source_location where) {
  auto* segments = find<Segmented>(name, where);
  if (!segments)
    return false;
  // An empty rectangle means the index names no segment, and this is checked before visibility.
  const QRectF box = segments->segmentRect(index);
  if (box.isEmpty()) {
    fail(QStringLiteral("\"%1\" has no segment %2").arg(name).arg(index), where);
    return false;
  }
  if (!segments->isVisible()) {
    fail(QStringLiteral("\"%1\" is hidden").arg(name), where);
    return false;
  }
  QTest::mouseClick(segments, Qt::LeftButton, {}, box.center().toPoint());
  settle();
  return true;
}

QImage ScreenFixture::grab(const QString& name, std::source_location where) {
  if (!window_) {
    fail(QStringLiteral("no window to grab"), where);
    return {};
  }
  // Waits for rest first, then saves the grab as name.png in the gallery folder. A failed save
  // fails the test, but the image is still returned.
  settleFrame(where);
  const QImage image = window_->grab().toImage();
  const QString file = QDir(galleryDir()).filePath(name + QStringLiteral(".png"));
  if (!image.save(file))
    fail(QStringLiteral("could not write %1").arg(file), where);
  return image;
}

QImage ScreenFixture::restedGrab(std::source_location where) {
  if (!window_) {
    fail(QStringLiteral("no window to grab"), where);
    return {};
  }
  const QPointer<QWidget> watched = window_;
  const auto still = [&watched] {
    if (!watched)
      return true;
    // All animations in the window must stop within 5 seconds; then panels and page switches must
    // come to rest too. Nothing is saved to disk.
    const QList<Anim*> all = watched->findChildren<Anim*>();
    return std::none_of(all.begin(), all.end(), [](const Anim* a) { return a->running(); });
  };
  if (!QTest::qWaitFor(still, 5000)) {
    fail(QStringLiteral("an animation in the window still runs"), where);
    return {};
  }
  if (!waitUntilRests(window_, where) || !window_)
    return {};
  return window_->grab().toImage();
}

QImage ScreenFixture::grabInScheme(const QString& name, std::source_location where) {
  // The file name gets the suffix "_dark" or "_light" from the current Skin, so one name covers
  // both schemes.
  return grab(name + (Skin::cur().dark ? QStringLiteral("_dark") : QStringLiteral("_light")),
              where);
}

} // namespace qj
