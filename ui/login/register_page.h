#pragma once
// Registration of a personal Tessary account by phone: display name, phone, the answer to a
// picture code, the SMS code the service sends, and a password; then a sign-in with it. Pushed
// over the login screen, which it leaves with its back button or after it signed in.

#include "services/oa_config.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace qj {

class AppField;
class AppStore;
class Btn;
class CaptchaBox;
class ErrorLine;
class SubmitButton;

class RegisterPage : public QWidget {
  Q_OBJECT
public:
  // `account` says where the account service is; `pop` takes this page off the screen (the
  // login screen's stack).
  RegisterPage(AppStore& store, OaConfig account, std::function<void()> pop,
               QWidget* parent = nullptr);

  // Actions, bound to "register.<name>".
  void submit();
  void sendCode();
  void refreshCaptcha();
  void back();

  bool busy() const { return busy_; }
  bool sending() const { return sending_; }
  int countdown() const { return countdown_; }
  std::optional<QString> error() const { return error_; }
  QString captchaId() const { return captchaId_; }
  std::optional<QByteArray> picture() const { return picture_; }

private:
  // `keepError`: the count of errors set at which the error line shows an error that a failure
  // of this fetch does not replace.
  void fetchCaptcha(std::optional<quint64> keepError);
  void startCountdown();
  void setError(std::optional<QString> e);
  void setBusy(bool on);
  void showSmsButton();
  void signInAfterRegistration(const QString& phone, const QString& password, const QString& tid);

  AppStore& store_;
  OaConfig account_;
  std::function<void()> pop_;
  AppField* name_;
  AppField* phone_;
  AppField* captcha_;
  AppField* smsCode_;
  AppField* password_;
  CaptchaBox* captchaBox_;
  Btn* smsButton_;
  ErrorLine* errorLine_;
  SubmitButton* submit_;
  QTimer countdownTimer_;

  QString captchaId_;
  std::optional<QByteArray> picture_;
  bool busy_ = false;
  bool sending_ = false;
  int countdown_ = 0;
  std::optional<QString> error_;
  quint64 errorsSet_ = 0; // each change of the error line counts, so a late answer can tell
  // The account this page registered, when the sign-in after it failed: pressing again only
  // signs in, since the service would refuse the same phone a second time.
  struct Registered {
    QString phone;
    QString tid;
  };
  std::optional<Registered> registered_;
};

} // namespace qj
