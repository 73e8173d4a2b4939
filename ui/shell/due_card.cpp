/*
 * Shows a DueFace (a ring with a number, a label, the days text and a hint) with fold_ below it.
 * fold_ is a container whose height animates to reveal a DueAccordion of due entries and two
 * links. Tapping the face runs toggleDue. toggleDue flips open_, reports it through
 * actions_.setOpen, swaps the hint, builds the accordion when opening and animates both the fold
 * and the arrow. placeFold alone sets the fold height, and it runs on fold ticks, on resize and
 * after each change. The accordion is built from list_ only when needed, and deleted once a
 * closing animation ends.
 */
#include "ui/shell/due_card.h"

#include "ui/components/pointer_tracker.h"
#include "ui/components/ring.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr qreal kRingSize = 42, kRingStroke = 4;
constexpr qreal kCardRadius = 18;
constexpr qreal kPinkFrom = 0.13, kPurpleTo = 0.10;
constexpr QMargins kCardPad{12, 11, 10, 11};
constexpr int kRingGap = 10;
constexpr qreal kArrow = 16;
constexpr int kFoldGap = 8;
constexpr int kBottomGap = 8;
constexpr qreal kHintOpacity = 0.8;

constexpr qreal kListRadius = 14;
constexpr Argb kListLight = 0x9EFFFFFF; // white at 62 %
constexpr Argb kListDark = 0x0EFFFFFF;
constexpr QMargins kListPad{12, 10, 12, 10};
constexpr int kLineGap = 6;

const QString kOpenHint = QStringLiteral("收起");
const QString kClosedHint = QStringLiteral("看全部税种");

// The card's face: the gradient fill, the border and the turning arrow; the ring and the
// texts are its children.
class DueFace : public QWidget {
public:
  DueFace(Anim* arrow, std::function<void()> onTap) : arrow_(arrow) {
    setObjectName(QStringLiteral("shell.toggleDue"));
    setCursor(Qt::PointingHandCursor);
    auto* pointer = new PointerTracker(this);
    pointer->onTap = std::move(onTap);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px border on pixel centres inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, withOpacity(fixed::pink, kPinkFrom));
    g.setColorAt(1, withOpacity(fixed::purple, kPurpleTo));
    p.setBrush(g);
    p.setPen(QPen(col(k.glassBorder), 1));
    p.drawPath(superellipse(r, kCardRadius));
    // A right chevron turned to point down, and half a turn more while open.
    const QPointF c(width() - kCardPad.right() - kArrow / 2, height() / 2.0);
    p.translate(c);
    // The arrow points at 90° when closed and 270° when open; halfway through the easing it points
    // at 180°.
    p.rotate(90 + 180 * arrow_->eased(Curve::easeOutCubic));
    paintIcon(p, QStringLiteral("chevron_right"), QRectF(-kArrow / 2, -kArrow / 2, kArrow, kArrow),
              col(k.muted));
  }

private:
  Anim* arrow_;
};

} // namespace

LinkText::LinkText(const QString& text, const TextStyle& style, Argb Skin::*role,
                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role), pointer_(new PointerTracker(this)) {
  setCursor(Qt::PointingHandCursor);
  pointer_->onTap = std::move(onTap);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkText::sizeHint() const {
  // The width is the text width rounded up plus 1; the height is one line's block height.
  return QSize(int(std::ceil(textWidth(style_, text_))) + 1, int(std::ceil(style_.blockHeight(1))));
}

void LinkText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawText(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text_,
           style_.withColor(col(Skin::cur().*role_)));
}

DueAccordion::DueAccordion(const DueListView& list, std::function<void()> openSchedule,
                           std::function<void()> goFiling, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("shell.dueList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kListPad);
  column->setSpacing(kLineGap);
  // Each entry is one line. The label stretches, the date and days keep their natural width, and
  // hot entries show the days in red.
  for (const DueEntry& e : list.shown) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    auto* label = new TextLine(e.label, txt(10.5), &Skin::sub);
    label->setObjectName(QStringLiteral("shell.dueList.label"));
    line->addWidget(label, 1);
    line->addWidget(new TextLine(e.date, txt(10.5), &Skin::muted));
    auto* days = new TextLine(e.daysText, txt(10), e.hot ? &Skin::red : &Skin::muted);
    days->setObjectName(QStringLiteral("shell.dueList.days"));
    line->addWidget(days);
    column->addLayout(line);
  }
  // The empty text and the more text are independent, so either, both or neither may appear.
  if (!list.emptyText.isEmpty()) {
    auto* none = new TextLine(list.emptyText, txt(10.5), &Skin::muted);
    none->setObjectName(QStringLiteral("shell.dueList.empty"));
    column->addWidget(none);
  }
  if (!list.moreText.isEmpty()) {
    auto* more = new TextLine(list.moreText, txt(9.5), &Skin::muted);
    more->setObjectName(QStringLiteral("shell.dueList.more"));
    column->addWidget(more);
  }
  // The full-panel link sits at the left and the filing link at the right, with a stretch between
  // them.
  auto* links = new QHBoxLayout;
  links->setSpacing(0);
  auto* full = new LinkText(QStringLiteral("完整面板"), txt(9.5).withWeight(600), &Skin::blue,
                            std::move(openSchedule));
  full->setObjectName(QStringLiteral("shell.openTaxSchedule"));
  links->addWidget(full);
  links->addStretch(1);
  auto* filing =
      new LinkText(QStringLiteral("去申报页"), txt(9.5), &Skin::muted, std::move(goFiling));
  filing->setObjectName(QStringLiteral("shell.goFiling"));
  links->addWidget(filing);
  column->addLayout(links);
}

