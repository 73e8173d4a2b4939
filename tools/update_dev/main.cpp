// The local update site for trials: serves a manifest for the version given (default 9.9.9)
// and an installer of random bytes with its digest, then prints the switch to start the program
// with.

#include "tools/update_dev/local_update_site.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString version = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("9.9.9");
  qj::dev::LocalUpdateSite site;
  if (!site.listen()) {
    std::fprintf(stderr, "cannot listen on the loopback address\n");
    return 1;
  }
  QByteArray installer(2 * 1024 * 1024, '\0');
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(installer.data()),
                                        installer.size() / 4);
  const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
  const QString setup = QStringLiteral("/qingjian-tallyo-%1-setup.exe").arg(version);
  site.put(setup, {installer});
  site.putManifest(QStringLiteral("{\"version\": \"%1\", \"setup\": \"%2%3\", \"setupSha256\": "
                                  "\"%4\", \"setupSize\": %5, \"notes\": \"本地试用版本\"}")
                       .arg(version, site.address(), setup, QString::fromLatin1(digest))
                       .arg(installer.size())
                       .toUtf8());
  std::printf("QJ_UPDATE_SITE=%s QJ_UPDATER_DRYRUN=1\n", qPrintable(site.address()));
  std::fflush(stdout);
  return app.exec();
}
