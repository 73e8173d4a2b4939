/*
 * Builds the login screen: a backdrop with three radial glows, a row holding the brand column and
 * a frosted login card, and a footer line. All of it sits in a stacked layout that can also hold
 * the register page. The row enters with a fade and a rise driven by intro_, and placeContent
 * positions it by hand on every tick and resize. signIn validates the fields, calls the account
 * service and stores the session. The register page is opened at most once on top of the stack and
 * removed when closed.
 */
#include "ui/login/login_page.h"

#include "core/base/app_version.h"
#include "core/base/while_alive.h"
#include "core/pages/login_form.h"
#include "core/store/store.h"
#include "services/oa_client.h"
#include "ui/components/app_field.h"
#include "ui/components/backdrop.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/error_line.h"
#include "ui/components/float_motion.h"
#include "ui/components/glass.h"
#include "ui/components/logo_mark.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/submit_button.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/login/register_page.h"
#include "ui/motion/anim.h"
#include "ui/overlay/toast.h"
#include "ui/style/overhang.h"
#include "ui/style/style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

namespace {

// Background glows: diameter, colour, opacity, alignment in the window (-1 .. 1).
struct Blob {
  qreal diameter;
  Argb color;
  qreal opacity;
  qreal ax, ay;
};
// An alignment of -1 puts a glow's edge on the window's left or top edge and 1 on the right or
// bottom edge; values beyond push it partly outside.
constexpr Blob kBlobs[] = {
    {560, 0xFFF6A25E, 0.28, -1.15, -0.9},
    {640, 0xFF9660DC, 0.2, 1.2, 0.9},
    {420, 0xFFE86096, 0.18, 0.85, -1.05},
};

constexpr int kIntroMs = 900;
// A 500-px-tall row starts 20 px below its resting place.
constexpr qreal kIntroRise = 0.04; // of the row's height
constexpr int kContentMaxWidth = 1040;
constexpr int kContentMargin = 24;
constexpr int kBrandGap = 42;
constexpr int kCardWidth = 392;
constexpr int kFooterLeft = 28, kFooterBottom = 20;

constexpr qreal kLogo = 54;
constexpr qreal kLogoFloat = 4;
constexpr int kLogoFloatMs = 5200;
constexpr int kLogoTextGap = 13;
constexpr int kHeadlineGap = 46, kDescGap = 18, kTagsGap = 34, kTagSpacing = 8;
constexpr int kDescMaxWidth = 360;

constexpr Argb kTagBlue = 0xFF5B8DE8, kTagPink = 0xFFE86096, kTagPurple = 0xFF9660DC;
constexpr Argb kLink = 0xFFE86096;

constexpr qreal kCardRadius = 32, kCardBlur = 22;
const QMargins kCardInsets(32, 34, 32, 30);

// The footer text ends with the app version.
const QString kFooter =
    QStringLiteral("长沙栖川科技 · 青简账税 ") + QString::fromLatin1(kAppVersion);

// A 1-pixel rule in `line` that takes the free width.
class Rule : public QWidget {
public:
  Rule() {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), col(Skin::cur().line));
  }
};

// The logo circle (floating) with the product's name beside it.
QWidget* brandHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kLogoTextGap);
  row->addWidget(new Float(new LogoMark(kLogo, true), kLogoFloat, kLogoFloatMs), 0,
                 Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(
      new TextLine(QStringLiteral("青简账税"), txt(19, QColor(), 0, 0, true, 700), &Skin::ink));
  names->addWidget(new TextLine(QStringLiteral("QICHUAN FINANCE"),
                                txt(9, QColor(), 0, 2.4, true, 500), &Skin::muted));
  row->addLayout(names);
  row->addStretch(1);
  return header;
}

} // namespace

