/*
 * Builds and paints the sidebar's user row. The constructor lays out the name and organisation
 * lines beside a reserved space. setUser fills in the text and rebuilds the PersonAvatar only when
 * its url or name changes, and placeAvatar keeps the avatar over that space on every resize. Two
 * Anims drive painting: fill_ blends the face from its rest colour to its raised colour while
 * hovered or active, and raise_ fades in a shadow while active. The hover callback and setActive
 * both compute fill_'s target from hover and active_, so either one alone keeps the face filled.
 */
#include "ui/shell/user_row.h"

#include "ui/account/account_avatar.h"
#include "ui/components/person_avatar.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/shell/frame_style.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kMs = 120;
constexpr qreal kRadius = 14;
constexpr int kAvatar = 28;
constexpr int kPadX = 10, kPadY = 8, kGap = 10;
constexpr qreal kNameSize = 11.5, kOrgSize = 9.5;
constexpr qreal kChevron = 14;
constexpr Argb kRestDark = 0x14FFFFFF;
constexpr qreal kShadowBlur = 14, kShadowDy = 3;
} // namespace

UserRow::UserRow(std::function<void()> onTap, OaConfig account, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)), fill_(new Anim(kMs, this)),
      raise_(new Anim(kMs, this)),
      name_(new TextLine(QString(), txt(kNameSize, QColor(), 0, 0, true, 500), &Skin::ink, this)),
      org_(new TextLine(QString(), txt(kOrgSize), &Skin::muted, this)),
      account_(std::move(account)) {
  setObjectName(QStringLiteral("shell.openAccount"));
  setCursor(Qt::PointingHandCursor);
  fill_->onTick = [this](qreal) { update(); };
  raise_->onTick = [this](qreal) { update(); };
  pointer_->onTap = std::move(onTap);
  // Moving the pointer off the row keeps the fill while the row is active.
  pointer_->onHover = [this](bool on) { fill_->animateTo(on || active_ ? 1 : 0, true); };
  auto* row = new QHBoxLayout(this);
  // Every margin includes kShadowRoom, so the shadow around the face stays inside the widget. The
  // right margin also leaves room for the 14-pixel chevron and a gap.
  row->setContentsMargins(kShadowRoom + kPadX, kShadowRoom + kPadY,
                          kShadowRoom + kPadX + int(kChevron) + kGap, kShadowRoom + kPadY);
  row->setSpacing(kGap);
  // The avatar sits here, made anew when its picture or name changes (no spacing is added
  // next to a spacer).
  row->addSpacing(kAvatar + kGap);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(1);
  lines->addWidget(name_);
  lines->addWidget(org_);
  row->addLayout(lines, 1);
}

bool UserRow::hover() const { return pointer_->hover(); }
QString UserRow::name() const { return name_->text(); }
QString UserRow::org() const { return org_->text(); }

QRectF UserRow::face() const {
  // The face is the widget inset by 6 on every side. Shadow, fill and chevron are all placed from
  // it.
  return QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

void UserRow::setUser(const QString& name, const QString& org, const QString& avatarUrl) {
  name_->setText(name);
  org_->setText(org);
  // An unchanged url and name keep the current avatar, while the text above is updated either way.
  if (avatar_ && avatarUrl == avatarUrl_ && name == avatarName_) {
    return;
  }
  delete avatar_.data();
  avatarUrl_ = avatarUrl;
  avatarName_ = name;
  avatar_ = new PersonAvatar(avatarUrl, name, kAvatar, kAvatar / 2.0, this,
                             accountAvatarSource(account_));
  // Mouse events pass through the avatar to the row, so hover and taps over the picture still
  // count.
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Placed now as well as in resizeEvent, because a new avatar can appear without a resize.
  placeAvatar();
  avatar_->show();
}

void UserRow::placeAvatar() {
  if (avatar_) {
    // The left edge matches the reserved space, and the avatar is vertically centred: at a height
    // of 60 its top is 16.
    avatar_->setGeometry(kShadowRoom + kPadX, (height() - kAvatar) / 2, kAvatar, kAvatar);
  }
}

void UserRow::resizeEvent(QResizeEvent*) { placeAvatar(); }

void UserRow::setActive(bool on) {
  // A repeated call returns early, so the running animations are not restarted.
  if (on == active_) {
    return;
  }
  active_ = on;
  fill_->animateTo(on || hover() ? 1 : 0, true);
  raise_->animateTo(on ? 1 : 0, true);
}

void UserRow::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF f = face();
  const qreal lift = raise_->value();
  // The shadow is drawn only while lift is above 0, and its opacity follows lift.
  if (lift > 0) {
    drawShadow(p, f, kRadius, withOpacity(col(k.shadow), lift), kShadowBlur, -2,
               QPointF(0, kShadowDy));
  }
  const QColor rest = col(k.dark ? kRestDark : frame::kTintLight);
  const QColor up = col(k.dark ? frame::kRaisedDark : frame::kRaisedLight);
  p.setPen(Qt::NoPen);
  // At a fill value of 0 the face has the rest colour, at 1 the raised colour, and in between a
  // blend of the two.
  p.setBrush(frame::mixColor(rest, up, fill_->value()));
  p.drawRoundedRect(f, kRadius, kRadius);
  if (avatar_) {
    // The avatar's ring in `line`.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(col(k.line), 1));
    // The ring sits half a pixel outside the avatar's geometry, so its 1-pixel stroke borders the
    // picture without covering it.
    p.drawEllipse(QRectF(avatar_->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
  }
  const QRectF chevron(f.right() - kPadX - kChevron, f.center().y() - kChevron / 2, kChevron,
                       kChevron);
  paintIcon(p, QStringLiteral("chevron_right"), chevron, col(k.muted));
}

} // namespace qj
