// The sign-in screen against the local account service (QJ_TEST_OA_SERVICE), driven by name:
// the form's checks, a wrong password, a sign-in that stores the login, one sign-in at a time,
// and the registration screen on request.

#include "services/oa_transport.h"
#include "tests/support/screen_fixture.h"
#include "tools/oa_dev/local_service.h"
#include "ui/components/app_field.h"
#include "ui/components/error_line.h"
#include "ui/login/login_page.h"
#include "ui/login/register_page.h"
#include "ui/overlay/toast.h"

#include <QtTest>

using namespace qj;
using namespace qj::dev;

namespace {

// This is the limit in milliseconds for each wait on the local service, large enough that a loaded
// machine does not fail the cases that reach it.
constexpr int kWaitMs = 20000;

} // namespace

class TstLogin : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void formChecks_data();
  void formChecks();
  void wrongPassword();
  void signIn();
  void oneSignInAtATime();
  void registerOnRequest();
  void looks_data();
  void looks();

private:
  // One service serves the whole run. It is made in initTestCase, and every test signs in against
  // its demo user.
  std::unique_ptr<LocalOaService> oa_;
};

void TstLogin::initTestCase() {
  oa_ = std::make_unique<LocalOaService>();
  QVERIFY(oa_->ok());
  // This is the account signIn reaches with demo and demo12345.
  oa_->addDemoUser();
  // The logo is looked up under the current folder outside a packaged program.
  QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR));
}

// Each test starts with no canned replies, no recorded requests and default transport limits, so a
// hanging reply or a short limit set by one test does not carry into the next.
void TstLogin::init() {
  oa_->server().clearReplies();
  oa_->server().seen.clear();
  oa::limits() = oa::Limits{};
}

// Each row leaves a field empty, or blank once trimmed, so the form must refuse before sending
// anything.
void TstLogin::formChecks_data() {
  QTest::addColumn<QString>("account");
  QTest::addColumn<QString>("password");
  QTest::newRow("account of spaces") << "   "
                                     << "demo12345";
  QTest::newRow("no password") << "demo"
                               << "";
  QTest::newRow("nothing") << ""
                           << "";
}

void TstLogin::formChecks() {
  QFETCH(QString, account);
  QFETCH(QString, password);
  ScreenFixture f;
  auto* page = f.show(new LoginPage(f.store(), {.account = oa_->config()}));
  f.typeInto("login.account", account);
  f.typeInto("login.password", password);
  f.click("login.signIn");
  QCOMPARE(page->error().value_or(QString()), u"请输入账号和密码"_qs);
  QCOMPARE(f.find<ErrorLine>("login.error")->error().value_or(QString()), u"请输入账号和密码"_qs);
  QVERIFY(!page->busy());
  // This gives a stray request time to reach the server before the check that none arrived.
  QTest::qWait(50);
  QVERIFY(oa_->server().seen.isEmpty());
}

void TstLogin::wrongPassword() {
  ScreenFixture f;
  auto* page = f.show(new LoginPage(f.store(), {.account = oa_->config()}));
  f.typeInto("login.account", u" demo "_qs);
  f.typeInto("login.password", u"wrong one"_qs);
  f.click("login.signIn");
  // Busy is set as soon as the click lands, before the service has answered.
  QVERIFY(page->busy());
  QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), kWaitMs);
  QCOMPARE(page->error().value_or(QString()), u"账号或密码不正确"_qs);
  QVERIFY(!f.store().session);
  // Both fields stay as typed; the account was sent trimmed.
  QCOMPARE(f.find<AppField>("login.account")->text(), u" demo "_qs);
  QCOMPARE(f.find<AppField>("login.password")->text(), u"wrong one"_qs);
  // The check matches the start of the JSON body, so it holds only while username is the first key
  // sent.
  QVERIFY(oa_->server().seen.first().body.startsWith("{\"username\":\"demo\","));
  f.grab(QStringLiteral("login-error"));
}

void TstLogin::signIn() {
  ScreenFixture f;
  auto* page = f.show(new LoginPage(f.store(), {.account = oa_->config()}));
  f.store().skipLogin = true; // cleared by a sign-in
  f.typeInto("login.account", u"demo"_qs);
  f.typeInto("login.password", u"demo12345"_qs);
  f.click("login.signIn");
  // The session is filled from the service's answer; name and dept come from the demo user.
  QTRY_VERIFY_WITH_TIMEOUT(f.store().session.has_value(), kWaitMs);
  QCOMPARE(f.store().session->name, u"演示用户"_qs);
  QCOMPARE(f.store().session->dept, u"栖川科技"_qs);
  QVERIFY(!f.store().skipLogin);
  QVERIFY(!page->error());
  QVERIFY(!page->busy());
  // The welcome toast names the user who signed in.
  QVERIFY(toastMessages(f.window()).contains(u"欢迎回来，演示用户"_qs));
}

void TstLogin::oneSignInAtATime() {
  // A 4 s whole-request limit against a login reply that never comes makes the sign-in end by
  // timeout, well inside kWaitMs.
  oa::limits().wholeRequestMs = 4000;
  oa_->server().setReply(u"/api/auth/login"_qs, OaDevServer::Canned::hanging());
  ScreenFixture f;
  auto* page = f.show(new LoginPage(f.store(), {.account = oa_->config()}));
  f.typeInto("login.account", u"demo"_qs);
  f.typeInto("login.password", u"demo12345"_qs);
  f.click("login.signIn");
  // This second click lands while the first sign-in is still busy and must not send a second
  // request.
  f.click("login.signIn");
  // Waiting until the first request reaches the server keeps the final count from being read too
  // early.
  QTRY_VERIFY_WITH_TIMEOUT(!oa_->server().seen.isEmpty(), kWaitMs);
  QVERIFY(page->busy());
  QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), kWaitMs);
  QCOMPARE(page->error().value_or(QString()), u"连接 OA 超时，请稍后重试"_qs);
  // Two clicks still make only one login request.
  QCOMPARE(oa_->server().seenAt(u"/api/auth/login"_qs).size(), 1);
}

void TstLogin::registerOnRequest() {
  // With QJ_REGISTER the registration screen opens after the first frame; its back button
  // returns here.
  ScreenFixture f;
  auto* page = f.show(
      new LoginPage(f.store(), {.switches = {.openRegister = true}, .account = oa_->config()}));
  // QTRY is needed because the registration page opens after the first frame, not at once.
  QTRY_VERIFY(page->registerPage());
  QTRY_VERIFY(page->registerPage()->isVisible());
  f.click("register.back");
  f.settle();
  QVERIFY(!page->registerPage());
  // The link opens it too.
  f.click("login.openRegister");
  // A plain QVERIFY works here because the link opens the page at once, with no wait for a frame.
  QVERIFY(page->registerPage());
}

void TstLogin::looks_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

void TstLogin::looks() {
  QFETCH(bool, dark);
  ScreenFixture f;
  f.setDark(dark);
  f.show(new LoginPage(f.store(), {.account = oa_->config()}));
  f.settle();
  // Each colour scheme grabs under its own name, so the light and dark rows do not share one
  // picture.
  const QImage img = f.grab(dark ? QStringLiteral("login-dark") : QStringLiteral("login-light"));
  QVERIFY(f.looksWhole());
  QVERIFY(!img.isNull());
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
