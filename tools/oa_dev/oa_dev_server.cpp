/*
 * Serves a small account API over TLS on the loopback address, one request per connection.
 * incomingConnection wraps each socket in TLS, readFrom buffers until a whole request has arrived
 * and records it in seen, answer picks a canned reply or a built-in handler, and write sends it
 * and closes. Handlers share in-memory state: users_, login tokens, picture codes and SMS codes.
 * Registering by phone takes captcha, then sms-code, then register, in that order.
 */
#include "tools/oa_dev/oa_dev_server.h"

#include "tools/oa_dev/captcha_picture.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslSocket>

#include <memory>

namespace qj::dev {

namespace {

// A head still without its blank line past 64 KiB, or a declared body over 1 MiB, makes readFrom
// abort the connection.
constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qsizetype kMaxBody = 1024 * 1024;

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QByteArray reason(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 302:
    return "Found";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 404:
    return "Not Found";
  case 500:
    return "Internal Server Error";
  case 502:
    return "Bad Gateway";
  default:
    return "Status";
  }
}

QString randomDigits(int n) {
  QString s;
  for (int i = 0; i < n; ++i) {
    s += QChar(u'0' + QRandomGenerator::global()->bounded(10));
  }
  return s;
}

// fillRange writes 18 / 4 = 4 words, covering bytes 0 to 15, and the loop fills bytes 16 and 17.
// Base64url of 18 bytes is exactly 24 characters with no padding, fit for a cookie value as is.
QString randomToken() {
  QByteArray b(18, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), 18 / 4);
  for (int i = 16; i < 18; ++i) {
    b[i] = char(QRandomGenerator::system()->bounded(256));
  }
  return QString::fromLatin1(
      b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString pathOf(const QString& target) { return target.section(QLatin1Char('?'), 0, 0); }

} // namespace

// Returns the first header whose name matches case-insensitively; hasHeader tells an empty value
// from a missing header.
QByteArray OaDevServer::Seen::header(const QByteArray& name) const {
  for (const auto& [n, v] : headers) {
    if (n.compare(name, Qt::CaseInsensitive) == 0) {
      return v;
    }
  }
  return {};
}

bool OaDevServer::Seen::hasHeader(const QByteArray& name) const {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

OaDevServer::OaDevServer(const QByteArray& certPem, const QByteArray& keyPem, QObject* parent)
    : QTcpServer(parent), cert_(certPem, QSsl::Pem), key_(keyPem, QSsl::Ec, QSsl::Pem) {}

// Port 0 lets the system pick a free port; origin() reports the one chosen.
bool OaDevServer::listenLoopback(quint16 port) { return listen(QHostAddress::LocalHost, port); }

QString OaDevServer::origin() const {
  return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

// Ids count up from 1001. A missing tid comes from the id: 1001 * 7919 = 7926919, modulo 10000000
// and padded to 7 digits, gives "T7926919". Id 0 is always replaced, so signedIn can read 0 as no
// user.
void OaDevServer::addUser(User u) {
  if (u.id == 0) {
    u.id = nextId_++;
  }
  if (u.tid.isEmpty()) {
    u.tid = QStringLiteral("T") + QString::number(u.id * 7919 % 10000000).rightJustified(7, u'0');
  }
  users_.append(u);
}

void OaDevServer::setReply(const QString& path, Canned c) { canned_.insert(path, std::move(c)); }

// Matches on the path alone, so requests with different queries all count.
QList<OaDevServer::Seen> OaDevServer::seenAt(const QString& path) const {
  QList<Seen> out;
  for (const Seen& s : seen) {
    if (pathOf(s.target) == path) {
      out.append(s);
    }
  }
  return out;
}

// Each socket is owned by the server, deletes itself on disconnect and is aborted on any socket or
// TLS error. readyRead only carries decrypted bytes, so readFrom sees plain HTTP.
void OaDevServer::incomingConnection(qintptr fd) {
  auto* s = new QSslSocket(this);
  if (!s->setSocketDescriptor(fd)) {
    delete s;
    return;
  }
  s->setLocalCertificate(cert_);
  s->setPrivateKey(key_);
  s->setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
  connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
  connect(s, &QSslSocket::errorOccurred, s, [s] { s->abort(); });
  connect(s, &QSslSocket::readyRead, this, [this, s] { readFrom(s); });
  s->startServerEncryption();
}

// The partial request lives in a socket property between readyRead calls. Once it is complete,
// readyRead is disconnected, so each connection carries one request; a hanging canned reply leaves
// the socket open and unanswered.
void OaDevServer::readFrom(QSslSocket* s) {
  QByteArray buf = s->property("qjBuffer").toByteArray() + s->readAll();
  s->setProperty("qjBuffer", buf);
  const qsizetype headEnd = buf.indexOf("\r\n\r\n");
  if (headEnd < 0) {
    if (buf.size() > kMaxHead) {
      s->abort();
    }
    return;
  }
  const QList<QByteArray> lines = buf.left(headEnd).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  if (first.size() < 3) {
    s->abort();
    return;
  }
  Seen rq;
  rq.method = first[0];
  rq.target = QString::fromUtf8(first[1]);
  qsizetype length = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
      continue;
    }
    const QByteArray name = line.left(colon).trimmed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    rq.headers.append({name, value});
    if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
      length = value.toLongLong();
    }
  }
  if (length < 0 || length > kMaxBody) {
    s->abort();
    return;
  }
  // E.g. a head ending at offset 100 with Content-Length 20 needs 100 + 4 + 20 = 124 bytes
  // buffered. Without Content-Length the body is empty.
  if (buf.size() < headEnd + 4 + length) {
    return; // the body is still coming
  }
  rq.body = buf.mid(headEnd + 4, length);
  s->setProperty("qjBuffer", QByteArray());
  disconnect(s, &QSslSocket::readyRead, this, nullptr);
  // The request is recorded and signalled before it is answered, hung requests included.
  seen.append(rq);
  emit requestSeen(pathOf(rq.target));
  if (const std::optional<Answer> a = answer(rq)) {
    write(s, *a);
  }
}

