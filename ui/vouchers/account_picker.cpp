/*
 * Shows a searchable dialog of accounts grouped under headings, taken from `accountGroups` for the
 * store, the query and the current code. Tapping a row finishes the panel with that account's
 * code. Every search rebuilds the whole list. The list is kept aligned to whole rows in two ways:
 * on each resize of the scroll area a footer spacer takes the leftover pixels, and wheel events on
 * the scroll bar are turned into steps of whole rows.
 */
#include "ui/vouchers/account_picker.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/store/store.h"
#include "ui/components/app_field.h"
#include "ui/components/glass.h"
#include "ui/components/search_field.h"
#include "ui/components/tap_cell.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/icons.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
// The card's size; `kShadowRoom` adds a margin on every side for the card's shadow, and `sizeHint`
// includes it.
constexpr int kWidth = 460, kHeight = 560;
constexpr int kShadowRoom = 28;
constexpr qreal kRadius = 24;
constexpr qreal kBlur = 20;
constexpr int kPad = 16;
constexpr int kListTop = 6;
constexpr int kListBottom = 10; // the list stops above the card's rounded bottom edge
constexpr int kHeadingHeight = 30;
constexpr int kRowHeight = 36;
constexpr int kCodeColumn = 72;
constexpr int kRowPadX = 10;
constexpr qreal kRowRadius = 10;
constexpr qreal kCheck = 15;

// One account as a tappable row. It exposes `code` and `current` as properties, and on the current
// account it narrows the name so the check mark fits at the right.
class AccountRow : public TapCell {
public:
  AccountRow(const AccountChoice& a, std::function<void()> onTap)
      : TapCell(QStringLiteral("accountPicker.pick"), std::move(onTap)), a_(a) {
    setFixedHeight(kRowHeight);
    setProperty("code", a.code);
    setProperty("current", a.current);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover()) {
      p.fillPath(superellipse(QRectF(rect()), kRowRadius), hoverTint(k, Tint::row));
    }
    const QRectF r = QRectF(rect()).adjusted(kRowPadX, 0, -kRowPadX, 0);
    drawText(p, QRectF(r.left(), 0, kCodeColumn, height()), Qt::AlignLeft | Qt::AlignVCenter,
             a_.code, txt(11, col(k.muted)));
    // The current row gives up 15 + 8 pixels at the right for the check icon and its gap.
    const qreal right = a_.current ? r.right() - kCheck - 8 : r.right();
    const qreal x = r.left() + kCodeColumn;
    drawText(p, QRectF(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter, a_.name,
             txt(12.5, col(k.ink)));
    if (a_.current) {
      paintIcon(p, QStringLiteral("check"),
                QRectF(r.right() - kCheck, (height() - kCheck) / 2.0, kCheck, kCheck), col(k.blue));
    }
  }

private:
  AccountChoice a_;
};
} // namespace

