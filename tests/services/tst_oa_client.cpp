// The account client against the local account service over real TLS (QJ_TEST_OA_SERVICE):
// sign-in, wrong password, registration, refresh, a service that is down, one that never
// answers, a certificate from an unknown authority, bodies that are not UTF-8, redirects,
// oversized replies, and the service's program for trials.

#include "services/oa_client.h"
#include "services/oa_transport.h"
#include "support/dev_program.h"
#include "tools/oa_dev/local_service.h"
#include "tools/oa_dev/test_ca.h"

#include <QTcpServer>
#include <QtTest>

using namespace qj;
using namespace qj::dev;

namespace {

// How long await waits for a callback; a call that has not answered by then leaves the result
// empty, and the test fails on that.
constexpr int kWaitMs = 20000;

// Where the calls go: the local service unless a test points them elsewhere.
OaConfig target;

// Waits for the callback of an asynchronous call.
template <class R, class F> std::optional<R> await(F start) {
  // Held by shared pointer so the callback keeps its own copy and still writes to live storage
  // even if it runs after await has given up and returned.
  auto out = std::make_shared<std::optional<R>>();
  start([out](R r) { out->emplace(std::move(r)); });
  (void)QTest::qWaitFor([&] { return out->has_value(); }, kWaitMs);
  // The outcome of qWaitFor is dropped on purpose; the caller sees a time-out as an empty
  // optional.
  return *out;
}

// Signs in against whatever target holds at the time, so a test that repoints target changes where
// this goes.
std::optional<OaResult<OaSession>> login(const QString& user, const QString& password) {
  return await<OaResult<OaSession>>(
      [&](auto done) { OaClient::login(target, user, password, std::move(done)); });
}

std::optional<OaResult<QJsonObject>> captcha() {
  return await<OaResult<QJsonObject>>(
      [](auto done) { OaClient::captcha(target, std::move(done)); });
}

// A port on which nothing listens.
quint16 closedPort() {
  // Port 0 lets the system pick a free port; closing the server right away leaves a port that
  // refuses connections.
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  const quint16 port = s.serverPort();
  s.close();
  return port;
}

} // namespace

class TstOaClient : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();
  void signIn();
  void wrongPassword();
  void registration();
  void refresh();
  void serviceDown();
  void neverAnswers();
  void connectionNeverOpens();
  void unknownAuthority();
  void bodyNotUtf8_data();
  void bodyNotUtf8();
  void redirectNotFollowed();
  void oversizedReply();
  void refusedOrigin();
  void serviceForTrials();

private:
  // Created once for the whole run in initTestCase; server_ points into it and stays valid only
  // while oa_ lives.
  std::unique_ptr<LocalOaService> oa_;
  OaDevServer* server_ = nullptr;
};

void TstOaClient::initTestCase() {
  oa_ = std::make_unique<LocalOaService>();
  QVERIFY(oa_->ok());
  server_ = &oa_->server();
  // The one stored user the tests sign in as; its last field shows up in signIn as the avatar's
  // v=1713.
  server_->addUser({"demo", "demo12345", "演示用户", "栖川科技", "13800000000", {}, 0, 1712.6});
}

void TstOaClient::init() {
  // Runs before each test: target goes back to the local service and canned replies and the
  // request log are emptied, since several tests repoint target or set replies.
  target = oa_->config();
  server_->clearReplies();
  server_->seen.clear();
}

// Runs after each test: the limits are global, and neverAnswers and connectionNeverOpens shorten
// them.
void TstOaClient::cleanup() { oa::limits() = oa::Limits{}; }

