/*
 * Builds the panel for adding one period's main tax kinds and quarterly fees to the calendar, and
 * the function that opens it. The constructor starts sel_ from the store's preselection, derives
 * data_ from it, and builds one AddTaxOption per row and per chip, keeping each of them in
 * options_. A tap calls toggleKind or toggleFee, which change sel_ through the store helpers and
 * then call refresh. refresh recomputes data_ and pushes the selection into every option that is
 * not done and into the confirm button. confirm finishes with the count from confirmAddTax; cancel
 * finishes with 0.
 */
#include "ui/filing/add_tax_dialog.h"

#include "core/store/store.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/circle_mark.h"
#include "ui/components/clamp_text.h"
#include "ui/components/glass.h"
#include "ui/components/icon_button.h"
#include "ui/components/icon_glyph.h"
#include "ui/components/tag.h"
#include "ui/components/tap_box.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/wrap_row.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
// Corner radius and backdrop blur of the glass panel that holds the dialog body.
constexpr qreal kRadius = 24, kBlur = 24;
const QMargins kInsets(22, 20, 22, 18);
// Duration of the fade between the unselected and selected look of an option.
constexpr int kLookMs = 140;
constexpr int kRowHeight = 52;
// Side of the check box painted in a kind row; the row's left margin of 14 + kCheck + 12 keeps the
// labels clear of it.
constexpr int kCheck = 16;
constexpr int kChipHeight = 28;

} // namespace