void DueAccordion::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The fill is translucent white in both skins, stronger in the light skin. The border is inset
  // half a pixel as on the face.
  p.setBrush(col(k.dark ? kListDark : kListLight));
  p.setPen(QPen(col(k.line), 1));
  p.drawPath(superellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kListRadius));
}

DueCard::DueCard(const DueCardView& card, std::function<DueListView()> list, bool open,
                 Actions actions, QWidget* parent)
    : QWidget(parent), card_(card), list_(std::move(list)), actions_(std::move(actions)),
      open_(open), fold_(new QWidget), foldAnim_(new Anim(kFoldMs, this, open ? 1 : 0)),
      arrowAnim_(new Anim(kArrowMs, this, open ? 1 : 0)) {
  setObjectName(QStringLiteral("shell.dueCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kBottomGap);
  column->setSpacing(0);

  face_ = new DueFace(arrowAnim_, [this] { toggleDue(); });
  auto* row = new QHBoxLayout(face_);
  // The extra kArrow + 4 on the right keeps the texts clear of the chevron drawn there.
  row->setContentsMargins(kCardPad.left(), kCardPad.top(), kCardPad.right() + int(kArrow) + 4,
                          kCardPad.bottom());
  row->setSpacing(kRingGap);
  auto* number = new TextLine(card.number, txt(12).withWeight(700), &Skin::ink);
  number->setObjectName(QStringLiteral("shell.dueCard.number"));
  number->setAlignment(Qt::AlignCenter);
  const Skin& k = Skin::cur();
  ring_ =
      new Ring(card.ring, kRingSize, kRingStroke, card.hot ? col(k.red) : col(fixed::pink), number);
  row->addWidget(ring_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  auto* label = new TextLine(card.label, txt(11.5).withWeight(600), &Skin::ink);
  label->setObjectName(QStringLiteral("shell.dueCard.label"));
  texts->addWidget(label);
  auto* days = new TextLine(card.daysText, txt(10), card.hot ? &Skin::red : &Skin::muted);
  days->setObjectName(QStringLiteral("shell.dueCard.days"));
  texts->addWidget(days);
  hint_ = new TextLine(open ? kOpenHint : kClosedHint, txt(9, withOpacity(k.muted, kHintOpacity)));
  hint_->setObjectName(QStringLiteral("shell.dueCard.hint"));
  texts->addWidget(hint_);
  row->addLayout(texts, 1);
  column->addWidget(face_);

  fold_->setObjectName(QStringLiteral("shell.dueFold"));
  column->addWidget(fold_);
  foldAnim_->onTick = [this](qreal) { placeFold(); };
  // After a close completes, the accordion is deleted later and the pointer is cleared, so
  // placeFold drops the fold to 0. If the card was reopened before the end, open_ is true and the
  // accordion is kept.
  foldAnim_->onDone = [this] {
    if (!open_ && accordion_) {
      accordion_->deleteLater();
      accordion_ = nullptr;
    }
    placeFold();
  };
  arrowAnim_->onTick = [this](qreal) { face_->update(); };
  if (open_) {
    buildAccordion();
  }
  placeFold();
}

void DueCard::resizeEvent(QResizeEvent*) { placeFold(); }

QString DueCard::hint() const { return hint_->text(); }

void DueCard::buildAccordion() {
  // An existing accordion is reused, for example on a reopen during the closing animation. Without
  // a list provider nothing is built.
  if (accordion_ || !list_) {
    return;
  }
  // The accordion is parented to fold_ and placed by hand, not by a layout. fold_'s height is what
  // reveals or hides it.
  accordion_ = new DueAccordion(list_(), actions_.openSchedule, actions_.goFiling, fold_);
  accordion_->show();
}

void DueCard::placeFold() {
  if (!accordion_) {
    fold_->setFixedHeight(0);
    return;
  }
  const int w = width();
  const int full = accordion_->sizeHint().height();
  accordion_->setGeometry(0, kFoldGap, w, full);
  const qreal t = foldAnim_->eased(Curve::easeOutCubic);
  // With an accordion 120 px tall and an eased value of 0.5, the fold is round((8 + 120) × 0.5) =
  // 64 px high.
  fold_->setFixedHeight(int(std::round((kFoldGap + full) * t)));
}

void DueCard::refreshList() {
  if (!open_ || !accordion_) {
    return;
  }
  // Its own link may be what led here: let it finish first.
  accordion_->hide();
  accordion_->deleteLater();
  accordion_ = nullptr;
  buildAccordion();
  placeFold();
}

void DueCard::toggleDue() {
  open_ = !open_;
  // setOpen is optional; the card toggles whether or not anyone is told.
  if (actions_.setOpen) {
    actions_.setOpen(open_);
  }
  hint_->setText(open_ ? kOpenHint : kClosedHint);
  if (open_) {
    buildAccordion();
  }
  foldAnim_->animateTo(open_ ? 1 : 0, true);
  arrowAnim_->animateTo(open_ ? 1 : 0, true);
  // Applies the height for the current animation value at once, including for a just-built
  // accordion.
  placeFold();
}

} // namespace qj
