/*
 * Builds the registration screen and runs its two requests to the account service. The screen is a
 * backdrop holding a centred, scrollable frosted card with the form, plus a back button pinned
 * near the top-left. The SMS button calls sendCode, which checks the phone and picture-code
 * answer, asks for a code, starts a one-second countdown on success and fetches a new picture code
 * in every case. submit checks all fields, registers the account and then signs in with it;
 * registered_ lets a retry after a failed sign-in skip the registration. Each service answer is
 * handled only while the page lives, and errorsSet_ lets a late picture-code failure leave a newer
 * error in place.
 */
#include "ui/login/register_page.h"

#include "core/base/while_alive.h"
#include "core/pages/register_form.h"
#include "core/store/store.h"
#include "services/oa_client.h"
#include "services/oa_protocol.h"
#include "ui/components/app_field.h"
#include "ui/components/backdrop.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/error_line.h"
#include "ui/components/glass.h"
#include "ui/components/logo_mark.h"
#include "ui/components/submit_button.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/login/captcha_box.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {

// Below the window's 40-pixel drag band, where a press would move the window instead.
constexpr int kBackLeft = 26, kBackTop = 46;
constexpr int kCardWidth = 460;
constexpr qreal kCardRadius = 32, kCardBlur = 22;
const QMargins kCardInsets(34, 32, 34, 28);
constexpr int kCardMarginY = 64; // room above and below the card inside the scroll area
constexpr qreal kLogo = 40;
constexpr int kLogoGap = 12;
constexpr int kFieldGap = 14;
constexpr int kRowGap = 10;
constexpr int kSmsButtonHeight = 42;
// One countdown tick; each tick takes one second off countdown_.
constexpr int kCountdownTickMs = 1000;

// Builds a labelled field and gives it the given Latin-1 object name, such as "register.phone".
AppField* field(const QString& label, const QString& hint, const char* name,
                std::optional<InputKind> kind = std::nullopt, bool obscure = false) {
  AppField::Params p;
  p.label = label;
  p.hint = hint;
  p.keyboardType = kind;
  p.obscure = obscure;
  auto* f = new AppField(p);
  f->setObjectName(QString::fromLatin1(name));
  return f;
}

// A field with a control at its right, lined up with the field's box.
QHBoxLayout* fieldRow(AppField* f, QWidget* control) {
  // The field gets stretch 1 and the control stretch 0, so the field takes all spare width and the
  // control keeps its own width.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kRowGap);
  row->addWidget(f, 1);
  row->addWidget(control, 0, Qt::AlignBottom);
  return row;
}

} // namespace

