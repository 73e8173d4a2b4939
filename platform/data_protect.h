#pragma once
// Protection of stored secrets for the current user: DPAPI on Windows; elsewhere AES-256-GCM with
// a random key of the user's own, kept in a file only the user can read. Never a built-in key.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace qj {

class DataProtector {
public:
  virtual ~DataProtector() = default;
  // The sealed form of the bytes; empty on failure (the sealed form is never empty).
  virtual QByteArray protect(const QByteArray& clear) = 0;
  // nullopt when the bytes were changed, were sealed for someone else, or on failure.
  virtual std::optional<QByteArray> unprotect(const QByteArray& sealed) = 0;

  // Where the protection reports what it did on its own (a damaged key replaced). Start-up
  // points it at the program's log; until then it goes to Qt's warning output.
  void setLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

protected:
  void log(const QString& message) const;

private:
  std::function<void(const QString&)> log_;
};

// The stored text form of a cookie: the marker, then the sealed bytes in base64. The marker
// starts with "@", which HTTP's token grammar excludes, so no cookie name (and hence no Cookie
// header) can begin with it: a stored text that lacks it is a cookie kept in clear by an older
// file.
inline constexpr char kProtectedCookieMarker[] = "@qjdp1:";

// Empty stays empty; empty also when protection fails (a cookie is never stored in clear).
QString protectCookie(DataProtector& protector, const QString& cookie);
// Clear text without the marker comes back unchanged; a protected value that cannot be turned
// back (another user's, damaged) gives empty text.
QString unprotectCookie(DataProtector& protector, const QString& stored);

} // namespace qj