LoginPage::LoginPage(AppStore& store, const AppServices& services, QWidget* parent)
    : QWidget(parent), store_(store), intro_(new Anim(kIntroMs, this)),
      stack_(new QStackedLayout(this)) {
  setObjectName(QStringLiteral("LoginPage"));
  stack_->setContentsMargins(0, 0, 0, 0);
  auto* view = new Backdrop(this);
  view_ = view;
  view_->setObjectName(QStringLiteral("login.view"));
  // Glows are drawn over the canvas, and only the first paint calls firstPainted.
  view->onPaint = [this](QPainter& p, const QRectF& r) {
    paintBlobs(p, r);
    if (!painted_) {
      painted_ = true;
      firstPainted();
    }
  };
  // content_ sits in no layout, so each resize must place it again.
  view->onResize = [this] { placeContent(); };

  content_ = new QWidget(view_);
  auto* row = new QHBoxLayout(content_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(buildBrand(), 5, Qt::AlignVCenter);
  row->addSpacing(kBrandGap);
  row->addWidget(buildCard(), 0, Qt::AlignVCenter);

  footer_ = new TextLine(kFooter, txt(10.5), &Skin::muted, view_);
  stack_->addWidget(view_);

  // The entrance: the row fades in and rises into place.
  fade_ = new QGraphicsOpacityEffect(content_);
  // Opacity starts at 0, so the row is invisible until the first tick.
  fade_->setOpacity(0);
  content_->setGraphicsEffect(fade_);
  intro_->onTick = [this](qreal) {
    if (fade_) {
      fade_->setOpacity(intro_->eased(Curve::easeOutCubic));
    }
    // Each tick moves the row as well, because the rise follows the same eased value.
    placeContent();
  };
  intro_->onDone = [this] {
    // At rest the row draws directly, so its frosted card sees the glows behind it.
    content_->setGraphicsEffect(nullptr);
    // setGraphicsEffect deletes the old effect, so fade_ is cleared and later ticks skip it.
    fade_ = nullptr;
    placeContent();
    // The card's shadow may now live outside the row.
    for (Overhang* o : content_->findChildren<Overhang*>()) {
      o->sync();
    }
    for (Glass* g : content_->findChildren<Glass*>()) {
      g->refreshBackdrop();
    }
  };
  // Opening the register page at start waits for the first paint.
  openRegisterAtStart_ = services.switches.openRegister;
  service_ = services.account;
  intro_->run(0, 1);
}

QWidget* LoginPage::buildBrand() {
  auto* brand = new QWidget;
  brand->setObjectName(QStringLiteral("login.brand"));
  auto* column = bareColumn(brand);
  column->addWidget(brandHeader());
  // The gap counts from the circle at rest, not from the room it floats in.
  column->addSpacing(kHeadlineGap - int(kLogoFloat));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(new TextLine(QStringLiteral("把账记清楚，\n把税报准时。"),
                               txt(42, QColor(), 1.28, 0, true, 700), &Skin::ink));
  body->addSpacing(kDescGap);
  auto* desc = new WrapText(QStringLiteral("复式账簿、发票台账、税负测算与申报日历，一处完成。"),
                            txt(13.5, QColor(), 1.7), &Skin::sub);
  desc->setMaximumWidth(kDescMaxWidth);
  body->addWidget(desc);
  body->addSpacing(kTagsGap);
  auto* tags = new QHBoxLayout;
  tags->setContentsMargins(0, 0, 0, 0);
  tags->setSpacing(kTagSpacing);
  tags->addWidget(new Tag(QStringLiteral("复式记账"), col(kTagBlue)));
  tags->addWidget(new Tag(QStringLiteral("增值税 · 所得税"), col(kTagPink)));
  tags->addWidget(new Tag(QStringLiteral("申报日历"), col(kTagPurple)));
  tags->addWidget(new Tag(QStringLiteral("电子税务局数据包"), col(kTagBlue)));
  tags->addStretch(1);
  body->addLayout(tags);
  column->addLayout(body);
  return brand;
}

QWidget* LoginPage::buildCard() {
  auto* form = new QWidget;
  auto* column = bareColumn(form);
  column->addWidget(
      new TextLine(QStringLiteral("登录"), txt(24, QColor(), 0, 0, true, 700), &Skin::ink));
  column->addSpacing(6);
  column->addWidget(new TextLine(QStringLiteral("Tessary 账号直接登录"), txt(12), &Skin::muted));
  column->addSpacing(24);

  AppField::Params accountField;
  accountField.label = QStringLiteral("账号");
  accountField.hint = QStringLiteral("用户名 / 手机号 / TID");
  account_ = new AppField(accountField);
  account_->setObjectName(QStringLiteral("login.account"));
  column->addWidget(account_);
  column->addSpacing(14);

  AppField::Params passwordField;
  passwordField.label = QStringLiteral("密码");
  passwordField.hint = QStringLiteral("请输入密码");
  passwordField.obscure = true;
  password_ = new AppField(passwordField);
  password_->setObjectName(QStringLiteral("login.password"));
  column->addWidget(password_);
  column->addSpacing(12);

  errorLine_ = new ErrorLine(18);
  errorLine_->setObjectName(QStringLiteral("login.error"));
  column->addWidget(errorLine_);
  column->addSpacing(12);

  submit_ = new SubmitButton(QStringLiteral("登录并进入工作台"), [this] { signIn(); });
  submit_->setObjectName(QStringLiteral("login.signIn"));
  column->addWidget(submit_);
  column->addSpacing(20);

  auto* divider = new QHBoxLayout;
  divider->setSpacing(12);
  divider->addWidget(new Rule, 1, Qt::AlignVCenter);
  divider->addWidget(new TextLine(QStringLiteral("或"), txt(10.5), &Skin::muted));
  divider->addWidget(new Rule, 1, Qt::AlignVCenter);
  column->addLayout(divider);
  column->addSpacing(16);

  auto* join = new QHBoxLayout;
  join->setSpacing(4);
  join->addStretch(1);
  join->addWidget(new TextLine(QStringLiteral("还没有账号？"), txt(11.5), &Skin::muted));
  auto* link = new TextLine(QStringLiteral("注册"), txt(11.5, col(kLink), 0, 0, true, 600));
  link->setObjectName(QStringLiteral("login.openRegister"));
  link->setCursor(Qt::PointingHandCursor);
  // The tracker makes the text line act as a link.
  auto* tap = new PointerTracker(link);
  tap->onTap = [this] { openRegister(); };
  join->addWidget(link);
  join->addStretch(1);
  column->addLayout(join);

  auto* glass = frostedCard(form, kCardRadius, kCardBlur, kCardInsets);
  glass->setObjectName(QStringLiteral("login.card"));
  glass->setFixedWidth(kCardWidth);
  return glass;
}

// save and restore leave the backdrop's painter as they found it.
void LoginPage::paintBlobs(QPainter& p, const QRectF& r) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const Blob& b : kBlobs) {
    // With a window 1200 wide, the 560 glow at ax -1.15 gets centre x of 640 × -0.15 / 2 + 280 =
    // 232, so its left edge is 48 px off-screen.
    const QPointF centre(r.left() + (r.width() - b.diameter) * (b.ax + 1) / 2 + b.diameter / 2,
                         r.top() + (r.height() - b.diameter) * (b.ay + 1) / 2 + b.diameter / 2);
    QRadialGradient g(centre, b.diameter / 2);
    g.setColorAt(0, withOpacity(b.color, b.opacity));
    // Each glow fades to fully clear at its rim.
    g.setColorAt(1, withOpacity(b.color, 0));
    p.setBrush(g);
    p.drawEllipse(centre, b.diameter / 2, b.diameter / 2);
  }
  p.restore();
}

