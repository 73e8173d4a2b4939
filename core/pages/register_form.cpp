/*
 * Checks the registration and SMS-request forms and makes their button and toast texts.
 * registerInput and smsInput trim the fields, then set error to the first failing check in a fixed
 * order, or leave it empty when every check passes. captchaImage decodes the picture code from its
 * Base64 text.
 */
#include "core/pages/register_form.h"

#include <QRegularExpression>

namespace qj {

bool isPhoneNumber(const QString& text) {
  // Without Unicode properties \d is 0-9 only.
  static const QRegularExpression rule(QStringLiteral("^1[3-9]\\d{9}$"));
  return rule.match(text.trimmed()).hasMatch();
}

RegisterInput registerInput(const QString& name, const QString& phone, const QString& code,
                            const QString& password) {
  // The password is not trimmed, so its spaces count toward the eight.
  RegisterInput in{name.trimmed(), phone.trimmed(), code.trimmed(), password, std::nullopt};
  if (in.name.isEmpty()) {
    in.error = QStringLiteral("请填写姓名 / 昵称");
  } else if (!isPhoneNumber(in.phone)) {
    in.error = QStringLiteral("请输入正确的 11 位手机号");
  } else if (in.code.size() != 6) {
    in.error = QStringLiteral("请填写 6 位短信验证码");
  } else if (in.password.size() < 8) {
    in.error = QStringLiteral("密码至少 8 位");
  }
  return in;
}

SmsInput smsInput(const QString& phone, const QString& captcha) {
  SmsInput in{phone.trimmed(), captcha.trimmed(), std::nullopt};
  if (!isPhoneNumber(in.phone)) {
    in.error = QStringLiteral("请输入正确的 11 位手机号");
  } else if (in.captcha.isEmpty()) {
    in.error = QStringLiteral("请先填写图形验证码");
  }
  return in;
}

QString smsButtonLabel(int countdown, bool sending) {
  // A running countdown takes precedence over the sending state.
  if (countdown > 0) {
    return QString::number(countdown) + QLatin1Char('s');
  }
  return sending ? QStringLiteral("发送中") : QStringLiteral("获取验证码");
}

std::optional<QByteArray> captchaImage(const QString& image) {
  const qsizetype comma = image.lastIndexOf(QLatin1Char(','));
  const QString text = comma >= 0 ? image.mid(comma + 1) : image;
  // Anything above ASCII is rejected here, so toLatin1 never turns such characters into other
  // bytes that might still decode.
  for (const QChar c : text) {
    if (c.unicode() > 0x7f) {
      return std::nullopt;
    }
  }
  const auto decoded = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    return std::nullopt;
  }
  return decoded.decoded;
}

QString registeredToast(const QString& tid) {
  return tid.isEmpty() ? QStringLiteral("注册成功，欢迎加入")
                       : QStringLiteral("注册成功，你的 TID 是 ") + tid;
}

} // namespace qj