// A main-kind row or a fee chip: selected or not, or done (already in the calendar).
class AddTaxOption : public TapBox {
public:
  // Done options are built with an empty std::function in place of onTap, so they carry no action
  // of their own.
  AddTaxOption(const QString& name, bool chip, bool done, std::function<void()> onTap)
      : TapBox(name, done ? std::function<void()>() : std::move(onTap)), chip_(chip), done_(done),
        look_(new Anim(kLookMs, this)) {
    // Each tick repaints, so the fill and border blends follow look_ while it runs.
    look_->onTick = [this](qreal) { update(); };
  }
  bool chip() const { return chip_; }
  bool done() const { return done_; }
  bool selected() const { return selected_; }
  void setSelected(bool on) {
    // Returning on an unchanged value keeps the repeated calls from refresh from restarting the
    // fade.
    if (on == selected_)
      return;
    selected_ = on;
    look_->animateTo(on ? 1 : 0, true);
    // Children are found by the object names the constructor sets: the amount on a kind row and
    // the name on a chip. Both turn blue while selected.
    for (auto* t : findChildren<TextLine*>(QStringLiteral("addTax.amount")))
      t->setStyle(t->style(), on ? &Skin::blue : &Skin::muted);
    for (auto* t : findChildren<TextLine*>(QStringLiteral("addTax.chipName")))
      t->setStyle(txt(11.5, QColor(), 0, 0, true, on ? 600 : 400), on ? &Skin::blue : &Skin::sub);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // t runs from 0 (off) to 1 (on), and mixColor blends each off colour toward its on colour by
    // t. For example, t = 0.5 puts a row's border halfway between the line colour and blue at 0.35
    // opacity.
    const qreal t = look_->eased(Curve::easeOutCubic);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Chips are pills with radius half their height. A done chip blends with 0 instead of t, so it
    // always keeps the off look.
    if (chip_) {
      const QColor offFill(0, 0, 0, 0);
      p.setBrush(mixColor(offFill, withOpacity(k.blue, 0.10), done_ ? 0 : t));
      p.setPen(QPen(mixColor(col(k.line), withOpacity(k.blue, 0.45), done_ ? 0 : t), 1));
      p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
      return;
    }
    // Done rows get a flat grey box with no check box; the constructor gives them a green circle
    // mark instead.
    if (done_) {
      p.setPen(QPen(col(k.line), 1));
      p.setBrush(withOpacity(k.subtle, 0.6));
      p.drawRoundedRect(box, 12, 12);
      return;
    }
    p.setBrush(mixColor(withOpacity(k.subtle, 0.6), withOpacity(k.blue, 0.07), t));
    p.setPen(QPen(mixColor(col(k.line), withOpacity(k.blue, 0.35), t), 1));
    p.drawRoundedRect(box, 12, 12);
    // The check box.
    const QRectF check(14, (height() - kCheck) / 2.0, kCheck, kCheck);
    // The check box follows selected_ at once, unlike the fill and border, which fade with look_.
    if (selected_) {
      p.setPen(Qt::NoPen);
      p.setBrush(col(k.blue));
      p.drawRoundedRect(check, 4, 4);
      paintIcon(p, QStringLiteral("check"), check.adjusted(2, 2, -2, -2), Qt::white);
    } else {
      p.setPen(QPen(col(k.line), 1.5));
      p.setBrush(Qt::NoBrush);
      // The rect is inset by half the 1.5 px pen so the stroke stays inside the 16 px square.
      p.drawRoundedRect(check.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
  }

private:
  bool chip_, done_;
  bool selected_ = false;
  Anim* look_;
};

AddTaxDialog::AddTaxDialog(AppStore& store, const DateTime& period, QWidget* parent)
    : PanelContent<int>(parent), store_(store), sel_(addTaxPreselection(store, period)) {
  setObjectName(QStringLiteral("addTax"));
  data_ = addTaxDialog(store_, sel_);
  const Skin& k = Skin::cur();

  auto* body = new QWidget;
  auto* column = bareColumn(body);

  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(passiveTextLine(QStringLiteral("添加税种"), 15, &Skin::ink, 700));
  auto* tag = new Tag(data_.monthTag, col(fixed::blue));
  tag->setObjectName(QStringLiteral("addTax.month"));
  head->addWidget(tag);
  head->addStretch(1);
  auto* closeBtn = new IconButton(QStringLiteral("close"), 16, &Skin::muted, [this] { cancel(); });
  closeBtn->setObjectName(QStringLiteral("addTax.close"));
  head->addWidget(closeBtn);
  column->addLayout(head);
  column->addSpacing(8);
  column->addWidget(
      new ClampText(QStringLiteral("主税种按所属期自动测算；其他税费按季登记，截止日一起进日历。"),
                    txt(10.5, QColor(), 1.4), &Skin::muted, 2));
  column->addSpacing(14);

  for (const AddTaxRow& r : data_.rows) {
    const TaxKind kind = r.kind;
    auto* row =
        new AddTaxOption(r.done ? QStringLiteral("addTax.done") : QStringLiteral("addTax.kind"),
                         false, r.done, [this, kind] { toggleKind(kind); });
    // The kind is stored by enum name; refresh reads it back to check it against sel_.kinds.
    row->setProperty("kind", enumName(kind));
    row->setFixedHeight(kRowHeight);
    auto* line = new QHBoxLayout(row);
    // Selectable rows leave 42 px on the left for the painted check box; done rows only need 14
    // before their circle mark.
    line->setContentsMargins(r.done ? 14 : 14 + kCheck + 12, 0, 14, 0);
    line->setSpacing(10);
    if (r.done)
      line->addWidget(new CircleMark(true, 16, &Skin::green));
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    labels->addStretch(1);
    labels->addWidget(r.done ? passiveTextLine(r.label, 11.5, &Skin::sub)
                             : passiveTextLine(r.label, 12.5, &Skin::ink, 600));
    auto* freq = passiveTextLine(r.freq, 9.5, &Skin::muted);
    freq->setObjectName(QStringLiteral("addTax.freq"));
    labels->addWidget(freq);
    labels->addStretch(1);
    line->addLayout(labels, 1);
    if (r.done) {
      line->addWidget(passiveTextLine(QStringLiteral("已在申报表"), 11, &Skin::green, 500));
    } else {
      auto* amount = passiveTextLine(r.amount, 12.5, &Skin::muted, 600);
      amount->setObjectName(QStringLiteral("addTax.amount"));
      line->addWidget(amount);
    }
    column->addWidget(row);
    column->addSpacing(8);
    options_.append(row);
  }
  // With no main kinds to add, a centred note takes the rows' place; the fee chips still follow.
  if (data_.rows.isEmpty()) {
    auto* none = passiveTextLine(QStringLiteral("本所属期没有待添加的主税种"), 11.5, &Skin::muted);
    none->setObjectName(QStringLiteral("addTax.noKinds"));
    none->setAlignment(Qt::AlignCenter);
    column->addSpacing(10);
    column->addWidget(none);
    column->addSpacing(18);
  }

  column->addSpacing(6);
  column->addWidget(new ThinDivider(1));
  column->addSpacing(12);
  column->addWidget(
      passiveTextLine(QStringLiteral("其他税费 · 按季登记"), 10.5, &Skin::muted, 600));
  column->addSpacing(10);
  auto* chips = new WrapRow(8, 8);
  for (const AddTaxChip& c : data_.chips) {
    const QString fee = c.name;
    auto* chip =
        new AddTaxOption(c.done ? QStringLiteral("addTax.feeDone") : QStringLiteral("addTax.fee"),
                         true, c.done, [this, fee] { toggleFee(fee); });
    // The fee name is kept as a property so refresh can match the chip against sel_.fees.
    chip->setProperty("fee", fee);
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(12, 0, 12, 0);
    line->setSpacing(4);
    if (c.done)
      line->addWidget(new IconGlyph(QStringLiteral("check"), 12, &Skin::green));
    auto* name =
        c.done ? passiveTextLine(fee, 11.5, &Skin::muted) : passiveTextLine(fee, 11.5, &Skin::sub);
    if (!c.done)
      name->setObjectName(QStringLiteral("addTax.chipName"));
    line->addWidget(name);
    chip->setFixedHeight(kChipHeight);
    // Each chip is pinned to the width its content asks for, with the height fixed at kChipHeight.
    chip->setFixedWidth(chip->sizeHint().width());
    chips->addWidget(chip);
    options_.append(chip);
  }
  column->addWidget(chips);
  column->addSpacing(18);

  auto* foot = new QHBoxLayout;
  foot->setSpacing(8);
  auto* footer = passiveTextLine(data_.footer, 10.5, &Skin::muted);
  footer->setObjectName(QStringLiteral("addTax.footer"));
  foot->addWidget(footer, 1);
  auto* cancelBtn =
      new Btn({.label = QStringLiteral("取消"), .onTap = [this] { cancel(); }, .small = true});
  cancelBtn->setObjectName(QStringLiteral("addTax.cancel"));
  foot->addWidget(cancelBtn);
  // The confirm button starts without a tap action; refresh gives it its label, primary look and
  // action.
  confirm_ = new Btn({.label = data_.confirmLabel, .small = true});
  confirm_->setObjectName(QStringLiteral("addTax.confirm"));
  foot->addWidget(confirm_);
  column->addLayout(foot);

  auto* glass = new Glass(
      {.radius = kRadius, .blur = kBlur, .insets = kInsets, .strong = true, .shadow = true}, body);
  bareColumn(this)->addWidget(glass);
  Q_UNUSED(k);
  // The first refresh sets the options' initial selection and the confirm button's state from
  // sel_.
  refresh();
}

void AddTaxDialog::refresh() {
  // data_ is recomputed so the confirm label and canConfirm match the current selection.
  data_ = addTaxDialog(store_, sel_);
  for (AddTaxOption* o : options_) {
    if (o->done())
      continue;
    if (o->chip())
      o->setSelected(sel_.fees.contains(o->property("fee").toString()));
    else
      o->setSelected(sel_.kinds.contains(
          enumFromName<TaxKind>(o->property("kind").toString()).value_or(TaxKind::annual)));
  }
  Btn::Params p = confirm_->params();
  p.label = data_.confirmLabel;
  p.primary = true;
  p.onTap =
      data_.canConfirm ? std::function<void()>([this] { confirm(); }) : std::function<void()>();
  confirm_->setParams(p);
}

void AddTaxDialog::toggleKind(TaxKind kind) {
  // The selection changes only through the store helper; refresh then brings the options and
  // button in line with it.
  toggleAddTaxKind(store_, sel_, kind);
  refresh();
}

void AddTaxDialog::toggleFee(const QString& fee) {
  toggleAddTaxFee(store_, sel_, fee);
  refresh();
}

void AddTaxDialog::confirm() {
  // A second confirm after the outcome is done, or a confirm with nothing selected, returns
  // without finishing.
  if (outcome()->done() || sel_.total() == 0)
    return;
  finish(confirmAddTax(store_, sel_));
}

void openAddTaxDialog(QWidget* context, AppStore& store, const DateTime& period,
                      std::function<void(std::optional<int>)> done) {
  // The dialog's optional result is handed to done unchanged; it is empty when the dialog closes
  // without a value.
  showDialog(context, new AddTaxDialog(store, period), AddTaxDialog::kWidth)
      .then(context, [done](std::optional<int> added) { done(added); });
}

} // namespace qj
