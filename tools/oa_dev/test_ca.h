#pragma once
// A throw-away certificate authority and a server certificate it signed, for the local
// account service. Made fresh for every run; nothing here is ever trusted outside of it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qj::dev {

struct TestPki {
  QByteArray caPem;   // the authority's certificate
  QByteArray certPem; // the server's certificate, for 127.0.0.1, ::1 and localhost
  QByteArray keyPem;  // the server's private key
};

// None when OpenSSL fails.
std::optional<TestPki>
makeTestPki(const QString& authorityName = QStringLiteral("Qingjian dev CA"));

// Writes `pem` to `path` (mode 0600); false on failure.
bool writePem(const QString& path, const QByteArray& pem);

} // namespace qj::dev
