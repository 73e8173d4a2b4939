// The local update site for trials, over HTTPS with a throw-away certificate authority: serves
// a manifest for the version given (default 9.9.9) and an installer of random bytes with its
// digest, then prints the switches to start the program with.
//
//   qj_update_dev_site [--port N] [--dir FOLDER] [VERSION]
#include "tools/oa_dev/test_ca.h"
#include "tools/update_dev/local_update_site.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>

#include <cstdio>

using namespace qj::dev;

// Runs a throw-away HTTPS update site: it makes an authority, writes the authority's certificate
// to the chosen folder, serves a 2 MiB random installer and a manifest naming its URL, SHA-256 and
// size, then prints the environment line and runs the event loop. A certificate or listen failure
// ends with exit code 1.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser cli;
  cli.addHelpOption();
  // Port 0 lets the system pick a free one.
  cli.addOption({"port", "Port on 127.0.0.1 (default: any free one).", "port", "0"});
  cli.addOption({"dir", "Folder for the authority's certificate.", "dir",
                 QDir(QDir::tempPath()).filePath("qj-update-dev")});
  cli.addPositionalArgument("version", "The version the manifest offers (default 9.9.9).");
  cli.process(app);
  const QString version = cli.positionalArguments().value(0, QStringLiteral("9.9.9"));

  const std::optional<TestPki> pki = makeTestPki(QStringLiteral("Qingjian update dev CA"));
  const QString dir = cli.value("dir");
  const QString caFile = QDir(dir).filePath("ca.pem");
  if (!pki || !QDir().mkpath(dir) || !writePem(caFile, pki->caPem)) {
    std::fprintf(stderr, "cannot make the certificates in %s\n", qPrintable(dir));
    return 1;
  }
  LocalUpdateSite site;
  // Set before listen and before address() is used, so the manifest and the printed site say
  // https.
  site.serveTls(pki->certPem, pki->keyPem);
  if (!site.listen(quint16(cli.value("port").toUInt()))) {
    std::fprintf(stderr, "cannot listen on the loopback address\n");
    return 1;
  }
  QByteArray installer(2 * 1024 * 1024, '\0');
  // 2097152 bytes are filled as 524288 random 32-bit words.
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(installer.data()),
                                        installer.size() / 4);
  const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
  const QString setup = QStringLiteral("/qingjian-tallyo-%1-setup.exe").arg(version);
  site.put(setup, {installer});
  // address() needs the bound port, so the manifest comes after listen. %1 to %4 take the version,
  // site, path and hex digest; the second arg fills %5 with 2097152.
  site.putManifest(QStringLiteral("{\"version\": \"%1\", \"setup\": \"%2%3\", \"setupSha256\": "
                                  "\"%4\", \"setupSize\": %5, \"notes\": \"本地试用版本\"}")
                       .arg(version, site.address(), setup, QString::fromLatin1(digest))
                       .arg(installer.size())
                       .toUtf8());
  std::printf("QJ_UPDATE_SITE=%s QJ_UPDATE_CA_FILE=%s QJ_UPDATER_DRYRUN=1\n",
              qPrintable(site.address()), qPrintable(caFile));
  std::fflush(stdout);
  return app.exec();
}
