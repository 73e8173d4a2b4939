/*
 * Small painted widgets for the tax cards: a rounded meter bar, a note box with an icon and
 * wrapped text, a tappable pill chip, and an info mark with a tooltip. There is also a builder for
 * rows that pair a label with a value. Each widget holds either a pointer to a Skin member or a
 * fixed colour and resolves it against Skin::cur() when painting, so a skin change shows on the
 * next repaint without rebuilding.
 */
#include "ui/tax_center/tax_parts.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/icons.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kNoteRadius = 12;
constexpr int kNoteIcon = 16;
const QMargins kNoteInsets(12, 9, 12, 9);
constexpr int kChipPadX = 11, kChipHeight = 24;
constexpr qreal kChipFill = 0.12, kChipBorder = 0.35;
constexpr qreal kRowText = 12.5;
constexpr int kRowHeight = 26;
} // namespace

// fill is clamped to 0..1, so 1.4 paints a full bar and -0.2 an empty one. A null role means
// fixedColor is used instead.
MeterBar::MeterBar(int height, double fill, Argb Skin::*role, Argb fixedColor, QWidget* parent)
    : QWidget(parent), fill_(std::clamp(fill, 0.0, 1.0)), role_(role), fixed_(fixedColor) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor MeterBar::color() const { return col(role_ ? Skin::cur().*role_ : fixed_); }

void MeterBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF r(rect());
  // A radius of half the height gives round ends; a bar 5 high gets radius 2.5.
  const qreal round = r.height() / 2;
  p.setBrush(col(Skin::cur().line));
  p.drawRoundedRect(r, round, round);
  // The filled part starts at the left edge and covers fill_ of the width; at 0 only the track is
  // drawn.
  if (fill_ > 0) {
    p.setBrush(color());
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * fill_, r.height()), round, round);
  }
}

NoteBox::NoteBox(const QString& icon, Argb Skin::*iconColor, Argb Skin::*fill, qreal fillOpacity,
                 const QString& text, QWidget* parent)
    : QWidget(parent), icon_(icon), iconColor_(iconColor), fill_(fill), fillOpacity_(fillOpacity) {
  auto* row = new QHBoxLayout(this);
  // The left margin leaves room for the icon drawn in paintEvent: 12 inset plus 16 icon plus an 8
  // gap gives 36.
  row->setContentsMargins(kNoteInsets.left() + kNoteIcon + 8, kNoteInsets.top(),
                          kNoteInsets.right(), kNoteInsets.bottom());
  text_ = new WrapText(text, txt(11.5, QColor(), 1.5), &Skin::sub);
  row->addWidget(text_);
}

QString NoteBox::text() const { return text_->text(); }

void NoteBox::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(superellipse(QRectF(rect()), kNoteRadius), withOpacity(k.*fill_, fillOpacity_));
  // The icon is centred on the first text line. Its top is the top inset plus half of the style's
  // line box minus 16, so it stays beside the first line when the text wraps.
  const qreal top = kNoteInsets.top() + (txt(11.5, QColor(), 1.5).lineBox() - kNoteIcon) / 2;
  paintIcon(p, icon_, QRectF(kNoteInsets.left(), top, kNoteIcon, kNoteIcon), col(k.*iconColor_));
}

ProfitChip::ProfitChip(const QString& text, bool on, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), text_(text), on_(on), pointer_(new PointerTracker(this)) {
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool) { update(); };
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ProfitChip::sizeHint() const {
  // Width is the text's width at 12 px and weight 500, rounded up, plus 11 on each side; height is
  // fixed at 24.
  return {int(std::ceil(textWidth(txt(12, QColor(), 0, 0, true, 500), text_))) + 2 * kChipPadX,
          kChipHeight};
}

void ProfitChip::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The rectangle is inset by half a pixel so the 1 px border falls on whole pixels and is not cut
  // at the edges.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal round = r.height() / 2;
  p.setPen(QPen(on_ ? withOpacity(k.blue, kChipBorder) : col(k.line), 1));
  QColor fill = on_ ? withOpacity(k.blue, kChipFill) : QColor(Qt::transparent);
  // Hover raises an on chip's blue fill from 12 % to 18 % and gives an off chip the subtle colour
  // at 80 %.
  if (pointer_->hover()) {
    fill = on_ ? withOpacity(k.blue, kChipFill * 1.5) : withOpacity(k.subtle, 0.8);
  }
  p.setBrush(fill);
  p.drawRoundedRect(r, round, round);
  drawText(p, QRectF(rect()), Qt::AlignCenter, text_,
           txt(12, col(on_ ? k.blue : k.muted), 0, 0, true, 500));
}

InfoMark::InfoMark(const QString& tip, QWidget* parent) : QWidget(parent) {
  setToolTip(tip);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void InfoMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The 16 px icon is drawn 1 px in from the top-left corner.
  paintIcon(p, QStringLiteral("info"), QRectF(1, 1, 16, 16), col(Skin::cur().muted));
}

QWidget* figureRow(const QString& label, const QString& value, const QString& name) {
  auto* w = new QWidget;
  w->setFixedHeight(kRowHeight);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new TextLine(label, txt(kRowText, col(Skin::cur().sub)), &Skin::sub));
  row->addStretch(1);
  auto* v = new TextLine(value, txt(kRowText, col(Skin::cur().ink), 0, 0, true, 500), &Skin::ink);
  // After the stretch the value is right-aligned, so values in stacked rows line up on their right
  // edges.
  v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (!name.isEmpty()) {
    v->setObjectName(name);
  }
  row->addWidget(v);
  return w;
}

} // namespace qj
