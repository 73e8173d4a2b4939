/*
 * Builds one voucher line as a row of five cells laid out with the editor's column weights: a
 * summary field, an account cell that opens the picker when tapped, a debit and a credit amount
 * field, and a remove button. The row holds no figures of its own beyond its fields' text: each
 * keystroke or tap goes to a Hooks callback together with the row itself, and the editor sends
 * back the derived line through refresh. fitAccount shortens long account names so that the last "
 * · " part stays readable.
 */
#include "ui/vouchers/voucher_line_row.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionFrame>

#include "ui/components/icon_button.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/table_row_lite.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kRowHeight = 46;
constexpr qreal kFieldText = 13;
constexpr qreal kAccountText = 12.5;
constexpr int kCellGap = 8; // room between one cell and the next
constexpr int kAccountPadX = 10;
constexpr int kAccountHeight = 30;
constexpr qreal kAccountRadius = 10;
constexpr qreal kUnchosenTint = 0.05;
constexpr qreal kTooLargeTint = 0.10;
constexpr qreal kTooLargeRadius = 8;
constexpr qreal kRemoveIcon = 17;
const QList<int> kFlex{30, 26, 19, 19, 6};

TextStyle accountStyle(const QColor& c) { return txt(kAccountText, c); }

// A sub-account is told from its siblings by the part after the last " · ": when the cell is
// narrow the parent's part gives way first ("560202 管理… · 办公费"), and only a leaf too long
// for the cell alone is cut.
QString fitAccount(const QString& text, const QFont& font, qreal width) {
  const QFontMetricsF fm(font);
  // A name that fits is returned unchanged.
  if (fm.horizontalAdvance(text) <= width) {
    return text;
  }
  const QString joint = QStringLiteral(" · ");
  const qsizetype at = text.lastIndexOf(joint);
  if (at < 0) {
    return fm.elidedText(text, Qt::ElideRight, width);
  }
  // The leaf keeps its joint, so with "a · b · c" the kept part is " · c" and only "a · b" is
  // shortened.
  const QString leaf = text.mid(at);
  const qreal room = width - fm.horizontalAdvance(leaf);
  // If the room left is narrower than one ellipsis, not even "…" of the parent's part fits; the
  // leaf alone, without the joint, is then shortened to the full width.
  if (room < fm.horizontalAdvance(QStringLiteral("\u2026"))) {
    return fm.elidedText(text.mid(at + joint.size()), Qt::ElideRight, width);
  }
  // Otherwise the parent's part is shortened into the room and the whole leaf follows it.
  return fm.elidedText(text.left(at), Qt::ElideRight, room) + leaf;
}

// A cell with a little room on its right, so neighbouring fields do not touch.
QWidget* spaced(QWidget* w) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  // The gap goes on the right of every cell, so the last column before the remove slot also keeps
  // it.
  row->setContentsMargins(0, 0, kCellGap, 0);
  row->addWidget(w);
  return box;
}
} // namespace

AmountEdit::AmountEdit(QWidget* parent) : FieldLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  applyTextStyle(this, txt(kFieldText, col(Skin::cur().ink)));
}

void AmountEdit::setTooLarge(bool on) {
  if (on == tooLarge_) {
    return;
  }
  tooLarge_ = on;
  update();
}

// The red fill is drawn before the base paint so that the text lies on top of it; the 0.5 inset
// keeps the 1-pixel outline inside the widget.
void AmountEdit::paintEvent(QPaintEvent* e) {
  if (tooLarge_) {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        superellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTooLargeRadius);
    p.fillPath(shape, withOpacity(k.red, kTooLargeTint));
    p.setPen(QPen(col(k.red), 1));
    p.drawPath(shape);
  }
  FieldLineEdit::paintEvent(e);
  // With empty text, hint() is drawn by hand, right-aligned like the figures, 2 pixels inside the
  // contents rectangle.
  if (!text().isEmpty()) {
    return;
  }
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
  QPainter p(this);
  drawText(p, QRectF(r).adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, hint(),
           txt(kFieldText, col(Skin::cur().muted)));
}

// Taps reach onTap through the PointerTracker; the cell itself handles no mouse events.
AccountCell::AccountCell(std::function<void()> onTap, QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* pointer = new PointerTracker(this);
  pointer->onTap = std::move(onTap);
}

void AccountCell::setLine(const VoucherEditorLine& line) {
  line_ = line;
  update();
}

