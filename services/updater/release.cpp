/*
 * Turns the update site's manifest body into a Release, and decides whether a release is newer
 * than the running program. readManifest checks the size and the UTF-8 decoding, then parses the
 * JSON. It reads the text fields through readText and normalises them, then rejects any version
 * that isVersionText refuses. isNewer compares only the first three numbers that versionNumbers
 * extracts, and currentVersion picks the claimed version over the built-in one.
 */
#include "services/updater/release.h"

#include "core/base/app_version.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>

#include <cmath>

namespace qj {

namespace {

// Text values: absent or null give empty, another type fails the manifest.
bool readText(const QJsonObject& o, const char* key, QString* out) {
  // A missing key gives an undefined value, so "absent" and an explicit null are handled alike.
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) {
    out->clear();
    return true;
  }
  if (!v.isString()) {
    return false;
  }
  *out = v.toString();
  return true;
}

// Drops every whitespace character, including inner ones: "ab cd\n" becomes "abcd".
QString withoutBlanks(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (const QChar c : s) {
    if (!c.isSpace()) {
      out.append(c);
    }
  }
  return out;
}

// The numbers before any "+" and "-", each piece that is no integer counting as 0.
QList<qint64> versionNumbers(const QString& text) {
  // For "1.2.3-rc.1+b5" the text before "+" is "1.2.3-rc.1", the text before "-" is "1.2.3", and
  // the result is [1,2,3].
  QString core = text.section(QLatin1Char('+'), 0, 0);
  core = core.section(QLatin1Char('-'), 0, 0);
  QList<qint64> out;
  for (const QString& piece : core.split(QLatin1Char('.'))) {
    bool ok = false;
    const qint64 n = piece.toLongLong(&ok);
    out.append(ok ? n : 0);
  }
  // Padding lets isNewer index 0 to 2 without a bounds check: "2" gives [2,0,0], and an empty text
  // gives [0,0,0].
  while (out.size() < 3) {
    out.append(0);
  }
  return out;
}

} // namespace

bool isVersionText(const QString& version) {
  static const QRegularExpression re(
      QStringLiteral("^[0-9]+(\\.[0-9]+)*(-[0-9A-Za-z.-]+)?(\\+[0-9A-Za-z.-]+)?$"));
  // The length check runs first, so texts over 64 characters never reach the pattern.
  // "1.2.3-beta+7" passes, while "v1.2" and "1..2" do not.
  return version.size() <= 64 && re.match(version).hasMatch();
}

std::optional<Release> readManifest(const QByteArray& body) {
  if (body.size() > kManifestMaxBytes) {
    return std::nullopt;
  }
  // A stateless decoder converts the whole body in one call. Invalid bytes set hasError and the
  // body is rejected, rather than being kept with replacement characters.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  const QString text = utf8(body);
  if (utf8.hasError()) {
    return std::nullopt;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    return std::nullopt;
  }
  const QJsonObject o = doc.object();
  Release r;
  // The check stops at the first field of the wrong type, for example a numeric "version".
  if (!readText(o, "version", &r.version) || !readText(o, "setup", &r.setup) ||
      !readText(o, "setupSha256", &r.setupSha256) || !readText(o, "url", &r.url) ||
      !readText(o, "notes", &r.notes)) {
    return std::nullopt;
  }
  // Trimming happens before the version check, so " 1.2.3\n" is accepted as "1.2.3".
  r.version = r.version.trimmed();
  r.setup = withoutBlanks(r.setup);
  r.setupSha256 = withoutBlanks(r.setupSha256);
  if (!isVersionText(r.version)) {
    return std::nullopt;
  }
  const QJsonValue size = o.value(QLatin1String("setupSize"));
  // Only JSON numbers count, so a size given as a string leaves setupSize at 0.
  if (size.isDouble()) {
    // 123.9 truncates to 123. The bound keeps the value below 2^53, where a double holds integers
    // exactly and always fits in qint64.
    const double d = std::trunc(size.toDouble());
    // Only a size a file can have; anything else shows as the usual estimate.
    if (std::isfinite(d) && d >= 0 && d < 9.0e15) {
      r.setupSize = qint64(d);
    }
  }
  return r;
}

bool isNewer(const QString& candidate, const QString& current) {
  const QList<qint64> a = versionNumbers(candidate);
  const QList<qint64> b = versionNumbers(current);
  for (int i = 0; i < 3; ++i) {
    if (a[i] != b[i]) {
      return a[i] > b[i];
    }
  }
  return false;
}

QString currentVersion(const std::optional<QString>& claimed) {
  return claimed.value_or(QString::fromLatin1(kAppVersion));
}

} // namespace qj
