/*
 * Edits opening balances: one right-aligned amount field per account row, with the totals, a
 * balance tag, an error line and a save button below. texts_ keeps the raw text typed for each
 * account code, starting from openingTexts. Every edit stores the new text and calls rebuild,
 * which recomputes data_ through openingPanel and updates the totals, the error, the red marks on
 * fields and the tag. save stores the balances only when that recomputation reports no error, then
 * shows a toast and finishes the panel.
 */
#include "ui/settings/opening_panel.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/icon_button.h"
#include "ui/components/panel_frame.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/overlay/toast.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace qj {

namespace {

// The frame pads its body by 22 already; these bring the list and footer to 26.
constexpr int kEdgeX = 4;
constexpr int kScrollBarRoom = 8; // the list's bar floats over its right edge
constexpr int kListPadY = 10, kRowPadY = 6;
constexpr int kCodeWidth = 70, kSideGap = 8, kFieldWidth = 120;
constexpr qreal kCode = 10, kName = 11.5, kSide = 10;
constexpr qreal kField = 11.5, kHint = 11;
constexpr int kFieldPad = 8;
constexpr qreal kFieldRadius = 9;
constexpr qreal kMarkedTint = 0.12;
constexpr int kFooterTop = 12, kFooterBottom = 16;
constexpr int kTotalsGap = 14, kTagGap = 10;
constexpr qreal kTotal = 11.5;

QColor tagColor(bool balanced) {
  const Skin& k = Skin::cur();
  return col(balanced ? k.green : k.red);
}

} // namespace

OpeningAmountEdit::OpeningAmountEdit(QWidget* parent) : FieldLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  applyTextStyle(this, txt(kField, col(Skin::cur().ink)));
  setTextMargins(kFieldPad, 0, kFieldPad, 0);
  setFixedWidth(kFieldWidth);
  // The height fits one line of the field's text plus 8 pixels above and below, rounded up to
  // whole pixels.
  setFixedHeight(int(std::ceil(txt(kField).lineBox())) + 2 * kFieldPad);
}

void OpeningAmountEdit::setMarked(bool on) {
  // Repaints only on a real change, because rebuild sets the mark on every field after each
  // keystroke.
  if (on == marked_) {
    return;
  }
  marked_ = on;
  update();
}

void OpeningAmountEdit::paintEvent(QPaintEvent* e) {
  {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (marked_) {
      const QPainterPath shape =
          superellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFieldRadius);
      p.fillPath(shape, withOpacity(k.red, kMarkedTint));
      p.setPen(QPen(col(k.red), 1));
      p.drawPath(shape);
    } else {
      p.fillPath(superellipse(QRectF(rect()), kFieldRadius), col(k.subtle));
    }
  }
  FieldLineEdit::paintEvent(e);
  // With text present, the base painting is all; an empty field gets a muted 0.00 hint, drawn
  // right-aligned inside the text area.
  if (!text().isEmpty()) {
    return;
  }
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()
                      ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
                      .marginsRemoved(textMargins());
  QPainter p(this);
  drawText(p, QRectF(r).adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
           QStringLiteral("0.00"), txt(kHint, col(Skin::cur().muted)));
}

