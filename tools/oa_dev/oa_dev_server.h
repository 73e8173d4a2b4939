#pragma once
// A small Tessary account service on the loopback address, over HTTPS: sign-in, the account
// reads, picture codes, SMS codes (kept here, never sent), registration by phone and avatar
// pictures. Accounts live in memory. Tests may replace the answer of any path, or let it hang,
// and read back every request that arrived.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <optional>

class QSslSocket;

namespace qj::dev {

class OaDevServer : public QTcpServer {
  Q_OBJECT
public:
  struct User {
    QString username;
    QString password;
    QString name;
    QString dept;
    QString phone;
    QString tid;
    int id = 0;
    double avatarMtime = 0;
  };

  // An answer that replaces the service's own for one path.
  struct Canned {
    int status = 200;
    QByteArray body;
    QList<QByteArray> setCookie; // one Set-Cookie line each
    QList<QPair<QByteArray, QByteArray>> headers;
    bool hang = false; // read the request and never answer

    static Canned hanging() {
      Canned c;
      c.hang = true;
      return c;
    }
    static Canned reply(int status, QByteArray body = {},
                        QList<QPair<QByteArray, QByteArray>> headers = {}) {
      Canned c;
      c.status = status;
      c.body = std::move(body);
      c.headers = std::move(headers);
      return c;
    }
  };

  struct Seen {
    QByteArray method;
    QString target; // path and query
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const; // empty when absent
    bool hasHeader(const QByteArray& name) const;
  };

  // The account for trials: "demo" / "demo12345", "演示用户" of "栖川科技".
  static User demoUser() {
    return {"demo", "demo12345", "演示用户", "栖川科技", "13800000000", {}, 0, 1};
  }

  OaDevServer(const QByteArray& certPem, const QByteArray& keyPem, QObject* parent = nullptr);

  bool listenLoopback(quint16 port = 0);
  QString origin() const; // https://127.0.0.1:<port>

  void addUser(User u); // id and tid are assigned when 0 / empty
  QList<User> users() const { return users_; }
  void setReply(const QString& path, Canned c);
  void clearReplies() { canned_.clear(); }

  QList<Seen> seen; // every request, in order of arrival
  QList<Seen> seenAt(const QString& path) const;
  QString captchaAnswer(const QString& id) const { return captchas_.value(id); }
  QString lastCaptchaId() const { return lastCaptcha_; }
  QString smsCode(const QString& phone) const { return sms_.value(phone); }

signals:
  void requestSeen(const QString& path);
  void smsCodeSent(const QString& phone, const QString& code);

protected:
  void incomingConnection(qintptr fd) override;

private:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json; charset=utf-8");
    QList<QByteArray> setCookie;
    QList<QPair<QByteArray, QByteArray>> headers;
  };

  static Answer answerOf(int status, QByteArray body);
  void readFrom(QSslSocket* s);
  std::optional<Answer> answer(const Seen& rq);
  Answer login(const QJsonObject& body);
  Answer me(const Seen& rq);
  Answer home(const Seen& rq);
  Answer captcha();
  Answer smsCode(const QJsonObject& body);
  Answer registerUser(const QJsonObject& body);
  Answer avatar(const QString& id);
  const User* signedIn(const Seen& rq) const;
  static void write(QSslSocket* s, const Answer& a);

  QSslCertificate cert_;
  QSslKey key_;
  QList<User> users_;
  QHash<QString, Canned> canned_;
  QHash<QString, int> sessions_;     // token -> user id
  QHash<QString, QString> captchas_; // id -> answer
  QHash<QString, QString> sms_;      // phone -> code
  QString lastCaptcha_;
  int nextId_ = 1001;
};

} // namespace qj::dev
