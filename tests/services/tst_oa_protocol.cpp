// The account protocol as data: request bodies byte for byte, cookies, the reading of every
// reply, and which origins the client may talk to.

#include "services/oa_config.h"
#include "services/oa_protocol.h"

#include <QtTest>

using namespace qj;
using namespace qj::oa;

// Registering Request and Reply with Qt's meta-type system lets them serve as data columns through
// QTest::addColumn and be read back with QFETCH in the data-driven slots below.
Q_DECLARE_METATYPE(qj::oa::Request)
Q_DECLARE_METATYPE(qj::oa::Reply)

namespace {

// Every avatar address, refresh and address check is built against this origin, so expected avatar
// URLs are written as this text followed by /api/avatar/... .
const QString kOrigin = QStringLiteral("https://oa.example.com");

// Parses the text as JSON and returns its top-level object; text that is not a JSON object yields
// an empty QJsonObject, which is what obj("{}") relies on too.
QJsonObject obj(const char* text) { return QJsonDocument::fromJson(text).object(); }

// Builds a reply that reached the server: a status code, a body and the raw Set-Cookie header
// values, with every other field as a default-constructed Reply has it.
Reply status(int code, QByteArray body = {}, QList<QByteArray> cookies = {}) {
  Reply r;
  r.status = code;
  r.body = std::move(body);
  r.setCookie = std::move(cookies);
  return r;
}

// Builds a reply for a transport failure: no status is set, only the error kind and its text,
// which some kinds keep and others replace with a fixed message.
Reply failed(NetError e, QString text = {}) {
  Reply r;
  r.error = e;
  r.errorText = std::move(text);
  return r;
}

// A status reply with no body, flagged as over the size limit; the rows expect it to be read like
// a body that is no JSON, so a 200 login still succeeds while a 500 gets the generic status text.
Reply tooLarge(int code) {
  Reply r = status(code);
  r.bodyTooLarge = true;
  return r;
}

// JSON-shaped bytes whose detail string is not valid UTF-8; rows using it check that such a body
// is treated as no JSON at all, so its detail is never shown as error text.
const QByteArray kBadUtf8("{\"detail\":\"\xff\xfe\"}");

// A complete stored session with a cookie and an avatar at version 3; the refresh rows compare
// against its names and expect its cookie and time to come through unchanged.
OaSession stored() {
  OaSession s;
  s.username = QStringLiteral("chen");
  s.name = QStringLiteral("陈思源");
  s.dept = QStringLiteral("远帆科技");
  s.cookie = QStringLiteral("tsid=abc");
  s.avatarUrl = kOrigin + QStringLiteral("/api/avatar/9?v=3");
  s.at = DateTime::of(2025, 3, 1, 9, 30);
  return s;
}

} // namespace

// Each name_data slot adds columns and rows, and the slot of the same name then runs once per row,
// reading that row's values with QFETCH.
class TstOaProtocol : public QObject {
  Q_OBJECT

private slots:
  void requests_data();
  void requests();
  void requestHeaders();
  void cookies_data();
  void cookies();
  void textForms_data();
  void textForms();
  void avatarAddress_data();
  void avatarAddress();
  void loginReplies_data();
  void loginReplies();
  void loginRecord_data();
  void loginRecord();
  void postReplies_data();
  void postReplies();
  void postValues();
  void captchaReplies_data();
  void captchaReplies();
  void getJson_data();
  void getJson();
  void refresh_data();
  void refresh();
  void origins_data();
  void origins();
  void serviceAddresses_data();
  void serviceAddresses();
  void originSettings();
};