OpeningPanel::OpeningPanel(AppStore& store, QWidget* parent)
    : PanelContent<std::monostate>(parent), store_(store), texts_(openingTexts(store)) {
  setObjectName(QStringLiteral("openingPanel"));
  data_ = openingPanel(store_, texts_);

  auto* body = new QWidget;
  auto* column = bareColumn(body);

  auto* scroll = clearScrollArea();
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  // The right padding is 4 + 8 = 12, so the floating scroll bar does not cover the amount fields.
  rows->setContentsMargins(kEdgeX, kListPadY, kEdgeX + kScrollBarRoom, kListPadY);
  rows->setSpacing(0);
  for (const OpeningRow& r : data_.rows) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, kRowPadY, 0, kRowPadY);
    row->setSpacing(0);
    auto* code = textLine(r.code, kCode, &Skin::muted);
    code->setFixedWidth(kCodeWidth);
    row->addWidget(code);
    auto* name = textLine(r.name, kName, &Skin::ink);
    // Long account names give way to the fixed-width code, side and field instead of widening the
    // row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(name, 1);
    row->addWidget(textLine(r.side, kSide, &Skin::muted));
    row->addSpacing(kSideGap);
    auto* field = new OpeningAmountEdit;
    field->setObjectName(QStringLiteral("openingPanel.") + r.code);
    // The text is set before the signal is connected, so filling the field does not count as an
    // edit.
    field->setText(r.text);
    connect(field, &QLineEdit::textChanged, this,
            [this, code = r.code](const QString& t) { editAmount(code, t); });
    // fields_ maps each account code to its field, so rebuild can mark the right field for each
    // row.
    fields_.insert(r.code, field);
    row->addWidget(field);
    rows->addLayout(row);
  }
  rows->addStretch(1);
  setClearContent(scroll, list);
  column->addWidget(scroll, 1);

  column->addWidget(new ThinDivider(1));
  auto* foot = new QVBoxLayout;
  foot->setContentsMargins(kEdgeX, kFooterTop, kEdgeX, kFooterBottom);
  foot->setSpacing(8);
  error_ = textLine(QString(), kTotal, &Skin::red, 500);
  error_->setObjectName(QStringLiteral("openingPanel.error"));
  error_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  foot->addWidget(error_);
  footer_ = new QHBoxLayout;
  footer_->setSpacing(0);
  debitTotal_ = textLine(QString(), kTotal, &Skin::ink);
  debitTotal_->setObjectName(QStringLiteral("openingPanel.debitTotal"));
  footer_->addWidget(debitTotal_);
  footer_->addSpacing(kTotalsGap);
  creditTotal_ = textLine(QString(), kTotal, &Skin::ink);
  creditTotal_->setObjectName(QStringLiteral("openingPanel.creditTotal"));
  footer_->addWidget(creditTotal_);
  footer_->addSpacing(kTagGap);
  // The tag goes in at index 4 (after the credit total's gap); rebuild() swaps it.
  footer_->addStretch(1);
  auto* saveBtn =
      new Btn({.label = QStringLiteral("保存"), .onTap = [this] { save(); }, .primary = true});
  saveBtn->setObjectName(QStringLiteral("openingPanel.save"));
  footer_->addWidget(saveBtn);
  foot->addLayout(footer_);
  column->addLayout(foot);

  auto* frame = new PanelFrame(QStringLiteral("期初余额"),
                               QStringLiteral("资产/成本类填借方，负债/权益类填贷方"), body, {},
                               [this] { closePanel(); });
  frame->closeButton()->setObjectName(QStringLiteral("openingPanel.close"));
  bareColumn(this)->addWidget(frame);
  rebuild();
}

void OpeningPanel::rebuild() {
  data_ = openingPanel(store_, texts_);
  debitTotal_->setText(data_.debitText);
  creditTotal_->setText(data_.creditText);
  error_->setText(data_.error);
  // The error line takes up room only while there is an error to show.
  error_->setVisible(!data_.error.isEmpty());
  for (const OpeningRow& r : data_.rows) {
    if (OpeningAmountEdit* field = fields_.value(r.code)) {
      // Fields whose text cannot be read or whose amount is too large are outlined in red; the
      // others are cleared.
      field->setMarked(r.unreadable || r.tooLarge);
    }
  }
  // A Tag keeps its text and colour; a new one takes the place of the old.
  if (!tag_ || tag_->text() != data_.tag || tag_->color() != tagColor(data_.balanced)) {
    auto* fresh = new Tag(data_.tag, tagColor(data_.balanced));
    fresh->setObjectName(QStringLiteral("openingPanel.tag"));
    if (tag_) {
      // replaceWidget hands back the layout item that held the old tag; both that item and the old
      // tag are deleted.
      delete footer_->replaceWidget(tag_, fresh);
      delete tag_;
    } else {
      // Index 4 follows the debit total, gap, credit total and gap (0–3), so the tag lands before
      // the stretch and the save button stays at the far right.
      footer_->insertWidget(4, fresh);
    }
    tag_ = fresh;
  }
  // An empty tag text hides the tag.
  tag_->setVisible(!data_.tag.isEmpty());
}

void OpeningPanel::editAmount(const QString& code, const QString& t) {
  texts_.insert(code, t);
  rebuild();
}

void OpeningPanel::save() {
  // Recomputes from the current texts first, so the check uses exactly what is typed.
  rebuild();
  if (!data_.error.isEmpty()) {
    // The red line says why; nothing is stored.
    return;
  }
  store_.setOpening(openingToSave(data_));
  showToast(this, kOpeningSavedToast);
  // finish carries no value; the monostate only fills the panel's result type.
  finish(std::monostate{});
}

void OpeningPanel::closePanel() { close(); }

} // namespace qj
