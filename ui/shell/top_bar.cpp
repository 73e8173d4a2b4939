/*
 * Builds the bar above the page and its three painted controls. TopBar creates every child once in
 * its constructor and wires each Actions callback to its control. A stretch before the search box
 * groups search, theme and save at the right. apply() then switches between the account-page
 * layout, which shows the back button and hides the tags and search, and the normal layout, and it
 * updates the title, the book tag and the theme icon. BackBtn, BarIconBtn and SearchBox each paint
 * from the current Skin and pass taps to a PointerTracker.
 */
#include "ui/shell/top_bar.h"

#include "core/pages/frame_view.h"
#include "ui/components/kbd.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/shell/frame_style.h"
#include "ui/shell/hover_tip.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qj {

namespace {
constexpr int kPadLeft = 14, kPadRight = 18;
constexpr int kBackSide = 30;
constexpr qreal kBackRadius = 10, kBackIcon = 18;
constexpr int kBackMs = 120;
constexpr Argb kBackHoverDark = 0x14FFFFFF;
constexpr int kBackGap = 10;
constexpr qreal kTitleSize = 20;
constexpr int kTitleGap = 12, kTagGap = 8;
constexpr Argb kDemoTag = 0xFFD9902F;
constexpr int kSearchW = 230, kSearchH = 36;
constexpr qreal kSearchRadius = 13, kSearchIcon = 15, kSearchText = 12;
constexpr int kSearchPad = 12, kSearchIconGap = 8, kKbdPad = 8;
constexpr Argb kSearchFillLight = 0x88FFFFFF, kSearchFillDark = 0x14FFFFFF;
constexpr int kSearchGap = 12, kButtonGap = 8;
constexpr int kIconSide = 36;
constexpr qreal kIconRadius = 12, kIconSize = 16;
constexpr Argb kIconFillLight = 0x77FFFFFF, kIconFillDark = 0x10FFFFFF;
} // namespace

BackBtn::BackBtn(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)), hover_(new Anim(kBackMs, this)) {
  setObjectName(QStringLiteral("shell.closeAccount"));
  setFixedSize(kBackSide, kBackSide);
  setCursor(Qt::PointingHandCursor);
  // The hover face fades over 120 ms, and each tick repaints.
  hover_->onTick = [this](qreal) { update(); };
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool on) { hover_->animateTo(on ? 1 : 0, true); };
}

void BackBtn::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // At rest nothing is drawn behind the arrow. The tint's opacity follows the hover value, so a
  // value of 0.5 draws it half as strong.
  if (hover_->value() > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(col(k.dark ? kBackHoverDark : frame::kTintLight), hover_->value()));
    p.drawRoundedRect(QRectF(rect()), kBackRadius, kBackRadius);
  }
  const QRectF box(0, 0, kBackIcon, kBackIcon);
  paintIcon(p, QStringLiteral("back"), box.translated(QRectF(rect()).center() - box.center()),
            col(k.sub));
}

BarIconBtn::BarIconBtn(const QString& icon, const QString& tip, std::function<void()> onTap,
                       QWidget* parent)
    : QWidget(parent), icon_(icon), tip_(new HoverTip(this, tip)) {
  setFixedSize(kIconSide, kIconSide);
  setCursor(Qt::PointingHandCursor);
  auto* pointer = new PointerTracker(this);
  pointer->onTap = std::move(onTap);
}

void BarIconBtn::setIcon(const QString& icon) {
  // Skips the repaint when the icon is unchanged, because apply() sets it on every call.
  if (icon != icon_) {
    icon_ = icon;
    update();
  }
}

void BarIconBtn::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The face is always filled, unlike BackBtn's hover-only face.
  p.setBrush(col(k.dark ? kIconFillDark : kIconFillLight));
  p.drawRoundedRect(QRectF(rect()), kIconRadius, kIconRadius);
  const QRectF box(0, 0, kIconSize, kIconSize);
  paintIcon(p, icon_, box.translated(QRectF(rect()).center() - box.center()), col(k.sub));
}

SearchBox::SearchBox(std::function<void()> onTap, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("shell.openPalette"));
  setFixedSize(kSearchW, kSearchH);
  setCursor(Qt::PointingHandCursor);
  auto* pointer = new PointerTracker(this);
  pointer->onTap = std::move(onTap);
  auto* lay = new QHBoxLayout(this);
  // Only the right margin is set. The stretch pushes the shortcut badge to the right, 8 in from
  // the edge, and leaves the left free for the icon and text drawn in paintEvent.
  lay->setContentsMargins(0, 0, kKbdPad, 0);
  lay->addStretch(1);
  lay->addWidget(new Kbd(QStringLiteral("Ctrl K"), this), 0, Qt::AlignVCenter);
}