// Each row pairs a built request with its expected method, path, exact body bytes and connect
// timeout in milliseconds; the body is compared byte for byte, so key order and escaping both
// matter.
void TstOaProtocol::requests_data() {
  QTest::addColumn<Request>("request");
  QTest::addColumn<QByteArray>("method");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<int>("connectMs");

  QTest::newRow("login") << loginRequest(u"张三"_qs, u"p@ss \"w\" \\ 1"_qs) << QByteArray("POST")
                         << "/api/auth/login"
                         << QByteArray("{\"username\":\"张三\",\"password\":\"p@ss \\\"w\\\" "
                                       "\\\\ 1\",\"app\":\"oa\"}")
                         << 12000;
  // The password is not trimmed: three spaces go into the body exactly as typed.
  QTest::newRow("password of spaces, as typed")
      << loginRequest(u"a"_qs, u"   "_qs) << QByteArray("POST") << "/api/auth/login"
      << QByteArray("{\"username\":\"a\",\"password\":\"   \",\"app\":\"oa\"}") << 12000;
  // Besides the four arguments, the register body carries a fixed kind, method and avatar preset,
  // in exactly this key order.
  QTest::newRow("register")
      << registerRequest(u"13800138000"_qs, u"123456"_qs, u"pass word"_qs, u"李四"_qs)
      << QByteArray("POST") << "/api/auth/register"
      << QByteArray("{\"kind\":\"personal\",\"method\":\"phone\",\"phone\":\"13800138000\","
                    "\"code\":\"123456\",\"password\":\"pass word\",\"name\":\"李四\","
                    "\"avatar\":{\"preset\":\"female\"}}")
      << 15000;
  // The second argument is the typed captcha text and the third its id, yet the body writes
  // captcha_id before captcha; purpose is always register.
  QTest::newRow("sms code") << smsCodeRequest(u"13800138000"_qs, u"7x3k"_qs, u"cap-1"_qs)
                            << QByteArray("POST") << "/api/auth/sms-code"
                            << QByteArray("{\"phone\":\"13800138000\",\"purpose\":\"register\","
                                          "\"captcha_id\":\"cap-1\",\"captcha\":\"7x3k\"}")
                            << 15000;
  // GET requests carry an empty body and here connect within 12000 ms.
  QTest::newRow("captcha") << captchaRequest() << QByteArray("GET") << "/api/auth/captcha"
                           << QByteArray() << 12000;
  // meRequest takes its connect timeout from the caller, so these two rows hold only while
  // kLoginConnectMs is 12000 and kRefreshConnectMs is 10000.
  QTest::newRow("me after login") << meRequest(u"a=1"_qs, kLoginConnectMs) << QByteArray("GET")
                                  << "/api/me" << QByteArray() << 12000;
  QTest::newRow("me for refresh") << meRequest(u"a=1"_qs, kRefreshConnectMs) << QByteArray("GET")
                                  << "/api/me" << QByteArray() << 10000;
  QTest::newRow("home") << homeRequest(u"a=1"_qs) << QByteArray("GET") << "/api/v2/home"
                        << QByteArray() << 12000;
}

// Each field is compared on its own, so a failing row shows which part of the request differs.
void TstOaProtocol::requests() {
  QFETCH(Request, request);
  QFETCH(QByteArray, method);
  QFETCH(QString, path);
  QFETCH(QByteArray, body);
  QFETCH(int, connectMs);
  QCOMPARE(request.method, method);
  QCOMPARE(request.path, path);
  QCOMPARE(request.body, body);
  QCOMPARE(request.connectTimeoutMs, connectMs);
}

// QCOMPARE checks the header lists element by element, so order counts: Accept always comes first,
// and Content-Type appears only on a request with a JSON body.
void TstOaProtocol::requestHeaders() {
  using H = QList<QPair<QByteArray, QByteArray>>;
  QCOMPARE(
      headers(loginRequest(u"a"_qs, u"b"_qs)),
      (H{{"Accept", "application/json"}, {"Content-Type", "application/json; charset=utf-8"}}));
  QCOMPARE(headers(captchaRequest()), (H{{"Accept", "application/json"}}));
  // The reads after a login send the cookie even when the login set none.
  QCOMPARE(headers(meRequest(QString(), kLoginConnectMs)),
           (H{{"Accept", "application/json"}, {"Cookie", ""}}));
  // The cookie text is sent exactly as stored, including its "; " separators.
  QCOMPARE(headers(homeRequest(u"a=1; b=2"_qs)),
           (H{{"Accept", "application/json"}, {"Cookie", "a=1; b=2"}}));
}

