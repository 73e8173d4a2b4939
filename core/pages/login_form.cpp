/*
 * Reads the sign-in fields into a LoginInput, trimming only the account, and words the greeting
 * after signing in.
 */
#include "core/pages/login_form.h"

namespace qj {

LoginInput loginInput(const QString& accountText, const QString& passwordText) {
  LoginInput in{accountText.trimmed(), passwordText, std::nullopt};
  if (in.account.isEmpty() || in.password.isEmpty()) {
    in.error = QStringLiteral("请输入账号和密码");
  }
  return in;
}

QString welcomeToast(const OaSession& s) { return QStringLiteral("欢迎回来，") + s.name; }

} // namespace qj