void TstOaClient::signIn() {
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && r->ok());
  const OaSession& s = r->value();
  QCOMPARE(s.username, u"demo"_qs);
  QCOMPARE(s.name, u"演示用户"_qs);
  QCOMPARE(s.dept, u"栖川科技"_qs);
  const int id = server_->users().first().id;
  // The avatar address is built from the server's own origin and the user's id.
  QCOMPARE(s.avatarUrl, server_->origin() + QStringLiteral("/api/avatar/%1?v=1713").arg(id));
  QVERIFY(s.cookie.startsWith(u"tsid="_qs));
  QVERIFY(s.cookie.endsWith(u"; tsapp=oa"_qs));
  QVERIFY(s.at.isValid());

  // Three requests: the sign-in without a cookie, then the two reads with it.
  QCOMPARE(server_->seen.size(), 3);
  const OaDevServer::Seen& first = server_->seen[0];
  QCOMPARE(first.method, QByteArray("POST"));
  QCOMPARE(first.target, u"/api/auth/login"_qs);
  QCOMPARE(first.body,
           QByteArray("{\"username\":\"demo\",\"password\":\"demo12345\",\"app\":\"oa\"}"));
  QCOMPARE(first.header("Accept"), QByteArray("application/json"));
  QCOMPARE(first.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
  // The sign-in goes without a cookie; the two reads that follow carry the cookie it returned.
  QVERIFY(!first.hasHeader("Cookie"));
  QCOMPARE(server_->seen[1].target, u"/api/me"_qs);
  QCOMPARE(server_->seen[2].target, u"/api/v2/home"_qs);
  for (int i = 1; i < 3; ++i) {
    QCOMPARE(server_->seen[i].method, QByteArray("GET"));
    QCOMPARE(server_->seen[i].header("Cookie"), s.cookie.toUtf8());
  }
}

void TstOaClient::wrongPassword() {
  const auto r = login(u"demo"_qs, u"wrong"_qs);
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"账号或密码不正确"_qs);
  QVERIFY(r->error().isOaException());
  QCOMPARE(server_->seen.size(), 1);
}

void TstOaClient::registration() {
  const auto pic = captcha();
  QVERIFY(pic && pic->ok());
  // The service hands out the answer for this id, so the test can pass the picture check without
  // reading the image.
  const QString id = pic->value().value("id").toString();
  QVERIFY(pic->value().value("image").toString().startsWith(u"data:image/png;base64,"_qs));
  const QString phone = QStringLiteral("13912345678");
  const auto sms = await<OaResult<QString>>([&](auto done) {
    OaClient::sendSmsCode(target, {phone, server_->captchaAnswer(id), id}, std::move(done));
  });
  QVERIFY(sms && sms->ok());
  QCOMPARE(sms->value(), u"验证码已发送至 139****5678"_qs);
  const auto tid = await<OaResult<QString>>([&](auto done) {
    OaClient::registerAccount(
        target, {phone, server_->smsCode(phone), u"        "_qs, u"新用户"_qs}, std::move(done));
  });
  QVERIFY(tid && tid->ok());
  QCOMPARE(tid->value(), server_->users().last().tid);
  QCOMPARE(server_->seenAt(u"/api/auth/register"_qs).first().header("Content-Type"),
           QByteArray("application/json; charset=utf-8"));
  const auto r = login(phone, u"        "_qs);
  QVERIFY(r && r->ok());
  QCOMPARE(r->value().name, u"新用户"_qs);
  QCOMPARE(r->value().dept, u"个人"_qs); // from the home read

  // A used picture code is refused with the service's own sentence.
  const auto again = await<OaResult<QString>>([&](auto done) {
    OaClient::sendSmsCode(target, {phone, server_->captchaAnswer(id), id}, std::move(done));
  });
  QVERIFY(again && !again->ok());
  QCOMPARE(again->error().text, u"图形验证码不正确"_qs);
}

void TstOaClient::refresh() {
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && r->ok());
  // A stored session with an outdated name: refresh must bring back the service's name while
  // keeping the stored cookie and time.
  OaSession stored = r->value();
  stored.name = QStringLiteral("旧名字");
  server_->seen.clear();
  const auto fresh = await<std::optional<OaSession>>(
      [&](auto done) { OaClient::refresh(target, stored, std::move(done)); });
  QVERIFY(fresh && *fresh);
  QCOMPARE((*fresh)->name, u"演示用户"_qs);
  QCOMPARE((*fresh)->cookie, stored.cookie);
  QCOMPARE((*fresh)->at, stored.at);
  // Refresh needs only one request, not the three of a sign-in.
  QCOMPARE(server_->seen.size(), 1);

  // An empty cookie sends nothing; a cookie the service does not know gives none.
  server_->seen.clear();
  OaSession none = stored;
  none.cookie.clear();
  const auto skipped = await<std::optional<OaSession>>(
      [&](auto done) { OaClient::refresh(target, none, std::move(done)); });
  QVERIFY(skipped && !*skipped);
  none.cookie = QStringLiteral("tsid=unknown");
  const auto unknown = await<std::optional<OaSession>>(
      [&](auto done) { OaClient::refresh(target, none, std::move(done)); });
  QVERIFY(unknown && !*unknown);
  // Two refreshes, one request: the empty cookie never reached the service, the unknown one did.
  QCOMPARE(server_->seen.size(), 1);
}