// Each row lists the Set-Cookie values of a reply and the single Cookie header text expected from
// them.
void TstOaProtocol::cookies_data() {
  QTest::addColumn<QList<QByteArray>>("setCookie");
  QTest::addColumn<QString>("value");
  QTest::newRow("none") << QList<QByteArray>{} << "";
  // Everything from the first ';' on is attributes and is dropped, leaving only name=value.
  QTest::newRow("attributes dropped")
      << QList<QByteArray>{"tsid=abc; Path=/; HttpOnly; Secure"} << "tsid=abc";
  // The reply's order is kept rather than sorted, and the comma inside Expires does not split the
  // header.
  QTest::newRow("in the reply's order")
      << QList<QByteArray>{"b=2; Path=/", "a=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT"}
      << "b=2; a=1";
  // A header value holding a newline is read as two cookies, which are then joined with "; " like
  // separate headers.
  QTest::newRow("one header, two lines") << QList<QByteArray>{"x=1; Path=/\ny=2"} << "x=1; y=2";
  // Only the first '=' separates the name, so t=a=b== keeps its whole value.
  QTest::newRow("value with =") << QList<QByteArray>{"t=a=b==; Path=/"} << "t=a=b==";
}

void TstOaProtocol::cookies() {
  QFETCH(QList<QByteArray>, setCookie);
  QFETCH(QString, value);
  QCOMPARE(cookieValue(setCookie), value);
}

// firstPresent is asked for "a" and then "b"; the column holds the text form of the first one that
// is present and not null.
void TstOaProtocol::textForms_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("expected"); // "<none>": no key present
  QTest::newRow("first key") << QByteArray("{\"a\":\"x\",\"b\":\"y\"}") << "x";
  // A null value counts as absent, so the search moves on to "b".
  QTest::newRow("null skipped") << QByteArray("{\"a\":null,\"b\":\"y\"}") << "y";
  // An empty string is present, so the search stops at "a" and gives "".
  QTest::newRow("empty text counts") << QByteArray("{\"a\":\"\",\"b\":\"y\"}") << "";
  QTest::newRow("integer") << QByteArray("{\"b\":42}") << "42";
  // 9007199254740991 is 2^53 - 1, the largest integer a double holds exactly; it must print in
  // full with no exponent.
  QTest::newRow("large integer") << QByteArray("{\"a\":9007199254740991}") << "9007199254740991";
  QTest::newRow("fraction") << QByteArray("{\"a\":12.5}") << "12.5";
  QTest::newRow("negative") << QByteArray("{\"a\":-3}") << "-3";
  QTest::newRow("bool") << QByteArray("{\"a\":true}") << "true";
  // An object value comes back as compact JSON text.
  QTest::newRow("object") << QByteArray("{\"a\":{\"k\":1}}") << "{\"k\":1}";
  QTest::newRow("none") << QByteArray("{\"c\":1}") << "<none>";
}

void TstOaProtocol::textForms() {
  QFETCH(QByteArray, json);
  QFETCH(QString, expected);
  const std::optional<QString> got = firstPresent(obj(json), {"a", "b"});
  QCOMPARE(got.value_or(QStringLiteral("<none>")), expected);
}

void TstOaProtocol::avatarAddress_data() {
  QTest::addColumn<QByteArray>("user");
  QTest::addColumn<QString>("url");
  // avatar_mtime is rounded to the nearest integer for v: 12.4 gives 12 and 12.5 gives 13.
  QTest::newRow("rounded version")
      << QByteArray("{\"id\":42,\"avatar_mtime\":12.4}") << kOrigin + "/api/avatar/42?v=12";
  QTest::newRow("half rounds up") << QByteArray("{\"id\":42,\"avatar_mtime\":12.5}")
                                  << kOrigin + "/api/avatar/42?v=13";
  QTest::newRow("large time") << QByteArray("{\"id\":1,\"avatar_mtime\":1712345678901}")
                              << kOrigin + "/api/avatar/1?v=1712345678901";
  // Zero, a negative time and a time given as a string all give v=0; the string "7" is not read as
  // a number.
  QTest::newRow("zero") << QByteArray("{\"id\":42,\"avatar_mtime\":0}")
                        << kOrigin + "/api/avatar/42?v=0";
  QTest::newRow("negative") << QByteArray("{\"id\":42,\"avatar_mtime\":-5}")
                            << kOrigin + "/api/avatar/42?v=0";
  QTest::newRow("not a number") << QByteArray("{\"id\":42,\"avatar_mtime\":\"7\"}")
                                << kOrigin + "/api/avatar/42?v=0";
  // A string id is used as it is.
  QTest::newRow("no time") << QByteArray("{\"id\":\"u7\"}") << kOrigin + "/api/avatar/u7?v=0";
  // The id is percent-encoded as one path segment ('/' to %2F, space to %20, '?' to %3F, '#' to
  // %23), so it can never change the path, query or fragment.
  QTest::newRow("id is one path segment")
      << QByteArray("{\"id\":\"../a b?c#d\"}") << kOrigin + "/api/avatar/..%2Fa%20b%3Fc%23d?v=0";
  // Without an id, or with a null one, there is no address at all, whatever the time.
  QTest::newRow("no id") << QByteArray("{\"avatar_mtime\":3}") << "";
  QTest::newRow("null id") << QByteArray("{\"id\":null}") << "";
}