std::optional<OaDevServer::Answer> OaDevServer::answer(const Seen& rq) {
  const QString path = pathOf(rq.target);
  // Canned replies win over the built-in handlers whatever the method; they keep the default JSON
  // content type.
  if (const auto it = canned_.constFind(path); it != canned_.constEnd()) {
    if (it->hang) {
      return std::nullopt;
    }
    Answer a;
    a.status = it->status;
    a.body = it->body;
    a.setCookie = it->setCookie;
    a.headers = it->headers;
    return a;
  }
  // A body that is not a JSON object reads as an empty object, so the handlers' field checks fail.
  const QJsonObject body = QJsonDocument::fromJson(rq.body).object();
  const bool post = rq.method == "POST";
  if (post && path == QLatin1String("/api/auth/login")) {
    return login(body);
  }
  if (post && path == QLatin1String("/api/auth/sms-code")) {
    return smsCode(body);
  }
  if (post && path == QLatin1String("/api/auth/register")) {
    return registerUser(body);
  }
  if (!post && path == QLatin1String("/api/me")) {
    return me(rq);
  }
  if (!post && path == QLatin1String("/api/v2/home")) {
    return home(rq);
  }
  if (!post && path == QLatin1String("/api/auth/captcha")) {
    return captcha();
  }
  // "/api/avatar/" has 12 characters; the percent-decoded rest is matched against each user id as
  // decimal text.
  if (!post && path.startsWith(QLatin1String("/api/avatar/"))) {
    return avatar(QUrl::fromPercentEncoding(path.mid(12).toUtf8()));
  }
  return answerOf(404, json({{"detail", "not found"}}));
}

OaDevServer::Answer OaDevServer::answerOf(int status, QByteArray body) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

// Username, phone or tid all sign in; the first user matching together with the password wins. A
// fresh token maps to the user id and goes out in the tsid cookie.
OaDevServer::Answer OaDevServer::login(const QJsonObject& body) {
  const QString account = body.value("username").toString();
  const QString password = body.value("password").toString();
  if (account.isEmpty() || password.isEmpty() || body.value("app").toString() != "oa") {
    return answerOf(400, json({{"detail", "请求不完整"}}));
  }
  for (const User& u : users_) {
    if ((u.username == account || u.phone == account || u.tid == account) &&
        u.password == password) {
      const QString token = randomToken();
      sessions_.insert(token, u.id);
      Answer a = answerOf(200, json({{"ok", true}}));
      a.setCookie = {("tsid=" + token + "; Path=/; HttpOnly; Secure; SameSite=Lax").toUtf8(),
                     QByteArrayLiteral("tsapp=oa; Path=/")};
      return a;
    }
  }
  return answerOf(401, json({{"detail", "invalid credentials"}}));
}

// An unknown token gives id 0, which no user has. The returned pointer is into users_ and only
// holds until users_ changes.
const OaDevServer::User* OaDevServer::signedIn(const Seen& rq) const {
  for (const QByteArray& part : rq.header("Cookie").split(';')) {
    const QByteArray kv = part.trimmed();
    if (kv.startsWith("tsid=")) {
      const int id = sessions_.value(QString::fromUtf8(kv.mid(5)), 0);
      for (const User& u : users_) {
        if (u.id == id) {
          return &u;
        }
      }
    }
  }
  return nullptr;
}

OaDevServer::Answer OaDevServer::me(const Seen& rq) {
  const User* u = signedIn(rq);
  if (!u) {
    return answerOf(401, json({{"detail", "未登录"}}));
  }
  QJsonObject user{{"id", u->id},
                   {"username", u->username},
                   {"name", u->name},
                   {"tid", u->tid},
                   {"avatar_mtime", u->avatarMtime}};
  if (!u->dept.isEmpty()) {
    user.insert("dept", u->dept);
  }
  return answerOf(200, json({{"user", user}}));
}

