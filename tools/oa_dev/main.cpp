// The local account service for trials: prints the two switches that point the program at it,
// and every SMS code it "sends".
//
//   qj_oa_dev_service [--port N] [--dir FOLDER]
#include "tools/oa_dev/oa_dev_server.h"
#include "tools/oa_dev/test_ca.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace qj::dev;

int main(int argc, char** argv) {
  // Only the picture codes draw, into images: no display is needed, wherever this runs.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser cli;
  cli.addHelpOption();
  cli.addOption({"port", "Port on 127.0.0.1 (default 8443).", "port", "8443"});
  cli.addOption({"dir", "Folder for the authority's certificate.", "dir",
                 QDir(QDir::tempPath()).filePath("qj-oa-dev")});
  cli.process(app);

  const std::optional<TestPki> pki = makeTestPki();
  const QString dir = cli.value("dir");
  const QString caFile = QDir(dir).filePath("ca.pem");
  if (!pki || !QDir().mkpath(dir) || !writePem(caFile, pki->caPem)) {
    std::fprintf(stderr, "cannot make the certificates in %s\n", qPrintable(dir));
    return 1;
  }
  OaDevServer server(pki->certPem, pki->keyPem);
  server.addUser(OaDevServer::demoUser());
  if (!server.listenLoopback(quint16(cli.value("port").toUInt()))) {
    std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server.errorString()));
    return 1;
  }
  QObject::connect(&server, &OaDevServer::smsCodeSent,
                   [](const QString& phone, const QString& code) {
                     std::printf("SMS code for %s: %s\n", qPrintable(phone), qPrintable(code));
                     std::fflush(stdout);
                   });
  std::printf("Account service on %s (user demo / demo12345)\n", qPrintable(server.origin()));
  std::printf("QJ_OA_ORIGIN=%s QJ_OA_CA_FILE=%s\n", qPrintable(server.origin()),
              qPrintable(caFile));
  std::fflush(stdout);
  return app.exec();
}