void TstOaProtocol::avatarAddress() {
  QFETCH(QByteArray, user);
  QFETCH(QString, url);
  QCOMPARE(avatarUrl(kOrigin, obj(user)), url);
}

// An empty error means success; oaException is the value isOaException() must report for the
// failure.
void TstOaProtocol::loginReplies_data() {
  QTest::addColumn<Reply>("reply");
  QTest::addColumn<QString>("error"); // empty: success
  QTest::addColumn<bool>("oaException");

  // Any 200 counts as a login, even with no cookie, a body that is no JSON, or a body over the
  // limit.
  QTest::newRow("200 without cookies") << status(200, "{}") << "" << true;
  QTest::newRow("200 with a body that is no JSON") << status(200, "<html>") << "" << true;
  QTest::newRow("200 too large") << tooLarge(200) << "" << true;
  // Error text is taken from detail, then error, then message, skipping nulls; the order of the
  // keys in the body does not matter.
  QTest::newRow("500 detail before error")
      << status(500, "{\"error\":\"E\",\"detail\":\"服务维护中\"}") << "服务维护中" << true;
  QTest::newRow("500 null detail")
      << status(500, "{\"detail\":null,\"error\":\"E\"}") << "E" << true;
  QTest::newRow("500 message") << status(500, "{\"message\":\"M\"}") << "M" << true;
  // A 401 always gives the fixed wrong-credentials text and ignores the body.
  QTest::newRow("401 whatever the body")
      << status(401, "{\"detail\":\"invalid\"}") << "账号或密码不正确" << true;
  // Without usable text the fixed login failure text carries the status; this covers HTML, arrays,
  // oversized bodies and redirects, since 302 is handled like any other status.
  QTest::newRow("502 html") << status(502, "<html>bad gateway</html>") << "登录失败（502）" << true;
  QTest::newRow("500 array") << status(500, "[\"x\"]") << "登录失败（500）" << true;
  QTest::newRow("500 too large") << tooLarge(500) << "登录失败（500）" << true;
  QTest::newRow("redirect is a status") << status(302) << "登录失败（302）" << true;
  // Socket, timeout and TLS failures map to fixed texts by kind, and the TLS text ignores the text
  // that came with the error.
  QTest::newRow("socket") << failed(NetError::socket) << "无法连接 Tessary OA，请检查网络" << true;
  QTest::newRow("time limit") << failed(NetError::timeout) << "连接 OA 超时，请稍后重试" << true;
  QTest::newRow("certificate") << failed(NetError::tls, "handshake") << "OA 证书校验失败" << true;
  // NetError::other keeps its own text and is the only kind here whose error is not an OA
  // exception.
  QTest::newRow("other passes through")
      << failed(NetError::other, "Connection closed") << "Connection closed" << false;
  // The status is read first; a body that is not UTF-8 counts as one that is no JSON.
  QTest::newRow("200 not UTF-8") << status(200, kBadUtf8) << "" << true;
  QTest::newRow("401 not UTF-8") << status(401, kBadUtf8) << "账号或密码不正确" << true;
  QTest::newRow("500 not UTF-8") << status(500, kBadUtf8) << "登录失败（500）" << true;
}

// A successful login reply alone fills both username and name with the typed name, leaves cookie
// and dept empty because these rows set no cookie, and stamps the time passed in.
void TstOaProtocol::loginReplies() {
  QFETCH(Reply, reply);
  QFETCH(QString, error);
  QFETCH(bool, oaException);
  const OaResult<OaSession> r = loginReply(reply, u"typed"_qs, DateTime::of(2025, 1, 2));
  if (error.isEmpty()) {
    QVERIFY(r.ok());
    QCOMPARE(r.value().username, u"typed"_qs);
    QCOMPARE(r.value().name, u"typed"_qs);
    QCOMPARE(r.value().cookie, QString());
    QCOMPARE(r.value().dept, QString());
    QCOMPARE(r.value().at, DateTime::of(2025, 1, 2));
    return;
  }
  QVERIFY(!r.ok());
  QCOMPARE(r.error().text, error);
  QCOMPARE(r.error().isOaException(), oaException);
}