OaDevServer::Answer OaDevServer::home(const Seen& rq) {
  const User* u = signedIn(rq);
  if (!u) {
    return answerOf(401, json({{"detail", "未登录"}}));
  }
  return answerOf(200, json({{"dept", u->dept.isEmpty() ? QStringLiteral("个人") : u->dept}}));
}

// Each call stores a new id with its answer; lastCaptcha_ lets tests fetch the newest one without
// parsing the reply.
OaDevServer::Answer OaDevServer::captcha() {
  const QString id = randomToken();
  const QString code = randomDigits(4);
  captchas_.insert(id, code);
  lastCaptcha_ = id;
  const QByteArray image = "data:image/png;base64," + captchaPng(code).toBase64();
  return answerOf(200, json({{"id", id}, {"image", QString::fromLatin1(image)}}));
}

OaDevServer::Answer OaDevServer::smsCode(const QJsonObject& body) {
  static const QRegularExpression phoneRule(QStringLiteral("^1[3-9]\\d{9}$"));
  const QString phone = body.value("phone").toString();
  // A picture code serves one request, answered right or not.
  const QString expected = captchas_.take(body.value("captcha_id").toString());
  if (!phoneRule.match(phone).hasMatch()) {
    return answerOf(400, json({{"error", "手机号格式不正确"}}));
  }
  // An unknown or already used id gives an empty expected value, which always fails.
  if (expected.isEmpty() ||
      expected.compare(body.value("captcha").toString().trimmed(), Qt::CaseInsensitive) != 0) {
    return answerOf(400, json({{"error", "图形验证码不正确"}}));
  }
  for (const User& u : users_) {
    if (u.phone == phone) {
      return answerOf(400, json({{"error", "该手机号已注册"}}));
    }
  }
  // A new code replaces any earlier one for the phone and is only announced through smsCodeSent.
  // "13800000000" is shown as "138****0000".
  const QString code = randomDigits(6);
  sms_.insert(phone, code);
  emit smsCodeSent(phone, code);
  return answerOf(200,
                  json({{"message", "验证码已发送至 " + phone.left(3) + "****" + phone.right(4)}}));
}

// Checks, in order, kind and method, the last SMS code for the phone, a password of at least 8
// characters and a non-blank name. The code is spent only on success, so a failed try can reuse
// it. users_.last() is the new user because addUser appends.
OaDevServer::Answer OaDevServer::registerUser(const QJsonObject& body) {
  const QString phone = body.value("phone").toString();
  const QString code = body.value("code").toString();
  if (body.value("kind").toString() != "personal" || body.value("method").toString() != "phone") {
    return answerOf(400, json({{"error", "不支持的注册方式"}}));
  }
  if (code.isEmpty() || sms_.value(phone) != code) {
    return answerOf(400, json({{"error", "短信验证码不正确"}}));
  }
  if (body.value("password").toString().size() < 8) {
    return answerOf(400, json({{"error", "密码至少 8 位"}}));
  }
  if (body.value("name").toString().trimmed().isEmpty()) {
    return answerOf(400, json({{"error", "请填写姓名"}}));
  }
  sms_.remove(phone);
  User u;
  u.username = phone;
  u.phone = phone;
  u.password = body.value("password").toString();
  u.name = body.value("name").toString();
  addUser(u);
  return answerOf(200, json({{"tid", users_.last().tid}, {"id", users_.last().id}}));
}

// The hue follows the id: 1001 * 47 = 47047, modulo 360 gives 247, so each user keeps one colour.
OaDevServer::Answer OaDevServer::avatar(const QString& id) {
  for (const User& u : users_) {
    if (QString::number(u.id) == id) {
      QImage img(128, 128, QImage::Format_ARGB32_Premultiplied);
      img.fill(Qt::transparent);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromHsv(u.id * 47 % 360, 120, 220));
      p.drawEllipse(0, 0, 128, 128);
      p.end();
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      img.save(&buf, "PNG");
      Answer a = answerOf(200, png);
      a.contentType = QByteArrayLiteral("image/png");
      return a;
    }
  }
  return answerOf(404, json({{"detail", "not found"}}));
}

// Every answer closes the connection; disconnectFromHost lets the buffered bytes go out first.
// Cookie lines come before any extra headers.
void OaDevServer::write(QSslSocket* s, const Answer& a) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
  out += "Content-Type: " + a.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
  out += "Connection: close\r\n";
  for (const QByteArray& c : a.setCookie) {
    out += "Set-Cookie: " + c + "\r\n";
  }
  for (const auto& [name, value] : a.headers) {
    out += name + ": " + value + "\r\n";
  }
  out += "\r\n" + a.body;
  s->write(out);
  s->disconnectFromHost();
}

} // namespace qj::dev
