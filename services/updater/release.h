#pragma once
// The release manifest of the update site ("version.json") and the version rule.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qj {

struct Release {
  QString version;     // trimmed; a strict version text
  QString setup;       // installer address; empty: no automatic update
  QString setupSha256; // hexadecimal digest as the manifest gives it, blanks removed
  qint64 setupSize = 0;
  QString url; // release page; empty when the manifest names none
  QString notes;
};

// Bodies above this are not a manifest.
inline constexpr qsizetype kManifestMaxBytes = 1024 * 1024;

// None when the body is too large, not UTF-8, not a JSON object, has a value of another type
// than the manifest allows, or a version that is missing or not a version text (it becomes
// part of a file name, so only digits, dots and the "-" and "+" parts are taken). A size that
// is not a whole number of bytes within range counts as 0.
std::optional<Release> readManifest(const QByteArray& body);

// Digits separated by dots, then optionally "-" and a pre-release part, then optionally "+" and
// a build part, both of letters, digits, dots and hyphens.
bool isVersionText(const QString& version);

// True when `candidate` is greater than `current` in its first three numbers.
bool isNewer(const QString& candidate, const QString& current);

// `claimed` (QJ_UPDATER_FROM) when set, else the program's own version.
QString currentVersion(const std::optional<QString>& claimed);

} // namespace qj
