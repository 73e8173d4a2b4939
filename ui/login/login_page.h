#pragma once
// The sign-in screen: a brand panel on the left, a frosted card with the sign-in form on the
// right, and the registration screen pushed over it on request. A successful sign-in stores
// the login; the root screen then shows the frame, so this screen never navigates there.

#include "ui/shell/app_services.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QPainter;
class QStackedLayout;

namespace qj {

class Anim;
class AppField;
class AppStore;
class ErrorLine;
class RegisterPage;
class SubmitButton;

class LoginPage : public QWidget {
  Q_OBJECT
public:
  explicit LoginPage(AppStore& store, const AppServices& services = {}, QWidget* parent = nullptr);

  // Actions, bound to "login.signIn" and "login.openRegister".
  void signIn();
  void openRegister();

  bool busy() const { return busy_; }
  std::optional<QString> error() const { return error_; }
  RegisterPage* registerPage() const { return register_; }

private:
  QWidget* buildBrand();
  QWidget* buildCard();
  void paintBlobs(QPainter& p, const QRectF& r) const;
  void placeContent();
  void firstPainted();
  void setBusy(bool on);
  void setError(std::optional<QString> e);
  void closeRegister();

  AppStore& store_;
  QWidget* view_;    // the sign-in screen itself
  QWidget* content_; // the centred row of brand and card
  QWidget* footer_;
  AppField* account_ = nullptr;
  AppField* password_ = nullptr;
  ErrorLine* errorLine_ = nullptr;
  SubmitButton* submit_ = nullptr;
  Anim* intro_;
  QGraphicsOpacityEffect* fade_ = nullptr;
  QStackedLayout* stack_;
  RegisterPage* register_ = nullptr; // a child while shown
  bool busy_ = false;
  bool painted_ = false;
  bool openRegisterAtStart_ = false;
  OaConfig service_; // where the account service is
  std::optional<QString> error_;
};

} // namespace qj