// me and home are the bodies of the two reads that follow a login, with empty bytes meaning that
// read failed; expected holds username, name, dept and avatarUrl.
void TstOaProtocol::loginRecord_data() {
  QTest::addColumn<QByteArray>("me"); // empty: the read failed
  QTest::addColumn<QByteArray>("home");
  QTest::addColumn<QStringList>("expected"); // username, name, dept, avatarUrl

  // When the me read fails, the typed name stays as both username and name, and there is no
  // avatar.
  QTest::newRow("me failed") << QByteArray() << QByteArray()
                             << QStringList{"typed", "typed", "", ""};
  // Home's dept fills the department only when me gave none; in the next row me's dept wins over
  // home's.
  QTest::newRow("me failed, home fills the organisation")
      << QByteArray() << QByteArray("{\"dept\":\"栖川\"}")
      << QStringList{"typed", "typed", "栖川", ""};
  QTest::newRow("user object")
      << QByteArray("{\"user\":{\"username\":\"u1\",\"name\":\"王五\",\"dept\":\"财务部\","
                    "\"id\":7,\"avatar_mtime\":2}}")
      << QByteArray("{\"dept\":\"ignored\"}")
      << QStringList{"u1", "王五", "财务部", kOrigin + "/api/avatar/7?v=2"};
  // When the first keys are missing, account, nickname and department are read in their place.
  QTest::newRow("second keys") << QByteArray("{\"user\":{\"account\":\"acc\",\"nickname\":\"N\","
                                             "\"department\":\"D\"}}")
                               << QByteArray() << QStringList{"acc", "N", "D", ""};
  // A reply without a user object is read itself; display_name and org are used, and an id with no
  // time gives v=0.
  QTest::newRow("third keys, reply without user")
      << QByteArray("{\"display_name\":\"Disp\",\"org\":\"Org\",\"id\":\"x\"}") << QByteArray()
      << QStringList{"typed", "Disp", "Org", kOrigin + "/api/avatar/x?v=0"};
  // A user that is a string is not an object, so the top level is read; home's numeric dept 7 is
  // written as the text "7".
  QTest::newRow("user not an object: the reply itself")
      << QByteArray("{\"user\":\"u\",\"name\":\"N\"}") << QByteArray("{\"dept\":7}")
      << QStringList{"typed", "N", "7", ""};
  // The numeric username becomes "1380", and the null name is skipped in favour of the nickname.
  QTest::newRow("numbers in text form")
      << QByteArray("{\"user\":{\"username\":1380,\"name\":null,\"nickname\":\"n\"}}")
      << QByteArray() << QStringList{"1380", "n", "", ""};
}

// withMe runs first and withHome on its result; the cookie from the starting session must pass
// through both untouched.
void TstOaProtocol::loginRecord() {
  QFETCH(QByteArray, me);
  QFETCH(QByteArray, home);
  QFETCH(QStringList, expected);
  OaSession start;
  start.username = start.name = QStringLiteral("typed");
  start.cookie = QStringLiteral("tsid=1; tsapp=oa");
  start.at = DateTime::of(2025, 1, 1);
  // Empty test bytes become std::nullopt, which stands for a read that failed.
  const auto opt = [](const QByteArray& b) {
    return b.isEmpty() ? std::nullopt : std::optional<QJsonObject>(obj(b));
  };
  const OaSession s = withHome(
      withMe(start, u"typed"_qs, opt(me), kOrigin, DateTime::of(2025, 1, 1, 0, 0, 1)), opt(home));
  QCOMPARE((QStringList{s.username, s.name, s.dept, s.avatarUrl}), expected);
  QCOMPARE(s.cookie, start.cookie);
}

