/*
 * Implements the recording fakes of the platform layers. Each method first appends a short text to
 * the object's calls, or appends its command or input to ran, detached or sealed. It then answers
 * from public fields that the test sets beforehand. The works flags decide both whether a fake's
 * state changes and what it reports. Calls that answer through a callback deliver the answer via
 * later, from a zero-delay timer, so the callback runs only once the event loop turns and never
 * inside the call itself.
 */
#include "tests/support/fakes.h"

#include <QFileInfo>
#include <QTimer>

namespace qj {
namespace {

// Both the callback and the value are copied into the timer's lambda, and a null callback is
// skipped. A test must process events, for example with QTest::qWaitFor, before the answer
// arrives.
template <typename F, typename T> void later(F done, T value) {
  QTimer::singleShot(0, [done, value] {
    if (done) {
      done(value);
    }
  });
}

} // namespace

void FakeProcessRunner::run(const Command& cmd, std::function<void(const ProcessResult&)> done) {
  ran << cmd;
  // result is copied at the time of the call, so changing it afterwards does not alter an answer
  // that is still pending.
  later(done, result);
}

bool FakeProcessRunner::startDetached(const Command& cmd) {
  detached << cmd;
  return startOk;
}

bool FakeDesktop::openFolder(const QString& path) {
  calls << QStringLiteral("folder ") + path;
  return true;
}

// Keeps only the "folder " entries and cuts that prefix off; calls {"folder /a", "url x", "folder
// /b"} give {"/a", "/b"}.
QStringList FakeDesktop::folders() const {
  QStringList out;
  const QString folder = QStringLiteral("folder ");
  for (const QString& c : calls) {
    if (c.startsWith(folder)) {
      out << c.mid(folder.size());
    }
  }
  return out;
}

bool FakeDesktop::openWebPage(const QUrl& url) {
  calls << QStringLiteral("url ") + url.toString();
  return true;
}

// The call is recorded even when works is false. enabled changes only when works is true, and the
// callback receives works as its ok.
void FakeAutoStart::set(bool on, std::function<void(bool ok)> done) {
  calls << (on ? QStringLiteral("set on") : QStringLiteral("set off"));
  if (works) {
    enabled = on;
  }
  later(done, works);
}

void FakeAutoStart::query(std::function<void(std::optional<bool> enabled)> done) {
  calls << QStringLiteral("query");
  // A failing fake answers nullopt, as an unknown state, rather than false.
  later(done, works ? std::optional<bool>(enabled) : std::nullopt);
}

std::uintptr_t FakeWindowControl::findHost() {
  calls << QStringLiteral("find");
  return host;
}

// Succeeds for any nonzero handle. Since host starts at 0, a test must set host before raising can
// succeed.
bool FakeWindowControl::raiseHost(std::uintptr_t handle) {
  calls << QStringLiteral("raise %1").arg(handle);
  return handle != 0;
}

// show and hide change hidden only when works is true. focus, minimize, close and move report
// works and change nothing.
bool FakeWindowControl::show() {
  calls << QStringLiteral("show");
  if (works) {
    hidden = false;
  }
  return works;
}

bool FakeWindowControl::focus() {
  calls << QStringLiteral("focus");
  return works;
}

bool FakeWindowControl::hide() {
  calls << QStringLiteral("hide");
  if (works) {
    hidden = true;
  }
  return works;
}

// Reads the flag without recording a call, so calls lists only commands.
bool FakeWindowControl::isMaximized() { return maximized; }

bool FakeWindowControl::minimize() {
  calls << QStringLiteral("minimize");
  return works;
}

bool FakeWindowControl::maximize() {
  calls << QStringLiteral("maximize");
  if (works) {
    maximized = true;
  }
  return works;
}

bool FakeWindowControl::unmaximize() {
  calls << QStringLiteral("unmaximize");
  if (works) {
    maximized = false;
  }
  return works;
}

bool FakeWindowControl::requestClose() {
  calls << QStringLiteral("close");
  return works;
}

bool FakeWindowControl::startMove() {
  calls << QStringLiteral("move");
  return works;
}

// Reports success whether or not works is set.
bool FakeWindowControl::systemMenuAt(const QPoint& globalPos) {
  calls << QStringLiteral("menu %1,%2").arg(globalPos.x()).arg(globalPos.y());
  return true;
}

// The request is recorded before the check, so a missing file still appears in calls. Only an
// existing regular file makes the icon visible.
bool FakeTray::setIcon(const QString& file, const QSize& size) {
  calls << QStringLiteral("icon %1 %2x%3").arg(file).arg(size.width()).arg(size.height());
  if (!QFileInfo(file).isFile()) {
    return false;
  }
  visible = true;
  return true;
}

void FakeTray::setToolTip(const QString& text) {
  calls << QStringLiteral("tooltip ") + text;
  toolTip = text;
}

void FakeTray::setMenu(const QList<Item>& list) {
  calls << QStringLiteral("menu");
  items = list;
}

// A test sets available to false to model a desktop that has no tray; visible alone does not
// count.
bool FakeTray::isShown() const { return visible && available; }

void FakeTray::remove() {
  calls << QStringLiteral("remove");
  visible = false;
}

// Every input is recorded, even when sealing fails. A failure returns an empty byte array.
QByteArray FakeDataProtector::protect(const QByteArray& clear) {
  sealed << clear;
  return works ? QByteArrayLiteral("fake:") + clear : QByteArray();
}

// Unseals only input that starts with the 5-byte "fake:" prefix; "ab" seals to "fake:ab", which
// unseals back to "ab".
std::optional<QByteArray> FakeDataProtector::unprotect(const QByteArray& s) {
  if (!works || !s.startsWith("fake:")) {
    return std::nullopt;
  }
  return s.mid(5);
}

} // namespace qj
