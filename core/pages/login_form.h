#pragma once
// What the sign-in form sends, or why it sends nothing.

#include "core/books/session.h"

#include <QString>

#include <optional>

namespace qj {

struct LoginInput {
  QString account;  // trimmed
  QString password; // as typed
  std::optional<QString> error;
};

LoginInput loginInput(const QString& accountText, const QString& passwordText);
// The greeting after a sign-in.
QString welcomeToast(const OaSession& s);

} // namespace qj