// These are the same columns as loginReplies, here for the register and SMS posts.
void TstOaProtocol::postReplies_data() {
  QTest::addColumn<Reply>("reply");
  QTest::addColumn<QString>("error");
  QTest::addColumn<bool>("oaException");
  QTest::newRow("200") << status(200, "{\"tid\":\"T1\"}") << "" << true;
  // A 200 whose body is no JSON still succeeds, with an empty object as its value.
  QTest::newRow("200 no JSON: empty object") << status(200, "ok") << "" << true;
  // Unlike login, a post reads error before detail, and detail before message, as the next row
  // shows.
  QTest::newRow("400 error before detail")
      << status(400, "{\"detail\":\"D\",\"error\":\"手机号已注册\"}") << "手机号已注册" << true;
  QTest::newRow("400 detail") << status(400, "{\"detail\":\"D\",\"message\":\"M\"}") << "D" << true;
  // An empty or oversized error body gives the fixed request failure text with the status.
  QTest::newRow("400 empty body") << status(400) << "请求失败（400）" << true;
  QTest::newRow("500 too large") << tooLarge(500) << "请求失败（500）" << true;
  QTest::newRow("socket") << failed(NetError::socket) << "无法连接 Tessary OA，请检查网络" << true;
  QTest::newRow("time limit") << failed(NetError::timeout) << "连接 OA 超时，请稍后重试" << true;
  QTest::newRow("certificate") << failed(NetError::tls, "SSL handshake failed") << "OA 证书校验失败"
                               << true;
  QTest::newRow("200 not UTF-8: empty object") << status(200, kBadUtf8) << "" << true;
  QTest::newRow("500 not UTF-8") << status(500, kBadUtf8) << "请求失败（500）" << true;
}

void TstOaProtocol::postReplies() {
  QFETCH(Reply, reply);
  QFETCH(QString, error);
  QFETCH(bool, oaException);
  const OaResult<QJsonObject> r = postReply(reply);
  // ok() must agree with an empty error column; the error text is checked only when the call
  // failed.
  QCOMPARE(r.ok(), error.isEmpty());
  if (!r.ok()) {
    QCOMPARE(r.error().text, error);
    QCOMPARE(r.error().isOaException(), oaException);
  }
}

// tid is returned as text even when the server sends a number, and a missing tid gives an empty
// string; smsMessage falls back to a fixed text when no message is given.
void TstOaProtocol::postValues() {
  QCOMPARE(registeredTid(obj("{\"tid\":\"T1234567\"}")), u"T1234567"_qs);
  QCOMPARE(registeredTid(obj("{\"tid\":8800123}")), u"8800123"_qs);
  QCOMPARE(registeredTid(obj("{}")), QString());
  QCOMPARE(smsMessage(obj("{\"message\":\"已发送至 138****0000\"}")), u"已发送至 138****0000"_qs);
  QCOMPARE(smsMessage(obj("{}")), u"验证码已发送"_qs);
  // A 200 whose body is not UTF-8 gives the defaults.
  const OaResult<QJsonObject> notText = postReply(status(200, kBadUtf8));
  QVERIFY(notText.ok());
  QCOMPARE(registeredTid(notText.value()), QString());
  QCOMPARE(smsMessage(notText.value()), u"验证码已发送"_qs);
}

// Any JSON object body is returned whatever the status, as the 500 row shows.
void TstOaProtocol::captchaReplies_data() {
  QTest::addColumn<Reply>("reply");
  QTest::addColumn<QString>("error");
  QTest::addColumn<bool>("oaException");
  QTest::newRow("object") << status(200, "{\"id\":\"c1\",\"image\":\"AAAA\"}") << "" << true;
  QTest::newRow("error status, object body: returned")
      << status(500, "{\"id\":\"c1\"}") << "" << true;
  // JSON that is not an object, such as an array or a bare number, gives the fixed captcha failure
  // text as an OA exception.
  QTest::newRow("array") << status(200, "[1,2]") << "验证码加载失败" << true;
  QTest::newRow("bare number") << status(200, "42") << "验证码加载失败" << true;
  // A body that is no JSON, or one that is too large, gives a different text that is not an OA
  // exception.
  QTest::newRow("no JSON passes through")
      << status(200, "<html>") << "Tessary OA 的回复不是 JSON" << false;
  QTest::newRow("too large") << tooLarge(200) << "Tessary OA 的回复不是 JSON" << false;
  QTest::newRow("socket") << failed(NetError::socket) << "无法连接 Tessary OA，请检查网络" << true;
  QTest::newRow("time limit") << failed(NetError::timeout) << "连接 OA 超时，请稍后重试" << true;
  QTest::newRow("certificate") << failed(NetError::tls, "bad cert") << "OA 证书校验失败" << true;
}