QSize AccountCell::sizeHint() const {
  return QSize(int(textWidth(accountStyle(QColor()), line_.account)) + 2 * kAccountPadX,
               kAccountHeight);
}

// Zero minimum width lets the column squeeze the cell; fitAccount then shortens the name to the
// width it gets.
QSize AccountCell::minimumSizeHint() const { return QSize(0, kAccountHeight); }

QRectF AccountCell::textBox() const {
  // A chosen account has no fill, so its text starts at the edge; an unchosen one is padded inside
  // its tinted shape.
  const qreal pad = line_.chosen ? 0 : kAccountPadX;
  return QRectF(rect()).adjusted(pad, 0, -pad, 0);
}

TextStyle AccountCell::textStyle() { return accountStyle(QColor()); }

QString AccountCell::shownText() const {
  return fitAccount(line_.account, textStyle().font, textBox().width());
}

void AccountCell::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!line_.chosen) {
    p.fillPath(superellipse(QRectF(rect()), kAccountRadius), withOpacity(k.red, kUnchosenTint));
  }
  drawText(p, textBox(), Qt::AlignLeft | Qt::AlignVCenter, shownText(),
           accountStyle(col(line_.chosen ? k.sub : k.muted)));
}

VoucherLineRow::VoucherLineRow(const VoucherLine& line, Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
  setFixedHeight(kRowHeight);
  summary_ = new FieldLineEdit;
  summary_->setObjectName(QStringLiteral("voucherEditor.summary"));
  applyTextStyle(summary_, txt(kFieldText, col(Skin::cur().ink)));
  summary_->setText(line.summary);
  // textEdited is emitted only for user typing, so the setText calls here and the editor's own
  // setText and clear do not call the hooks back.
  connect(summary_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (hooks_.summary) {
      hooks_.summary(this, t);
    }
  });

  account_ = new AccountCell([this] {
    if (hooks_.account) {
      hooks_.account(this);
    }
  });
  account_->setObjectName(QStringLiteral("voucherEditor.account"));

  debit_ = new AmountEdit;
  debit_->setObjectName(QStringLiteral("voucherEditor.debit"));
  debit_->setText(amountFieldText(line.debit));
  connect(debit_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (hooks_.debit) {
      hooks_.debit(this, t);
    }
  });
  credit_ = new AmountEdit;
  credit_->setObjectName(QStringLiteral("voucherEditor.credit"));
  credit_->setText(amountFieldText(line.credit));
  connect(credit_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (hooks_.credit) {
      hooks_.credit(this, t);
    }
  });

  // The fixed 30 by 30 slot keeps the column steady while placeRemove replaces the button inside
  // it.
  removeSlot_ = new QWidget;
  removeSlot_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  removeSlot_->setFixedSize(30, 30);
  placeRemove(false);

  auto* row = new TableRowLite(
      {spaced(summary_), spaced(account_), spaced(debit_), spaced(credit_), removeSlot_}, kFlex,
      nullptr, QMargins());
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(row);
}

void VoucherLineRow::refresh(const VoucherEditorLine& line, bool first, bool removable) {
  account_->setLine(line);
  debit_->setTooLarge(line.debitTooLarge);
  credit_->setTooLarge(line.creditTooLarge);
  // Only the first row shows the summary placeholder.
  summary_->setPlaceholderText(first ? QStringLiteral("摘要") : QString());
  // The button is rebuilt only when removability changes, not on every refresh.
  if (removable != removable_) {
    placeRemove(removable);
  }
}

void VoucherLineRow::placeRemove(bool removable) {
  removable_ = removable;
  // The old button is deleted and a new one is made as a child of the slot, with the colour and
  // callback for the new state.
  delete remove_;
  // With two lines the button stays in place, drawn faint, and does nothing.
  remove_ = new IconButton(QStringLiteral("remove_circle"), kRemoveIcon,
                           removable ? &Skin::sub : &Skin::line,
                           removable ? std::function<void()>([this] {
                             if (hooks_.remove) {
                               hooks_.remove(this);
                             }
                           })
                                     : std::function<void()>(),
                           30, removeSlot_);
  remove_->setObjectName(QStringLiteral("voucherEditor.remove"));
  // When the row is not removable, the button is disabled as well as given an empty callback.
  remove_->setEnabled(removable);
  // The button is created after the slot may already be visible, and such a child stays hidden
  // until shown.
  remove_->show();
}

} // namespace qj
