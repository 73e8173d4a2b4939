// The registration screen against the local account service (QJ_TEST_OA_SERVICE): the picture
// code, the SMS code with its countdown, the form's checks, a registration that signs in, and
// a sign-in after it that failed and is tried again alone.

#include "services/oa_transport.h"
#include "tests/support/screen_fixture.h"
#include "tools/oa_dev/local_service.h"
#include "tools/oa_dev/test_ca.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/login/captcha_box.h"
#include "ui/login/login_page.h"
#include "ui/login/register_page.h"
#include "ui/overlay/toast.h"

#include <QtTest>

using namespace qj;
using namespace qj::dev;

namespace {

// Upper bound for every asynchronous wait in this file; each qWaitFor and QTRY wait gives up after
// 20000 ms rather than hanging the run.
constexpr int kWaitMs = 20000;

// The login screen with the registration screen pushed, once its first picture code is in.
struct Screen {
  ScreenFixture f;
  // Raw pointers into widgets that the fixture shows; page stays null if openRegister produced no
  // registration page, which is why every test begins with QVERIFY(s.page).
  LoginPage* login = nullptr;
  RegisterPage* page = nullptr;

  // The result of the picture wait is discarded, so a picture that never arrives fails later
  // checks rather than the constructor; untrustedCertificate passes false because its picture
  // request can never succeed.
  explicit Screen(const OaConfig& account, bool waitForPicture = true) {
    login = f.show(new LoginPage(f.store(), {.account = account}));
    login->openRegister();
    page = login->registerPage();
    if (page && waitForPicture) {
      (void)QTest::qWaitFor([this] { return page->picture().has_value(); }, kWaitMs);
    }
  }
  void type(const char* name, const QString& text) { f.typeInto(QString::fromLatin1(name), text); }
  // Tests compare this label against the sending text, the countdown as "60s" or "59s", and the
  // idle text after a failure.
  QString smsLabel() { return f.find<Btn>("register.sendCode")->params().label; }
};

} // namespace

class TstRegister : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void pictureCode();
  void pictureCodeImages_data();
  void pictureCodeImages();
  void smsChecks_data();
  void smsChecks();
  void smsCountdown();
  void smsFailureFetchesANewPicture();
  void smsFailureOutlastsAFailedReload();
  void formChecks_data();
  void formChecks();
  void registersAndSignsIn();
  void retriesOnlyTheSignIn();
  void leavingStopsTheCountdown();
  void untrustedCertificate();
  void looks_data();
  void looks();

private:
  // Built once in initTestCase and shared by all test functions, so init must reset whatever one
  // test changes on it.
  std::unique_ptr<LocalOaService> oa_;
};

// A service that fails to start fails the whole run here; the working directory is then set to the
// source tree so relative paths resolve against it.
void TstRegister::initTestCase() {
  oa_ = std::make_unique<LocalOaService>();
  QVERIFY(oa_->ok());
  QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR));
}

// Runs before each test function and each data row: canned replies and recorded requests are
// dropped, and the limits go back to their defaults so the shortened wholeRequestMs set in
// smsFailureOutlastsAFailedReload reaches no later test.
void TstRegister::init() {
  oa_->server().clearReplies();
  oa_->server().seen.clear();
  oa::limits() = oa::Limits{};
}

// The count of 2 holds only because init cleared the recorded requests: one for the first picture,
// one for the refresh.
void TstRegister::pictureCode() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  QVERIFY(s.f.find<CaptchaBox>("register.refreshCaptcha")->hasPicture());
  const QString first = s.page->captchaId();
  QCOMPARE(first, oa_->server().lastCaptchaId());
  s.f.click("register.refreshCaptcha");
  QTRY_VERIFY_WITH_TIMEOUT(s.page->captchaId() != first, kWaitMs);
  QCOMPARE(oa_->server().seenAt(u"/api/auth/captcha"_qs).size(), 2);
}

