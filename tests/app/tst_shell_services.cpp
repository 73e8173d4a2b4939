// What the frame of the books gets from start-up: its refresh of the stored login asks the
// account service (the local one, QJ_TEST_OA_SERVICE).

#include "app/shell_services.h"
#include "services/oa_client.h"
#include "tools/oa_dev/local_service.h"

#include <QtTest>

using namespace qj;
using namespace qj::dev;

class TstShellServices : public QObject {
  Q_OBJECT

private slots:
  void refreshAsksTheService() {
    LocalOaService oa;
    QVERIFY(oa.ok());
    oa.addDemoUser();
    std::optional<OaResult<OaSession>> login;
    OaClient::login(u"demo"_qs, u"demo12345"_qs, [&](OaResult<OaSession> r) { login.emplace(r); });
    QTRY_VERIFY_WITH_TIMEOUT(login.has_value(), 20000);
    QVERIFY(login->ok());
    OaSession stale = login->value();
    stale.name = QStringLiteral("旧名字");

    const ShellContext c = shellServices([](const char*) { return std::optional<QString>(); });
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
};

QTEST_MAIN(TstShellServices)
#include "tst_shell_services.moc"