void LoginPage::placeContent() {
  const QRect area = view_->rect();
  // A 1400-wide view gives a 992-wide row at x 180 + 24 = 204. An 800-wide view gives 752 at x 24.
  const int w = std::min(kContentMaxWidth, area.width()) - 2 * kContentMargin;
  // The row's height is capped at the view's height and centred vertically; the rise only pushes
  // it down.
  const int h = std::min(content_->sizeHint().height(), area.height());
  // The rise is 0.04 × h at the start and 0 at rest.
  const qreal rise = (1 - intro_->eased(Curve::easeOutCubic)) * kIntroRise * h;
  const int x =
      area.left() + (area.width() - std::min(kContentMaxWidth, area.width())) / 2 + kContentMargin;
  const int y = area.top() + (area.height() - h) / 2 + int(std::round(rise));
  content_->setGeometry(x, y, w, h);
  const QSize f = footer_->sizeHint();
  // The footer sits 28 px from the left and 20 px above the bottom.
  footer_->setGeometry(kFooterLeft, area.height() - kFooterBottom - f.height(), f.width(),
                       f.height());
}

void LoginPage::firstPainted() {
  if (openRegisterAtStart_) {
    // A zero-delay timer opens the register page after the current paint has finished, not in the
    // middle of it.
    QTimer::singleShot(0, this, &LoginPage::openRegister);
  }
}

void LoginPage::setBusy(bool on) {
  busy_ = on;
  submit_->setBusy(on);
}

void LoginPage::setError(std::optional<QString> e) {
  error_ = std::move(e);
  errorLine_->setError(error_);
}

void LoginPage::signIn() {
  // While a request is in flight taps are ignored, so one sign-in sends one login.
  if (busy_) {
    return;
  }
  // If loginInput reports an error, it is shown and nothing is sent.
  const LoginInput in = loginInput(account_->text(), password_->text());
  if (in.error) {
    setError(in.error);
    return;
  }
  setBusy(true);
  setError(std::nullopt);
  // The login is stored even when this screen is gone: the store's guard, not the page's.
  QPointer<LoginPage> self(this);
  OaClient::login(service_, in.account, in.password,
                  whileAlive(&store_, [self, store = &store_](const OaResult<OaSession>& r) {
                    if (r.ok()) {
                      // The root screen then shows the frame.
                      QPointer<QWidget> win = self ? self->window() : nullptr;
                      store->setSession(r.value());
                      if (self && win) {
                        showToast(win, welcomeToast(r.value()));
                      }
                    } else if (self) {
                      self->setError(r.error().text);
                    }
                    if (self) {
                      self->setBusy(false);
                    }
                  }));
}

void LoginPage::openRegister() {
  // Only one register page exists at a time.
  if (register_) {
    return;
  }
  register_ = new RegisterPage(
      store_, service_, [this] { closeRegister(); }, this);
  stack_->addWidget(register_);
  stack_->setCurrentWidget(register_);
}

void LoginPage::closeRegister() {
  if (!register_) {
    return;
  }
  RegisterPage* page = register_;
  // register_ is cleared first, so a second close returns early.
  register_ = nullptr;
  // The login view becomes current before the register page leaves the stack. The page is hidden
  // and deleted later, since this may run from its own callback.
  stack_->setCurrentWidget(view_);
  stack_->removeWidget(page);
  page->hide();
  page->deleteLater();
}

} // namespace qj