AccountPicker::AccountPicker(const AppStore& store, const QString& current, QWidget* parent)
    : PanelContent<QString>(parent), store_(store), current_(current) {
  setObjectName(QStringLiteral("accountPicker"));
  auto* content = new QWidget;
  auto* column = bareColumn(content);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(kPad, kPad, kPad, 12);
  search_ = new SearchField(QStringLiteral("搜索科目编码或名称"),
                            [this](const QString& q) { searchAccounts(q); });
  search_->setObjectName(QStringLiteral("accountPicker.search"));
  top->addWidget(search_);
  column->addLayout(top);
  column->addWidget(new ThinDivider(1));

  auto* scroll = clearScrollArea();
  scroll_ = scroll;
  // The filter on the scroll area itself reacts to its resizes, which is where the footer is
  // resized.
  scroll->installEventFilter(this);
  // The scroll area hands the wheel on to its bar: it is taken there, after the hover
  // follow-up of the view has seen it.
  scroll->verticalScrollBar()->installEventFilter(this);
  list_ = new QWidget;
  listColumn_ = new QVBoxLayout(list_);
  // 16 − 10 + 4 = 10 pixels at each side; together with each row's 10-pixel padding, the code
  // column starts 20 pixels in.
  listColumn_->setContentsMargins(kPad - kRowPadX + 4, kListTop, kPad - kRowPadX + 4, kPad);
  listColumn_->setSpacing(0);
  setClearContent(scroll, list_);
  column->addWidget(scroll, 1);
  // The footer starts at `kListBottom` pixels high, and `eventFilter` later grows it to take
  // whatever does not fill a whole row.
  foot_ = new QSpacerItem(0, kListBottom, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column->addItem(foot_);

  auto* card =
      new Glass({.radius = kRadius, .blur = kBlur, .strong = true, .shadow = true}, content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
  outer->addWidget(card);
  // Focusing the picker puts focus in the search field.
  setFocusProxy(search_);
  rebuild();
}

QSize AccountPicker::sizeHint() const {
  // 460 + 56 by 560 + 56, that is 516 × 616 including the shadow margins.
  return QSize(kWidth + 2 * kShadowRoom, kHeight + 2 * kShadowRoom);
}

bool AccountPicker::eventFilter(QObject* watched, QEvent* e) {
  if (watched == scroll_->verticalScrollBar() && e->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<const QWheelEvent*>(e);
    // A wheel event with no vertical angle is passed on to the scroll bar's own handling.
    if (wheel->angleDelta().y() == 0) {
      return false;
    }
    wheelByRows(wheel);
    // Consuming the event stops the toolkit's own scroll step from moving the list as well.
    return true;
  }
  if (watched != scroll_ || e->type() != QEvent::Resize) {
    return PanelContent<QString>::eventFilter(watched, e);
  }
  // Headings and rows are one row high: at rest the list ends on a whole one, above the card's
  // rounded edge, and what is left goes under it.
  const int room = scroll_->height() + foot_->sizeHint().height();
  const int shown = std::max(0, (room - kListTop - kListBottom) / kRowHeight);
  const int foot = std::max(kListBottom, room - kListTop - shown * kRowHeight);
  // Resizing only when the height differs lets the resize that follows the invalidation settle,
  // because it computes the same foot again.
  if (foot != foot_->sizeHint().height()) {
    foot_->changeSize(0, foot, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Invalidates the card's column so the new spacer height takes effect.
    scroll_->parentWidget()->layout()->invalidate();
  }
  return false;
}

// The toolkit's 60-pixel notch would stop the list inside a row: a notch moves whole rows
// instead (as many as come nearest to the toolkit's step), so the view ends on a row's edge.
void AccountPicker::wheelByRows(const QWheelEvent* e) {
  constexpr int kNotch = 120; // angle of one wheel notch
  QScrollBar* bar = scroll_->verticalScrollBar();
  // Example: 3 lines × a single step of 20 gives 60 pixels, so rowsPerNotch = lround(60 / 36) = 2
  // and perRow = 120 / 2 = 60 degrees of angle per row.
  const int step = QApplication::wheelScrollLines() * bar->singleStep();
  const int rowsPerNotch = std::max(1, int(std::lround(double(step) / kRowHeight)));
  const int perRow = std::max(1, kNotch / rowsPerNotch);
  const int angle = e->angleDelta().y();
  // Angles from small high-resolution wheel events add up across events, and the running total is
  // dropped when the direction reverses.
  if ((angle > 0) != (wheelAngle_ > 0)) {
    wheelAngle_ = 0; // turned the other way
  }
  wheelAngle_ += angle;
  // Integer division truncates toward zero, so the leftover angle keeps its sign for the next
  // event.
  const int rows = wheelAngle_ / perRow; // positive: up
  wheelAngle_ -= rows * perRow;
  if (rows == 0) {
    return;
  }
  // The view ends on a row's edge where value + view height - list top is a whole number
  // of rows.
  const int view = scroll_->viewport()->height();
  // The scroll value at which the view's bottom lands on a row edge, taken modulo 36. With view
  // 474: (6 − 474) % 36 = 0, so phase is 0. With view 480: (6 − 480) % 36 = −6 in C++, and (−6 +
  // 36) % 36 gives phase 30.
  const int phase = ((kListTop - view) % kRowHeight + kRowHeight) % kRowHeight;
  const int from = bar->value() - phase;
  // Floor division, which also holds for a negative `from`; `above` on the next line is the
  // matching ceiling.
  const int below = from >= 0 ? from / kRowHeight : -((-from + kRowHeight - 1) / kRowHeight);
  const int above = from % kRowHeight == 0 ? below : below + 1;
  // Moving down counts from the aligned position at or below the current value, and moving up
  // counts from the one at or above it, so the first step off an unaligned position snaps to an
  // edge. Example: phase 0 and value 50 give below 1 and above 2; rows = 2 gives target 0 and rows
  // = −2 gives target 108.
  const int target = phase + (rows < 0 ? below - rows : above - rows) * kRowHeight;
  // The target is clamped to the bar's range, so near the end the view stops at the bar's maximum.
  bar->setValue(std::clamp(target, bar->minimum(), bar->maximum()));
}

void AccountPicker::searchAccounts(const QString& query) {
  query_ = query;
  rebuild();
}

void AccountPicker::pickAccount(const QString& code) { finish(code); }

void AccountPicker::rebuild() {
  // Groups are recomputed from the store on every call, so the list always reflects the latest
  // query.
  groups_ = accountGroups(store_, query_, current_);
  while (QLayoutItem* item = listColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Hidden at once so old rows stop painting, while `deleteLater` removes them once control
      // returns to the event loop.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const Skin& k = Skin::cur();
  for (const AccountGroup& g : groups_) {
    auto* heading = new TextLine(g.heading, txt(10.5, col(k.muted), 0, 0, true, 500), &Skin::muted);
    heading->setObjectName(QStringLiteral("accountPicker.heading"));
    heading->setFixedHeight(kHeadingHeight);
    auto* headingBox = new QWidget;
    auto* headingRow = new QHBoxLayout(headingBox);
    headingRow->setContentsMargins(kRowPadX, 6, 0, 0);
    headingRow->addWidget(heading);
    listColumn_->addWidget(headingBox);
    headingBox->show(); // now, not on the layout's next turn
    for (const AccountChoice& a : g.accounts) {
      // The code is copied for the tap callback, which then does not depend on `groups_` being
      // kept when the list is rebuilt.
      const QString code = a.code;
      auto* row = new AccountRow(a, [this, code] { pickAccount(code); });
      listColumn_->addWidget(row);
      row->show();
    }
  }
  // The stretch keeps the rows at the top when there are fewer of them than the view can show.
  listColumn_->addStretch(1);
}

} // namespace qj