// With or without the data-URL prefix, the same base64 text must give the picture "hi";
// undecodable text and a JSON array each keep the previous picture and set their own error.
void TstRegister::pictureCodeImages_data() {
  QTest::addColumn<QByteArray>("reply");
  QTest::addColumn<QByteArray>("picture"); // "<old>": the previous picture stays
  QTest::addColumn<QString>("error");
  QTest::newRow("data URL") << QByteArray(
                                   "{\"id\":\"c9\",\"image\":\"data:image/png;base64,aGk=\"}")
                            << QByteArray("hi") << "";
  QTest::newRow("no comma") << QByteArray("{\"id\":\"c9\",\"image\":\"aGk=\"}") << QByteArray("hi")
                            << "";
  QTest::newRow("not base64") << QByteArray("{\"id\":\"c9\",\"image\":\"@@\"}")
                              << QByteArray("<old>") << "图形验证码图片无法解码";
  QTest::newRow("array") << QByteArray("[1]") << QByteArray("<old>") << "验证码加载失败";
}

void TstRegister::pictureCodeImages() {
  QFETCH(QByteArray, reply);
  QFETCH(QByteArray, picture);
  QFETCH(QString, error);
  Screen s(oa_->config());
  QVERIFY(s.page);
  const QByteArray old = s.page->picture().value_or(QByteArray());
  const QString oldId = s.page->captchaId();
  // Set after the first picture is in, so only the refresh gets the canned reply.
  oa_->server().setReply(u"/api/auth/captcha"_qs, OaDevServer::Canned::reply(200, reply));
  const int before = oa_->server().seenAt(u"/api/auth/captcha"_qs).size();
  s.f.click("register.refreshCaptcha");
  QTRY_VERIFY_WITH_TIMEOUT(oa_->server().seenAt(u"/api/auth/captcha"_qs).size() > before, kWaitMs);
  // A failed reply changes neither the id nor the picture, so the wait ends on whichever comes
  // first: an error or a new id.
  QTRY_VERIFY_WITH_TIMEOUT(s.page->error().has_value() || s.page->captchaId() != oldId, kWaitMs);
  QCOMPARE(s.page->error().value_or(QString()), error);
  QCOMPARE(s.page->picture().value_or(QByteArray()), picture == "<old>" ? old : picture);
  QCOMPARE(s.page->captchaId(), picture == "<old>" ? oldId : u"c9"_qs);
}

// The third row shows that a phone padded with spaces passes the phone check; the blank picture
// code is what gets reported.
void TstRegister::smsChecks_data() {
  QTest::addColumn<QString>("phone");
  QTest::addColumn<QString>("captcha");
  QTest::addColumn<QString>("error");
  QTest::newRow("second digit 2") << "12812345678"
                                  << "1234"
                                  << "请输入正确的 11 位手机号";
  QTest::newRow("12 digits") << "138123456789"
                             << "1234"
                             << "请输入正确的 11 位手机号";
  QTest::newRow("no picture code") << " 13812345678 "
                                   << "  "
                                   << "请先填写图形验证码";
}

// These checks run synchronously on the click, so the error is compared at once; the 50 ms wait
// then confirms that no sms-code request reached the server.
void TstRegister::smsChecks() {
  QFETCH(QString, phone);
  QFETCH(QString, captcha);
  QFETCH(QString, error);
  Screen s(oa_->config());
  QVERIFY(s.page);
  s.type("register.phone", phone);
  s.type("register.captcha", captcha);
  s.f.click("register.sendCode");
  QCOMPARE(s.page->error().value_or(QString()), error);
  QVERIFY(!s.page->sending());
  QTest::qWait(50);
  QVERIFY(oa_->server().seenAt(u"/api/auth/sms-code"_qs).isEmpty());
}

