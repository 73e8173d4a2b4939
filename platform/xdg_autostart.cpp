/*
 * Manages a desktop-entry file in the user's autostart folder that starts the program at login.
 * set() writes or removes the entry and query() reports whether it exists; both do their work at
 * once but answer through a zero-delay timer, so the callback comes from the event loop after the
 * call has returned. entryText() quotes the program path for the Exec line.
 */
#include "platform/xdg_autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace qj {
namespace {

// One argument of an Exec line: quoted, with the characters that are special inside quotes
// escaped, then the string-level escaping of backslashes and "%" doubled (field codes).
QString execArgument(const QString& arg) {
  // "/opt/a b/%app" becomes "/opt/a b/%%app" with its quotes; a single backslash in the path ends
  // as four, since the second escaping also doubles the one the loop added.
  QString quoted;
  for (const QChar c : arg) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
        c == QLatin1Char('\\')) {
      quoted += QLatin1Char('\\');
    }
    quoted += c;
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
  return quoted;
}

template <typename T, typename F> void later(F done, T value) {
  // The lambda holds copies of done and value, so the answer outlives this call; an empty done is
  // skipped, and nothing fires without a running event loop.
  QTimer::singleShot(0, [done, value] {
    if (done) {
      done(value);
    }
  });
}

} // namespace

XdgAutoStart::XdgAutoStart(QString programPath) : program_(std::move(programPath)) {}

QString XdgAutoStart::entryPath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an unset one, falling back to ~/.config.
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    base = QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
  }
  return QDir(QDir(base).filePath(QStringLiteral("autostart")))
      .filePath(QStringLiteral("QingjianTallyo.desktop"));
}

QByteArray XdgAutoStart::entryText(const QString& programPath) {
  // A line break would end the Exec line and start a new key, so such a path gives no text and
  // set() reports failure.
  if (programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r'))) {
    return {};
  }
  const QString text = QStringLiteral("[Desktop Entry]\n"
                                      "Type=Application\n"
                                      "Name=青简账税\n"
                                      "Exec=%1\n"
                                      "Terminal=false\n"
                                      "X-GNOME-Autostart-enabled=true\n")
                           .arg(execArgument(programPath));
  return text.toUtf8();
}

void XdgAutoStart::set(bool on, std::function<void(bool ok)> done) {
  const QString path = entryPath();
  bool ok = false;
  if (on) {
    const QByteArray text = entryText(program_);
    QSaveFile f(path);
    // The folder is made first; QSaveFile writes aside and commit() puts the file in place, so a
    // failed write leaves any earlier entry as it was.
    ok = !text.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath()) &&
         f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
  } else {
    // Turning off an entry that is not there counts as success.
    ok = !QFileInfo::exists(path) || QFile::remove(path);
  }
  later(done, ok);
}

void XdgAutoStart::query(std::function<void(std::optional<bool> enabled)> done) {
  // The answer is only whether the file exists, never what it contains; it is never unknown.
  later(done, std::optional<bool>(QFileInfo::exists(entryPath())));
}

} // namespace qj