void SearchBox::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(col(k.line), 1));
  p.setBrush(col(k.dark ? kSearchFillDark : kSearchFillLight));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSearchRadius, kSearchRadius);
  // The icon is vertically centred 12 in from the left. With height 36 and icon 15 its top is at
  // 10.5. The text starts 8 past the icon.
  const QRectF icon(kSearchPad, (height() - kSearchIcon) / 2, kSearchIcon, kSearchIcon);
  paintIcon(p, QStringLiteral("search"), icon, col(k.muted));
  const qreal x = icon.right() + kSearchIconGap;
  drawText(p, QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("搜索功能"), txt(kSearchText, col(k.muted)));
}

// Every child is parented to the bar; the layout below only positions them.
TopBar::TopBar(Actions actions, QWidget* parent)
    : QWidget(parent), back_(new BackBtn(actions.closeAccount, this)), backGap_(new QWidget(this)),
      title_(new TextLine(QString(), txt(kTitleSize, QColor(), 0, 0, true, 700), &Skin::ink, this)),
      bookTagSlot_(new QWidget(this)),
      demoTag_(new Tag(QStringLiteral("演示账套 · 点此清空"), col(kDemoTag), this)),
      search_(new SearchBox(actions.openPalette, this)),
      theme_(new BarIconBtn(QStringLiteral("moon"), QStringLiteral("外观"), actions.toggleTheme,
                            this)),
      save_(new BarIconBtn(QStringLiteral("save"), QStringLiteral("保存"), actions.save, this)) {
  setObjectName(QStringLiteral("shell.topBar"));
  setFixedHeight(kHeight);
  title_->setObjectName(QStringLiteral("shell.title"));
  title_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  bookTagSlot_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The slot keeps a fixed place in the layout for the book tag. apply() replaces the tag, and
  // this inner layout holds whichever tag is current.
  auto* slot = new QHBoxLayout(bookTagSlot_);
  slot->setContentsMargins(0, 0, 0, 0);
  demoTag_->setObjectName(QStringLiteral("shell.clearDemo"));
  demoTag_->setCursor(Qt::PointingHandCursor);
  (new PointerTracker(demoTag_))->onTap = actions.clearDemo;
  theme_->setObjectName(QStringLiteral("shell.toggleTheme"));
  save_->setObjectName(QStringLiteral("shell.save"));
  // The gap is a widget rather than a spacing so that apply() can hide it along with the back
  // button. The title then starts at the left padding.
  backGap_->setFixedWidth(kBackGap);

  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(kPadLeft, 0, kPadRight, 0);
  lay->setSpacing(0);
  lay->addWidget(back_, 0, Qt::AlignVCenter);
  lay->addWidget(backGap_);
  lay->addWidget(title_, 0, Qt::AlignVCenter);
  lay->addSpacing(kTitleGap);
  lay->addWidget(bookTagSlot_, 0, Qt::AlignVCenter);
  lay->addSpacing(kTagGap);
  lay->addWidget(demoTag_, 0, Qt::AlignVCenter);
  // Pushes the search box and the two buttons to the right end.
  lay->addStretch(1);
  lay->addWidget(search_, 0, Qt::AlignVCenter);
  lay->addSpacing(kSearchGap);
  lay->addWidget(theme_, 0, Qt::AlignVCenter);
  lay->addSpacing(kButtonGap);
  lay->addWidget(save_, 0, Qt::AlignVCenter);
}

QString TopBar::title() const { return title_->text(); }
QString TopBar::bookTag() const { return bookTag_ ? bookTag_->text() : QString(); }

void TopBar::apply(const FrameView& view, const QString& title, bool dark) {
  // One flag chooses between the account-page layout and the normal one for all the visibility
  // calls below.
  const bool account = view.accountPage;
  back_->setVisible(account);
  backGap_->setVisible(account);
  title_->setText(title);
  // The tag is rebuilt only when there is none yet or its text differs. The colour is read only on
  // a rebuild.
  if (!bookTag_ || bookTag_->text() != view.bookTag) {
    // On the first call the QPointer is null and nothing is deleted. Afterwards it reads null
    // until the new tag is assigned.
    delete bookTag_.data();
    bookTag_ = new Tag(view.bookTag, col(view.bookTagColor), bookTagSlot_);
    bookTag_->setObjectName(QStringLiteral("shell.bookTag"));
    // Added to the slot's layout so it is shown and sized there.
    bookTagSlot_->layout()->addWidget(bookTag_);
  }
  bookTagSlot_->setVisible(!account);
  // The demo tag needs both the normal layout and view.demoTag.
  demoTag_->setVisible(!account && view.demoTag);
  search_->setVisible(!account);
  // Sun in dark mode, moon in light mode.
  theme_->setIcon(dark ? QStringLiteral("sun") : QStringLiteral("moon"));
}

} // namespace qj