void TstRegister::smsCountdown() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  const QString id = s.page->captchaId();
  s.type("register.phone", u" 13811112222 "_qs);
  // captchaAnswer gives the right answer for the id the screen is showing, so this request
  // succeeds.
  s.type("register.captcha", oa_->server().captchaAnswer(id));
  s.f.click("register.sendCode");
  QVERIFY(s.page->sending());
  QCOMPARE(s.smsLabel(), u"发送中"_qs);
  QTRY_VERIFY_WITH_TIMEOUT(!s.page->sending(), kWaitMs);
  QVERIFY(!s.page->error());
  QCOMPARE(s.page->countdown(), 60);
  QCOMPARE(s.smsLabel(), u"60s"_qs);
  // The toast masks the middle four digits: 13811112222 shows as 138****2222.
  QVERIFY(toastMessages(s.f.window()).contains(u"验证码已发送至 138****2222"_qs));
  // A picture code serves one request: the field is emptied and a new picture is shown.
  QCOMPARE(s.f.find<AppField>("register.captcha")->text(), QString());
  QTRY_VERIFY_WITH_TIMEOUT(s.page->captchaId() != id, kWaitMs);
  const QJsonObject sent =
      QJsonDocument::fromJson(oa_->server().seenAt(u"/api/auth/sms-code"_qs).first().body).object();
  // The padded phone " 13811112222 " is sent trimmed.
  QCOMPARE(sent.value("phone").toString(), u"13811112222"_qs);
  // The request carries the id shown before the send, not the id of the picture fetched
  // afterwards.
  QCOMPARE(sent.value("captcha_id").toString(), id);
  // Taps while counting do nothing.
  s.type("register.captcha", u"1234"_qs);
  s.f.click("register.sendCode");
  QVERIFY(!s.page->sending());
  // One tick takes the count from 60 to 59 within 3 s, and the label follows it.
  QTRY_COMPARE_WITH_TIMEOUT(s.page->countdown(), 59, 3000);
  QCOMPARE(s.smsLabel(), u"59s"_qs);
  QCOMPARE(oa_->server().seenAt(u"/api/auth/sms-code"_qs).size(), 1);
}

// The server rejects the wrong code; the countdown stays at 0, the button returns to its idle
// label, and a new picture is fetched anyway.
void TstRegister::smsFailureFetchesANewPicture() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  const QString id = s.page->captchaId();
  s.type("register.phone", u"13811113333"_qs);
  s.type("register.captcha", u"wrong"_qs);
  s.f.click("register.sendCode");
  QTRY_VERIFY_WITH_TIMEOUT(!s.page->sending(), kWaitMs);
  QCOMPARE(s.page->error().value_or(QString()), u"图形验证码不正确"_qs);
  QCOMPARE(s.page->countdown(), 0);
  QCOMPARE(s.smsLabel(), u"获取验证码"_qs);
  QTRY_VERIFY_WITH_TIMEOUT(s.page->captchaId() != id, kWaitMs);
}

// The new picture code after a failed SMS request stalls, then fails too: the button is back as
// soon as the request has failed, and the line keeps the request's own error.
void TstRegister::smsFailureOutlastsAFailedReload() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  const QByteArray picture = s.page->picture().value_or(QByteArray());
  // The SMS request fails with 500 while the picture reload that follows it never answers, so the
  // two failures arrive in that order.
  oa_->server().setReply(u"/api/auth/sms-code"_qs, OaDevServer::Canned::reply(500));
  oa_->server().setReply(u"/api/auth/captcha"_qs, OaDevServer::Canned::hanging());
  constexpr int kGiveUpMs = 5000;
  oa::limits().wholeRequestMs = kGiveUpMs; // the stalled reload fails after this
  s.type("register.phone", u"13811116666"_qs);
  s.type("register.captcha", u"1234"_qs);
  s.f.click("register.sendCode");
  QTRY_VERIFY_WITH_TIMEOUT(s.page->error().has_value(), kWaitMs);
  QCOMPARE(*s.page->error(), u"请求失败（500）"_qs);
  QVERIFY(!s.page->sending());
  QCOMPARE(s.smsLabel(), u"获取验证码"_qs);
  // Two picture requests: the first picture and the reload sent after the SMS failure.
  QTRY_COMPARE_WITH_TIMEOUT(oa_->server().seenAt(u"/api/auth/captcha"_qs).size(), 2, kWaitMs);
  waitPast(kGiveUpMs); // the reload, sent before, has given up by now
  // Lets the events from the reload that gave up be handled before the checks.
  s.f.settle();
  // The failed reload neither replaces the request's error nor clears the picture shown.
  QCOMPARE(s.page->error().value_or(QString()), u"请求失败（500）"_qs);
  QCOMPARE(s.page->picture().value_or(QByteArray()), picture);
}

