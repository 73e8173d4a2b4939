#pragma once
// The checks and texts of the registration form: the phone rule, what a registration or an SMS
// request sends, the code button's label and the picture code's image.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qj {

inline constexpr int kSmsCountdownSeconds = 60;

// "^1[3-9]\d{9}$" over the trimmed text.
bool isPhoneNumber(const QString& text);

struct RegisterInput {
  QString name;     // trimmed
  QString phone;    // trimmed
  QString code;     // trimmed
  QString password; // as typed
  std::optional<QString> error;
};
RegisterInput registerInput(const QString& name, const QString& phone, const QString& code,
                            const QString& password);

struct SmsInput {
  QString phone;   // trimmed
  QString captcha; // trimmed
  std::optional<QString> error;
};
SmsInput smsInput(const QString& phone, const QString& captcha);

// "60s" ... "1s" while counting down, "发送中" while sending, else "获取验证码".
QString smsButtonLabel(int countdown, bool sending);

// The picture of a picture code's `image` text: the part after the last "," (a data-URL
// prefix ends in one), standard Base64. None when it does not decode.
std::optional<QByteArray> captchaImage(const QString& image);
inline const QString kCaptchaUndecodable = QStringLiteral("图形验证码图片无法解码");

QString registeredToast(const QString& tid);

} // namespace qj
