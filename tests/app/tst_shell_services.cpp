// What the frame of the books gets from start-up: its refresh of the stored login asks the
// account service (the local one, QJ_TEST_OA_SERVICE), and the session cookie stays out of
// the log on the way.

#include "app/platform_wiring.h"
#include "app/shell_services.h"
#include "core/store/store.h"
#include "platform/platform_layers.h"
#include "services/oa_client.h"
#include "services/system.h"
#include "tools/oa_dev/local_service.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

using namespace qj;
using namespace qj::dev;

namespace {

// Every Qt message of the process, from any thread, while one lives: what else could log.
class MessageCatch {
public:
  MessageCatch() : before_(qInstallMessageHandler(keep)) { all().clear(); }
  ~MessageCatch() { qInstallMessageHandler(before_); }
  static QString text() {
    QMutexLocker hold(&lock());
    return all().join('\n');
  }

private:
  static QMutex& lock() {
    static QMutex m;
    return m;
  }
  static QStringList& all() {
    static QStringList a;
    return a;
  }
  static void keep(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker hold(&lock());
    all() << text;
  }
  QtMessageHandler before_;
};

// The demo user of `oa`, signed in; none when the service or the sign-in fails.
std::optional<OaSession> demoLogin(LocalOaService& oa) {
  if (!oa.ok()) {
    return std::nullopt;
  }
  oa.addDemoUser();
  std::optional<OaResult<OaSession>> login;
  OaClient::login(oa.config(), u"demo"_qs, u"demo12345"_qs,
                  [&](OaResult<OaSession> r) { login.emplace(r); });
  if (!QTest::qWaitFor([&] { return login.has_value(); }, 20000) || !login->ok()) {
    return std::nullopt;
  }
  return login->value();
}

} // namespace

class TstShellServices : public QObject {
  Q_OBJECT

private slots:
  void refreshAsksTheService() {
    LocalOaService oa;
    std::optional<OaSession> login = demoLogin(oa);
    QVERIFY(login);
    OaSession stale = *login;
    stale.name = QStringLiteral("旧名字");

    const ShellContext c = shellServices({}, {.account = oa.config()});
    QVERIFY(c.refreshSession);
    bool done = false;
    std::optional<OaSession> fresh;
    c.refreshSession(stale, [&](std::optional<OaSession> s) {
      fresh = std::move(s);
      done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QVERIFY(fresh);
    QCOMPARE(fresh->name, u"演示用户"_qs);
    QCOMPARE(fresh->cookie, stale.cookie);
  }

  // Signing in, storing the login (sealed by the platform), reading it back at the next start
  // and refreshing it write neither the cookie nor its secret to the system log.
  void cookieNeverLogged() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"TMPDIR", "APPDATA", "XDG_CONFIG_HOME"}) {
      qputenv(name, dir.filePath(QString::fromLatin1(name)).toUtf8());
      QVERIFY(QDir().mkpath(dir.filePath(QString::fromLatin1(name))));
    }
    Sys::setSwitches({.log = true});
    const CookieProtector sealing = cookieProtector(*installPlatformLayers().protector);
    const MessageCatch caught;
    Sys::_log(QStringLiteral("log check")); // the log is on and lands where it is read

    LocalOaService oa;
    const std::optional<OaSession> login = demoLogin(oa);
    QVERIFY(login);
    const QString cookie = login->cookie;
    {
      AppStore store;
      store.setCookieProtector(sealing);
      store.boot();
      store.setSession(*login);
      QVERIFY(store.write().result().ok());
    }
    AppStore next;
    next.setCookieProtector(sealing);
    next.boot();
    QVERIFY(next.session);
    QCOMPARE(next.session->cookie, cookie);
    const ShellContext c = shellServices({}, {.account = oa.config()});
    bool done = false;
    std::optional<OaSession> fresh;
    c.refreshSession(*next.session, [&](std::optional<OaSession> s) {
      fresh = std::move(s);
      done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QVERIFY(fresh);
    Sys::setSwitches({});

    QFile file(Sys::_logFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll()) + caught.text();
    QVERIFY(log.contains(u"log check"_qs));
    // The whole header value, and each cookie's value alone ("tsid=<secret>; tsapp=oa").
    QStringList secrets{cookie};
    for (const QString& part : cookie.split(';')) {
      secrets << part.section('=', 1).trimmed();
    }
    for (const QString& secret : secrets) {
      QVERIFY2(secret.size() < 3 || !log.contains(secret), qPrintable(secret));
    }
  }
};

QTEST_MAIN(TstShellServices)
#include "tst_shell_services.moc"