// Each row breaks exactly one field: a blank name, a 10-digit phone, a 5-digit code, a 7-character
// password; the password row shows that 8 characters are the minimum.
void TstRegister::formChecks_data() {
  QTest::addColumn<QStringList>("fields"); // name, phone, code, password
  QTest::addColumn<QString>("error");
  QTest::newRow("name") << QStringList{" ", "13812345678", "123456", "12345678"}
                        << "请填写姓名 / 昵称";
  QTest::newRow("phone") << QStringList{"李四", "1381234567", "123456", "12345678"}
                         << "请输入正确的 11 位手机号";
  QTest::newRow("code") << QStringList{"李四", "13812345678", "12345", "12345678"}
                        << "请填写 6 位短信验证码";
  QTest::newRow("password") << QStringList{"李四", "13812345678", "123456", "1234567"}
                            << "密码至少 8 位";
}

// No SMS code was requested, so these checks are local; the page never goes busy and no register
// request is sent.
void TstRegister::formChecks() {
  QFETCH(QStringList, fields);
  QFETCH(QString, error);
  Screen s(oa_->config());
  QVERIFY(s.page);
  s.type("register.name", fields[0]);
  s.type("register.phone", fields[1]);
  s.type("register.smsCode", fields[2]);
  s.type("register.password", fields[3]);
  s.f.click("register.submit");
  QCOMPARE(s.page->error().value_or(QString()), error);
  QVERIFY(!s.page->busy());
  QTest::qWait(50);
  QVERIFY(oa_->server().seenAt(u"/api/auth/register"_qs).isEmpty());
}

namespace {

// Asks for an SMS code for `phone` through the screen and fills the form with it.
bool fillForm(Screen& s, LocalOaService& oa, const QString& phone, const QString& password) {
  // The padded name is sent trimmed, as registersAndSignsIn checks.
  s.type("register.name", u" 新同学 "_qs);
  s.type("register.phone", phone);
  s.type("register.captcha", oa.server().captchaAnswer(s.page->captchaId()));
  s.f.click("register.sendCode");
  // Fails if sending has not ended within kWaitMs or ended with an error; callers wrap the result
  // in QVERIFY.
  if (!QTest::qWaitFor([&] { return !s.page->sending(); }, kWaitMs) || s.page->error()) {
    return false;
  }
  // smsCode returns the code the server issued for this phone.
  s.type("register.smsCode", oa.server().smsCode(phone));
  s.type("register.password", password);
  return true;
}

} // namespace

// Eight spaces pass the 8-character minimum and are sent untrimmed; the session takes the phone as
// its username, and the toast carries the TID of the user just created.
void TstRegister::registersAndSignsIn() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  QVERIFY(fillForm(s, *oa_, u"13822223333"_qs, u"        "_qs));
  s.f.click("register.submit");
  // busy is set synchronously by the click, before any reply.
  QVERIFY(s.page->busy());
  QTRY_VERIFY_WITH_TIMEOUT(s.f.store().session.has_value(), kWaitMs);
  const QString tid = oa_->server().users().last().tid;
  QCOMPARE(s.f.store().session->username, u"13822223333"_qs);
  QCOMPARE(s.f.store().session->name, u"新同学"_qs);
  QVERIFY(!s.login->registerPage()); // popped before the login was stored
  QVERIFY(toastMessages(s.f.window()).contains(u"注册成功，你的 TID 是 "_qs + tid));
  // The password went as typed.
  const QJsonObject sent =
      QJsonDocument::fromJson(oa_->server().seenAt(u"/api/auth/register"_qs).first().body).object();
  QCOMPARE(sent.value("password").toString(), u"        "_qs);
  QCOMPARE(sent.value("name").toString(), u"新同学"_qs);
}