void TstOaClient::serviceDown() {
  // Nothing listens there, so every call fails to connect and reports the network sentence.
  target.origin = QStringLiteral("https://127.0.0.1:%1").arg(closedPort());
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"无法连接 Tessary OA，请检查网络"_qs);
  const auto c = captcha();
  QVERIFY(c && !c->ok());
  QCOMPARE(c->error().text, u"无法连接 Tessary OA，请检查网络"_qs);
}

void TstOaClient::neverAnswers() {
  // The whole-request limit is cut to 400 ms so the hanging replies fail quickly; cleanup restores
  // it.
  oa::limits().wholeRequestMs = 400;
  server_->setReply(u"/api/auth/login"_qs, OaDevServer::Canned::hanging());
  server_->setReply(u"/api/auth/sms-code"_qs, OaDevServer::Canned::hanging());
  // /api/me hangs too, for the refresh below, which reports a time-out as no session rather than
  // as error text.
  server_->setReply(u"/api/me"_qs, OaDevServer::Canned::hanging());
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"连接 OA 超时，请稍后重试"_qs);
  const auto sms = await<OaResult<QString>>([](auto done) {
    OaClient::sendSmsCode(target, {u"13800000001"_qs, u"1"_qs, u"x"_qs}, std::move(done));
  });
  QVERIFY(sms && !sms->ok());
  QCOMPARE(sms->error().text, u"连接 OA 超时，请稍后重试"_qs);
  OaSession s;
  s.cookie = QStringLiteral("tsid=x");
  const auto fresh = await<std::optional<OaSession>>(
      [&](auto done) { OaClient::refresh(target, s, std::move(done)); });
  QVERIFY(fresh && !*fresh);
}

void TstOaClient::connectionNeverOpens() {
  // Accepts the connection but never starts TLS: the connection time-out is a socket error.
  QTcpServer silent;
  QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
  // The connect limit override makes the silent server fail within 300 ms.
  oa::limits().connectMsOverride = 300;
  target.origin = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && !r->ok());
  // The same sentence as a service that is down, not the time-out sentence, because the connect
  // time-out counts as a socket error.
  QCOMPARE(r->error().text, u"无法连接 Tessary OA，请检查网络"_qs);
}

void TstOaClient::unknownAuthority() {
  // A second authority that target's configuration does not trust, so the stranger server's
  // certificate fails verification.
  const std::optional<TestPki> other = makeTestPki(u"Some other CA"_qs);
  QVERIFY(other);
  OaDevServer stranger(other->certPem, other->keyPem);
  QVERIFY(stranger.listenLoopback());
  stranger.addUser({"demo", "demo12345", "x", "", "", {}, 0, 0});
  target.origin = stranger.origin();
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"OA 证书校验失败"_qs);
  // The server logged no request: verification failed before any HTTP was sent.
  QVERIFY(stranger.seen.isEmpty());
  // The registration screen's calls say it the same way.
  const auto c = captcha();
  QVERIFY(c && !c->ok());
  QCOMPARE(c->error().text, u"OA 证书校验失败"_qs);
  const auto sms = await<OaResult<QString>>([](auto done) {
    OaClient::sendSmsCode(target, {u"13800000001"_qs, u"1"_qs, u"x"_qs}, std::move(done));
  });
  QVERIFY(sms && !sms->ok());
  QCOMPARE(sms->error().text, u"OA 证书校验失败"_qs);
  QVERIFY(stranger.seen.isEmpty());
}

void TstOaClient::bodyNotUtf8_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("status");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("text"); // the error, or the value of a registration or SMS code
  QTest::newRow("sign-in 200") << "/api/auth/login" << 200 << true << "";
  QTest::newRow("sign-in 401") << "/api/auth/login" << 401 << false << "账号或密码不正确";
  QTest::newRow("sign-in 500") << "/api/auth/login" << 500 << false << "登录失败（500）";
  QTest::newRow("SMS code 200") << "/api/auth/sms-code" << 200 << true << "验证码已发送";
  QTest::newRow("SMS code 500") << "/api/auth/sms-code" << 500 << false << "请求失败（500）";
  QTest::newRow("registration 200") << "/api/auth/register" << 200 << true << "";
  QTest::newRow("registration 400") << "/api/auth/register" << 400 << false << "请求失败（400）";
}