void TstOaProtocol::captchaReplies() {
  QFETCH(Reply, reply);
  QFETCH(QString, error);
  QFETCH(bool, oaException);
  const OaResult<QJsonObject> r = captchaReply(reply);
  QCOMPARE(r.ok(), error.isEmpty());
  if (r.ok()) {
    // Every successful row carries id "c1", which shows the body object itself is the value
    // returned.
    QCOMPARE(r.value().value("id").toString(), u"c1"_qs);
  } else {
    QCOMPARE(r.error().text, error);
    QCOMPARE(r.error().isOaException(), oaException);
  }
}

// "some" says whether getJsonReply yields an object; of these rows only the 200 with an object
// body does.
void TstOaProtocol::getJson_data() {
  QTest::addColumn<Reply>("reply");
  QTest::addColumn<bool>("some");
  QTest::newRow("200 object") << status(200, "{\"a\":1}") << true;
  QTest::newRow("401") << status(401, "{\"a\":1}") << false;
  QTest::newRow("302") << status(302, "{\"a\":1}") << false;
  QTest::newRow("array") << status(200, "[]") << false;
  QTest::newRow("not UTF-8") << status(200, kBadUtf8) << false;
  QTest::newRow("too large") << tooLarge(200) << false;
  QTest::newRow("socket") << failed(NetError::socket) << false;
  QTest::newRow("certificate") << failed(NetError::tls, "x") << false;
}

void TstOaProtocol::getJson() {
  QFETCH(Reply, reply);
  QFETCH(bool, some);
  // Failures carry no error text here, only an empty optional.
  QCOMPARE(getJsonReply(reply).has_value(), some);
}

// An empty me means the read failed, and an empty expected list means refreshed must give no
// session.
void TstOaProtocol::refresh_data() {
  QTest::addColumn<QByteArray>("me");        // empty: the read failed
  QTest::addColumn<QStringList>("expected"); // empty: none; else username, name, dept, avatar

  // A failed read yields no session at all, not the stored one unchanged.
  QTest::newRow("read failed") << QByteArray() << QStringList{};
  // Name fields missing from the reply keep their stored values, while the avatar is always
  // rebuilt from this reply's id and time: 4 replaces the stored 3.
  QTest::newRow("names kept when missing")
      << QByteArray("{\"user\":{\"id\":9,\"avatar_mtime\":4}}")
      << QStringList{"chen", "陈思源", "远帆科技", kOrigin + "/api/avatar/9?v=4"};
  // Without an id the stored avatar address is cleared.
  QTest::newRow("no id empties the picture")
      << QByteArray("{\"user\":{\"username\":\"c2\",\"nickname\":\"小陈\",\"department\":\"D2\"}}")
      << QStringList{"c2", "小陈", "D2", ""};
  // account, display_name and org, which login reads, are not read here, but the top-level id
  // still rebuilds the avatar with v=0.
  QTest::newRow("login-only keys are not read")
      << QByteArray("{\"account\":\"a\",\"display_name\":\"d\",\"org\":\"o\",\"id\":9}")
      << QStringList{"chen", "陈思源", "远帆科技", kOrigin + "/api/avatar/9?v=0"};
}

void TstOaProtocol::refresh() {
  QFETCH(QByteArray, me);
  QFETCH(QStringList, expected);
  const OaSession s = stored();
  const std::optional<OaSession> r =
      refreshed(s, me.isEmpty() ? std::nullopt : std::optional<QJsonObject>(obj(me)), kOrigin);
  QCOMPARE(r.has_value(), !expected.isEmpty());
  if (r) {
    QCOMPARE((QStringList{r->username, r->name, r->dept, r->avatarUrl}), expected);
    QCOMPARE(r->cookie, s.cookie);
    QCOMPARE(r->at, s.at);
  }
  OaSession noCookie = s;
  noCookie.cookie.clear();
  // A session with no cookie cannot be refreshed, even when the reply is readable.
  QVERIFY(!refreshed(noCookie, obj("{\"name\":\"x\"}"), kOrigin));
}