// Registration succeeds but the sign-in gets a 500 whose detail becomes the page's error, and the
// page stays open; the second submit, with the default replies back, leaves one register request
// and two logins.
void TstRegister::retriesOnlyTheSignIn() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  QVERIFY(fillForm(s, *oa_, u"13833334444"_qs, u"secret-pass"_qs));
  oa_->server().setReply(u"/api/auth/login"_qs,
                         OaDevServer::Canned::reply(500, "{\"detail\":\"登录服务维护中\"}"));
  s.f.click("register.submit");
  QTRY_VERIFY_WITH_TIMEOUT(!s.page->busy(), kWaitMs);
  QCOMPARE(s.page->error().value_or(QString()), u"登录服务维护中"_qs);
  QVERIFY(!s.f.store().session);
  QVERIFY(s.login->registerPage());
  // Again: the account exists, so only the sign-in is sent.
  oa_->server().clearReplies();
  s.f.click("register.submit");
  QTRY_VERIFY_WITH_TIMEOUT(s.f.store().session.has_value(), kWaitMs);
  QCOMPARE(oa_->server().seenAt(u"/api/auth/register"_qs).size(), 1);
  QCOMPARE(oa_->server().seenAt(u"/api/auth/login"_qs).size(), 2);
  QVERIFY(toastMessages(s.f.window())
              .contains(u"注册成功，你的 TID 是 "_qs + oa_->server().users().last().tid));
}

void TstRegister::leavingStopsTheCountdown() {
  Screen s(oa_->config());
  QVERIFY(s.page);
  s.type("register.phone", u"13844445555"_qs);
  s.type("register.captcha", oa_->server().captchaAnswer(s.page->captchaId()));
  s.f.click("register.sendCode");
  QTRY_COMPARE_WITH_TIMEOUT(s.page->countdown(), 60, kWaitMs);
  // The QPointer turns null once the page is deleted, so the check below shows that leaving
  // destroyed it.
  QPointer<RegisterPage> page(s.page);
  s.f.click("register.back");
  s.f.settle();
  QVERIFY(!page); // gone, with its timer
  QVERIFY(!s.login->registerPage());
  // A second tick would have fired within this wait if the countdown's timer had outlived the
  // page.
  waitPast(1000); // a tick would have come by now
}

// A certificate from an unknown authority reads on this screen as it does on the sign-in one.
void TstRegister::untrustedCertificate() {
  // A CA of its own that the client does not trust, because the screen below is given the local
  // service's CA file.
  const std::optional<TestPki> other = makeTestPki(u"Some other CA"_qs);
  QVERIFY(other);
  OaDevServer stranger(other->certPem, other->keyPem);
  QVERIFY(stranger.listenLoopback());
  // The stranger's origin is paired with the other CA, so every TLS handshake fails; no picture
  // wait, since no picture can load.
  Screen s({stranger.origin(), oa_->caFile()}, false);
  QVERIFY(s.page);
  QTRY_COMPARE_WITH_TIMEOUT(s.page->error().value_or(QString()), u"OA 证书校验失败"_qs, kWaitMs);
  s.type("register.phone", u"13811114444"_qs);
  s.type("register.captcha", u"1234"_qs);
  s.f.click("register.sendCode");
  QVERIFY(!s.page->error()); // cleared as the request starts
  QTRY_VERIFY_WITH_TIMEOUT(!s.page->sending(), kWaitMs);
  QCOMPARE(s.page->error().value_or(QString()), u"OA 证书校验失败"_qs);
  // Failed handshakes mean no request was ever recorded by the stranger.
  QVERIFY(stranger.seen.isEmpty());
}

void TstRegister::looks_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

// One grab per scheme, named by it; looksWhole then checks the shown screen for layout faults.
void TstRegister::looks() {
  QFETCH(bool, dark);
  ScreenFixture f;
  f.setDark(dark);
  auto* login = f.show(new LoginPage(f.store(), {.account = oa_->config()}));
  login->openRegister();
  QTRY_VERIFY_WITH_TIMEOUT(login->registerPage()->picture().has_value(), kWaitMs);
  f.settle();
  QVERIFY(
      !f.grab(dark ? QStringLiteral("register-dark") : QStringLiteral("register-light")).isNull());
  QVERIFY(f.looksWhole());
}

QTEST_MAIN(TstRegister)
#include "tst_register.moc"