// The status decides before the body is read; a body that is not UTF-8 counts as no JSON.
void TstOaClient::bodyNotUtf8() {
  QFETCH(QString, path);
  QFETCH(int, status);
  QFETCH(bool, ok);
  QFETCH(QString, text);
  // A detail that is not valid UTF-8, so the client must fall back on the status for its text.
  server_->setReply(path, OaDevServer::Canned::reply(status, "{\"detail\":\"\xff\xfe\"}"));
  std::optional<OaResult<QString>> r;
  if (path.endsWith(u"login")) {
    const auto signedIn = login(u"demo"_qs, u"demo12345"_qs);
    QVERIFY(signedIn);
    // The sign-in is folded into an OaResult<QString> so that all three kinds of call are checked
    // by the same lines below.
    r = signedIn->ok() ? OaResult<QString>(signedIn->value().username)
                       : OaResult<QString>(signedIn->error());
    if (ok) {
      text = u"demo"_qs; // the typed name: the reads after it know no such login
    }
  } else if (path.endsWith(u"sms-code")) {
    r = await<OaResult<QString>>([](auto done) {
      OaClient::sendSmsCode(target, {u"13800000001"_qs, u"1"_qs, u"x"_qs}, std::move(done));
    });
  } else {
    r = await<OaResult<QString>>([](auto done) {
      OaClient::registerAccount(target, {u"13800000001"_qs, u"123456"_qs, u"password"_qs, u"新"_qs},
                                std::move(done));
    });
  }
  QVERIFY(r);
  QCOMPARE(r->ok(), ok);
  // On success the value is compared; for SMS 200 that is the general sentence, since the body
  // gives nothing readable, and for registration 200 it is empty.
  QCOMPARE(ok ? r->value() : r->error().text, text);
  if (!ok) {
    QVERIFY(r->error().isOaException());
  }
}

void TstOaClient::redirectNotFollowed() {
  // A 302 whose Location points elsewhere on the same server, to show the client does not follow
  // it.
  server_->setReply(u"/api/auth/login"_qs,
                    OaDevServer::Canned::reply(
                        302, {}, {{"Location", (server_->origin() + "/elsewhere").toUtf8()}}));
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"登录失败（302）"_qs);
  // Only one request was logged, so the redirect target was never fetched.
  QCOMPARE(server_->seen.size(), 1);
}

void TstOaClient::oversizedReply() {
  // The body runs ten bytes past kMaxBodyBytes; the error then comes from the 400 status, not from
  // the oversized error text.
  const QByteArray big = "{\"error\":\"" + QByteArray(oa::kMaxBodyBytes + 10, 'x') + "\"}";
  server_->setReply(u"/api/auth/sms-code"_qs, OaDevServer::Canned::reply(400, big));
  const auto r = await<OaResult<QString>>([](auto done) {
    OaClient::sendSmsCode(target, {u"13800000001"_qs, u"1"_qs, u"x"_qs}, std::move(done));
  });
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"请求失败（400）"_qs);
}

void TstOaClient::refusedOrigin() {
  // A plain http origin is refused before any connection is tried.
  target.origin = QStringLiteral("http://oa.example.com");
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && !r->ok());
  QCOMPARE(r->error().text, u"Tessary OA 地址无效：只接受 HTTPS 地址"_qs);
}

// The program for trials starts without a display, and the switches it prints sign in.
void TstOaClient::serviceForTrials() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  DevProgram service;
  // The service program is started on port 0 with its own data folder; on failure its error output
  // becomes the test's message.
  QVERIFY2(service.start(QStringLiteral(QJ_OA_DEV_SERVICE), {"--port", "0", "--dir", dir.path()}),
           service.errors().constData());
  QVERIFY(service.value("QJ_OA_ORIGIN").startsWith(u"https://127.0.0.1:"_qs));
  // The client is pointed at the origin and CA file the program printed, without using the
  // in-process service.
  target = {service.value("QJ_OA_ORIGIN"), service.value("QJ_OA_CA_FILE")};
  const auto r = login(u"demo"_qs, u"demo12345"_qs);
  QVERIFY(r && r->ok());
  QCOMPARE(r->value().name, u"演示用户"_qs);
  const auto c = captcha();
  QVERIFY(c && c->ok());
  QVERIFY(c->value().value("image").toString().startsWith(u"data:image/png;base64,"_qs));
}

QTEST_MAIN(TstOaClient)
#include "tst_oa_client.moc"
