#pragma once
// How a call to the account service ends when it fails, and the result type of every call.

#include <QString>

#include <optional>
#include <utility>

namespace qj {

// The one error the client raises itself (OaException) carries a ready sentence for the user;
// any other error passes through with its own text. Screens show `text` either way.
struct OaError {
  enum class Kind { oaException, passedThrough };
  Kind kind = Kind::oaException;
  QString text;

  static OaError oa(QString message) { return {Kind::oaException, std::move(message)}; }
  static OaError other(QString text) { return {Kind::passedThrough, std::move(text)}; }
  bool isOaException() const { return kind == Kind::oaException; }
  friend bool operator==(const OaError&, const OaError&) = default;
};

template <class T> class [[nodiscard]] OaResult {
public:
  OaResult(T value) : value_(std::move(value)) {}
  OaResult(OaError error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const OaError& error() const { return error_; }

private:
  std::optional<T> value_;
  OaError error_;
};

// The sentences of the client.
namespace oamsg {
inline const QString unreachable = QStringLiteral("无法连接 Tessary OA，请检查网络");
inline const QString timedOut = QStringLiteral("连接 OA 超时，请稍后重试");
inline const QString badCertificate = QStringLiteral("OA 证书校验失败");
inline const QString wrongPassword = QStringLiteral("账号或密码不正确");
inline const QString captchaFailed = QStringLiteral("验证码加载失败");
inline const QString smsSent = QStringLiteral("验证码已发送");
inline const QString badOrigin = QStringLiteral("Tessary OA 地址无效：只接受 HTTPS 地址");
// Errors of reading a reply, passed through with these texts.
inline const QString notUtf8 = QStringLiteral("Tessary OA 的回复不是有效的 UTF-8 文本");
inline const QString notJson = QStringLiteral("Tessary OA 的回复不是 JSON");
inline QString loginFailed(int status) { return QStringLiteral("登录失败（%1）").arg(status); }
inline QString requestFailed(int status) { return QStringLiteral("请求失败（%1）").arg(status); }
} // namespace oamsg

} // namespace qj