// The scroll area and the back button are children of the backdrop placed by hand in onResize
// rather than by a layout, so the button can float over the scrolling card.
RegisterPage::RegisterPage(AppStore& store, OaConfig account, std::function<void()> pop,
                           QWidget* parent)
    : QWidget(parent), store_(store), account_(std::move(account)), pop_(std::move(pop)) {
  setObjectName(QStringLiteral("RegisterPage"));
  auto* outer = bareColumn(this);
  auto* page = new Backdrop(this);
  outer->addWidget(page);

  // The form.
  auto* form = new QWidget;
  auto* column = bareColumn(form);
  auto* head = new QHBoxLayout;
  head->setSpacing(kLogoGap);
  head->addWidget(new LogoMark(kLogo, false), 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(3);
  titles->addWidget(
      new TextLine(QStringLiteral("注册青简账税"), txt(21, QColor(), 0, 0, true, 700), &Skin::ink));
  titles->addWidget(new TextLine(QStringLiteral("手机号 + 短信验证码，与 Tessary 同一个账号"),
                                 txt(10.5), &Skin::muted));
  head->addLayout(titles, 1);
  column->addLayout(head);
  column->addSpacing(24);

  name_ = field(QStringLiteral("姓名 / 昵称"), QStringLiteral("用于账套显示"), "register.name");
  column->addWidget(name_);
  column->addSpacing(kFieldGap);
  phone_ = field(QStringLiteral("手机号"), QStringLiteral("11 位手机号"), "register.phone",
                 InputKind::phone);
  column->addWidget(phone_);
  column->addSpacing(kFieldGap);

  captcha_ =
      field(QStringLiteral("图形验证码"), QStringLiteral("不区分大小写"), "register.captcha");
  captchaBox_ = new CaptchaBox([this] { refreshCaptcha(); });
  captchaBox_->setObjectName(QStringLiteral("register.refreshCaptcha"));
  column->addLayout(fieldRow(captcha_, captchaBox_));
  column->addSpacing(kFieldGap);

  smsCode_ = field(QStringLiteral("短信验证码"), QStringLiteral("6 位数字"), "register.smsCode",
                   InputKind::number);
  Btn::Params sms;
  // The button starts with the label for no countdown and no request running.
  sms.label = smsButtonLabel(0, false);
  sms.onTap = [this] { sendCode(); };
  sms.small = true;
  smsButton_ = new Btn(sms);
  smsButton_->setObjectName(QStringLiteral("register.sendCode"));
  // As wide as its longest label, so the row keeps still while counting.
  smsButton_->setFixedSize(smsButton_->sizeHint().width(), kSmsButtonHeight);
  column->addLayout(fieldRow(smsCode_, smsButton_));
  column->addSpacing(kFieldGap);

  password_ = field(QStringLiteral("设置密码"), QStringLiteral("至少 8 位"), "register.password",
                    std::nullopt, true);
  column->addWidget(password_);
  column->addSpacing(12);

  errorLine_ = new ErrorLine(16);
  errorLine_->setObjectName(QStringLiteral("register.error"));
  column->addWidget(errorLine_);
  column->addSpacing(12);
  submit_ = new SubmitButton(QStringLiteral("注册并登录"), [this] { submit(); });
  submit_->setObjectName(QStringLiteral("register.submit"));
  column->addWidget(submit_);
  column->addSpacing(14);
  column->addWidget(new WrapText(QStringLiteral("财税数据只保存在本机。"), txt(9.5, QColor(), 1.5),
                                 &Skin::muted));

  auto* glass = frostedCard(form, kCardRadius, kCardBlur, kCardInsets);
  glass->setObjectName(QStringLiteral("register.card"));
  glass->setFixedWidth(kCardWidth);

  // Centred and scrollable, for short windows.
  auto* scroll = clearScrollArea();
  // Parented to the backdrop without a layout; its geometry comes only from onResize.
  scroll->setParent(page);
  scroll->setObjectName(QStringLiteral("register.scroll"));
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  auto* inner = new QWidget;
  inner->setAutoFillBackground(false);
  auto* centre = new QVBoxLayout(inner);
  centre->setContentsMargins(0, kCardMarginY, 0, kCardMarginY);
  centre->addStretch(1);
  centre->addWidget(glass, 0, Qt::AlignHCenter);
  centre->addStretch(1);
  scroll->setWidget(inner);

  Btn::Params backP;
  backP.label = QStringLiteral("返回登录");
  backP.icon = QStringLiteral("back");
  backP.onTap = [this] { back(); };
  backP.small = true;
  auto* backBtn = new Btn(backP, page);
  backBtn->setObjectName(QStringLiteral("register.back"));

  // The scroll area covers the whole backdrop. The button keeps a fixed spot at its own size and
  // is raised so the scroll area, which covers the same parent, never hides it.
  page->onResize = [page, scroll, backBtn] {
    scroll->setGeometry(page->rect());
    backBtn->setGeometry(QRect(QPoint(kBackLeft, kBackTop), backBtn->sizeHint()));
    backBtn->raise();
  };

  countdownTimer_.setInterval(kCountdownTickMs);
  // For example, at countdown_ 1 a tick leaves 0 and stops the timer. The label returns to idle,
  // and sendCode accepts presses again because countdown_ >= 1 no longer holds.
  connect(&countdownTimer_, &QTimer::timeout, this, [this] {
    --countdown_;
    if (countdown_ < 1) {
      countdownTimer_.stop();
    }
    showSmsButton();
  });
  // The first picture code is requested at once, with no error to keep.
  refreshCaptcha();
}

// Every call counts, clearing included, so a count taken later names exactly one state of the
// error line.
void RegisterPage::setError(std::optional<QString> e) {
  error_ = std::move(e);
  ++errorsSet_;
  errorLine_->setError(error_);
}

void RegisterPage::setBusy(bool on) {
  busy_ = on;
  submit_->setBusy(on);
}

// Only the label changes; the tap handler and size flag are carried over from the current
// parameters.
void RegisterPage::showSmsButton() {
  Btn::Params p = smsButton_->params();
  p.label = smsButtonLabel(countdown_, sending_);
  smsButton_->setParams(p);
}

// Does nothing without a pop callback; with one, this page may be deleted before the call returns.
void RegisterPage::back() {
  if (pop_) {
    pop_();
  }
}

void RegisterPage::refreshCaptcha() { fetchCaptcha(std::nullopt); }

// The id and picture are stored together, and only when the image decodes, so captchaId_ always
// matches the picture shown.
void RegisterPage::fetchCaptcha(std::optional<quint64> keepError) {
  OaClient::captcha(account_, whileAlive(this, [this, keepError](const OaResult<QJsonObject>& r) {
                      // The error that this fetch follows stays until something else is said.
                      const auto report = [this, keepError](const QString& e) {
                        // With keepError 5 and errorsSet_ still 5, the error from the failed SMS
                        // request is still showing, so this failure is dropped. Once anything else
                        // has set the error, errorsSet_ is 6 and the failure is shown.
                        if (!keepError || *keepError != errorsSet_) {
                          setError(e);
                        }
                      };
                      if (!r.ok()) {
                        report(r.error().text);
                      } else if (const std::optional<QByteArray> bytes =
                                     captchaImage(oa::textOf(r.value(), "image"))) {
                        captchaId_ = oa::textOf(r.value(), "id");
                        picture_ = *bytes;
                        captchaBox_->setPicture(*bytes);
                      } else {
                        report(kCaptchaUndecodable);
                      }
                    }));
}

// Stopping first makes a restarted count wait a full tick before its first decrement; the label
// shows the full count right away.
void RegisterPage::startCountdown() {
  countdownTimer_.stop();
  countdown_ = kSmsCountdownSeconds;
  showSmsButton();
  countdownTimer_.start();
}

void RegisterPage::sendCode() {
  // Ignores presses while a request is out or the countdown runs, so at most one code request is
  // pending.
  if (sending_ || countdown_ >= 1) {
    return;
  }
  const SmsInput in = smsInput(phone_->text(), captcha_->text());
  // Invalid input only sets the error; sending_ stays false and no request goes out.
  if (in.error) {
    setError(in.error);
    return;
  }
  // The button shows its sending label until the answer arrives.
  sending_ = true;
  setError(std::nullopt);
  showSmsButton();
  OaClient::sendSmsCode(account_, {in.phone, in.captcha, captchaId_},
                        whileAlive(this, [this](const OaResult<QString>& r) {
                          // The request has ended: the button does not wait for the new
                          // picture code.
                          sending_ = false;
                          // Stays empty on success, so a failure of the following picture-code
                          // fetch is shown.
                          std::optional<quint64> keep;
                          if (r.ok()) {
                            showToast(this, r.value());
                            startCountdown();
                            // The used picture-code answer is cleared, ready for the new picture.
                            captcha_->setText(QString());
                          } else {
                            setError(r.error().text);
                            keep = errorsSet_;
                          }
                          showSmsButton();
                          // A picture code serves one request, answered right or not; its
                          // answer comes only while this page lives and does not hide why the
                          // request failed.
                          fetchCaptcha(keep);
                        }));
}

void RegisterPage::submit() {
  // Blocks a second press while a registration or sign-in is running.
  if (busy_) {
    return;
  }
  const RegisterInput in =
      registerInput(name_->text(), phone_->text(), smsCode_->text(), password_->text());
  if (in.error) {
    setError(in.error);
    return;
  }
  setBusy(true);
  setError(std::nullopt);
  // The same phone registered earlier needs only a sign-in, with the account id kept from that
  // registration; a changed phone registers anew.
  if (registered_ && registered_->phone == in.phone) {
    signInAfterRegistration(in.phone, in.password, registered_->tid);
    return;
  }
  OaClient::registerAccount(account_, {in.phone, in.code, in.password, in.name},
                            whileAlive(this, [this, in](const OaResult<QString>& r) {
                              if (!r.ok()) {
                                setError(r.error().text);
                                setBusy(false);
                                return;
                              }
                              // Remembered before signing in, so a failed sign-in leaves it for
                              // the next press.
                              registered_ = Registered{in.phone, r.value()};
                              signInAfterRegistration(in.phone, in.password, r.value());
                            }));
}

// On failure the form becomes usable again with the reason shown; on success busy stays set
// because the page is leaving.
void RegisterPage::signInAfterRegistration(const QString& phone, const QString& password,
                                           const QString& tid) {
  OaClient::login(account_, phone, password,
                  whileAlive(this, [this, tid](const OaResult<OaSession>& r) {
                    if (!r.ok()) {
                      setError(r.error().text);
                      setBusy(false);
                      return;
                    }
                    // Off the screen first, then the login: the root screen shows the frame. The
                    // store outlives the page, which back() may delete.
                    QPointer<QWidget> win = window();
                    // The window pointer and store reference are taken before back(), since
                    // members cannot be read once the page may have been deleted.
                    AppStore& store = store_;
                    back();
                    store.setSession(r.value());
                    if (win) {
                      showToast(win, registeredToast(tid));
                    }
                  }));
}

} // namespace qj