// Each row gives the typed text, the origin it becomes (empty when refused) and whether that
// origin is loopback.
void TstOaProtocol::origins_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("origin"); // empty: refused
  QTest::addColumn<bool>("loopback");
  QTest::newRow("https") << "https://oa.example.com"
                         << "https://oa.example.com" << false;
  // A trailing slash is dropped and an explicit port is kept.
  QTest::newRow("trailing slash") << "https://oa.example.com/"
                                  << "https://oa.example.com" << false;
  QTest::newRow("port") << "https://oa.example.com:8443"
                        << "https://oa.example.com:8443" << false;
  QTest::newRow("http refused") << "http://oa.example.com"
                                << "" << false;
  QTest::newRow("http on loopback") << "http://127.0.0.1:8080"
                                    << "http://127.0.0.1:8080" << true;
  QTest::newRow("https on loopback") << "https://127.0.0.1:9"
                                     << "https://127.0.0.1:9" << true;
  QTest::newRow("localhost") << "http://localhost:1"
                             << "http://localhost:1" << true;
  QTest::newRow("ipv6 loopback") << "http://[::1]:8"
                                 << "http://[::1]:8" << true;
  QTest::newRow("other scheme") << "ftp://oa.example.com"
                                << "" << false;
  // Only scheme, host and port may be given: a path, a query, user info or a missing host is
  // refused.
  QTest::newRow("path") << "https://oa.example.com/api"
                        << "" << false;
  QTest::newRow("query") << "https://oa.example.com?x=1"
                         << "" << false;
  QTest::newRow("user info") << "https://me@oa.example.com"
                             << "" << false;
  QTest::newRow("no host") << "https://"
                           << "" << false;
  QTest::newRow("empty") << ""
                         << "" << false;
}

void TstOaProtocol::origins() {
  QFETCH(QString, text);
  QFETCH(QString, origin);
  QFETCH(bool, loopback);
  const std::optional<OaOrigin> o = parseOaOrigin(text);
  QCOMPARE(o ? o->text : QString(), origin);
  if (o) {
    // loopback is checked only for origins that were accepted.
    QCOMPARE(o->loopback, loopback);
  }
}

// Each row asks whether a URL belongs to kOrigin, which needs the same scheme, host and port.
void TstOaProtocol::serviceAddresses_data() {
  QTest::addColumn<QString>("url");
  QTest::addColumn<bool>("on");
  QTest::newRow("avatar") << kOrigin + "/api/avatar/1?v=0" << true;
  // Writing the default https port 443 still matches an origin given without a port.
  QTest::newRow("default port written") << "https://oa.example.com:443/a" << true;
  QTest::newRow("other host") << "https://evil.example.com/api/avatar/1" << false;
  // The host is compared whole, so one that merely begins with the origin's host does not match.
  QTest::newRow("look-alike host") << "https://oa.example.com.evil.net/x" << false;
  QTest::newRow("http") << "http://oa.example.com/api/avatar/1" << false;
  QTest::newRow("other port") << "https://oa.example.com:444/x" << false;
  // User info is refused even on the right host.
  QTest::newRow("user info") << "https://x@oa.example.com/x" << false;
  QTest::newRow("file") << "file:///etc/passwd" << false;
}

void TstOaProtocol::serviceAddresses() {
  QFETCH(QString, url);
  QFETCH(bool, on);
  // The URL is checked against kOrigin with an empty second field.
  QCOMPARE(isOaAddress({kOrigin, QString()}, url), on);
}

// The CA file is kept only for a loopback origin; for a public origin it is dropped.
void TstOaProtocol::originSettings() {
  const QString ca = QStringLiteral("/tmp/dev-ca.pem");
  QCOMPARE(oaOrigin({u"https://127.0.0.1:8443"_qs, ca})->caFile, ca);
  QCOMPARE(oaOrigin({kOrigin, ca})->caFile, QString());
  // Nothing set: the deployment's own https address, which trusts no extra authority.
  const std::optional<OaOrigin> deployed = oaOrigin({QString(), ca});
  QVERIFY(deployed.has_value());
  QVERIFY(deployed->text.startsWith(u"https://"_qs));
  QCOMPARE(deployed->caFile, QString());
  // A non-loopback http setting gives no origin at all, rather than falling back to the deployed
  // one.
  QVERIFY(!oaOrigin({u"http://oa.example.com"_qs, QString()}).has_value());
}

// Qt generates main with a QCoreApplication and no GUI; the moc include supplies the meta-object
// code for the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(TstOaProtocol)
#include "tst_oa_protocol.moc"
