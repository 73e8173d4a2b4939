/*
 * Builds the read-only personal income-tax page from one snapshot: personalTaxPage is given the
 * store and the current clock time, and its result in data_ feeds every card. The constructor lays
 * out a heading row, one card per kind of income, and a lower row that pairs the settlement card
 * with the rules card at a 5:4 stretch, all inside a scrolled column. Nothing here reads the store
 * again, so the page shows what held when it was built.
 */
#include "ui/personal_tax/personal_tax.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "ui/components/glass.h"
#include "ui/components/num.h"
#include "ui/components/section_title.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/wrap_text.h"
#include "ui/personal_tax/settle_result.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
// Shared look for every card on the page, so the kind, settlement and rules cards have the same
// radius and padding.
constexpr CardLook kCard{.radius = 24, .insets = QMargins(20, 20, 20, 20)};
constexpr int kGap = 16;
constexpr int kSettleRowHeight = 32;
// Diameter of the rule bullet; ruleCard also uses it to centre the bullet on the first text line.
constexpr int kBullet = 5;
constexpr qreal kRuleText = 12.5;

// The small round bullet of a rule line.
class Bullet : public QWidget {
public:
  Bullet() { setFixedSize(kBullet, kBullet); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(col(Skin::cur().muted));
    p.drawEllipse(QRectF(rect()));
  }
};
} // namespace

PersonalTax::PersonalTax(AppStore& store, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("personalTax"));
  data_ = personalTaxPage(store, Clock::now());

  auto* content = new QWidget;
  auto* column = bareColumn(content, kGap);

  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(4, 4, 4, 0);
  heading->setSpacing(10);
  auto* year = textLine(data_.heading, 18, &Skin::ink, 600);
  year->setObjectName(QStringLiteral("personalTax.year"));
  heading->addWidget(year);
  heading->addWidget(new Tag(QStringLiteral("自然人 · 综合所得"), col(fixed::blue)));
  heading->addStretch(1);
  heading->addWidget(textLine(QStringLiteral("口径：2026 现行个税法"), 12, &Skin::muted));
  column->addLayout(heading);

  auto* kinds = new QHBoxLayout;
  kinds->setSpacing(kGap);
  // Each kind card gets stretch 1, so the cards share the row's width evenly however many kinds
  // the data holds; the index only makes each card's object names distinct, e.g.
  // personalTax.income0 and personalTax.tax0.
  for (int i = 0; i < data_.cards.size(); ++i) {
    kinds->addWidget(kindCard(data_.cards[i], i), 1);
  }
  column->addLayout(kinds);

  auto* lower = new QHBoxLayout;
  lower->setSpacing(kGap);
  lower->addWidget(settleCard(), 5);
  lower->addWidget(ruleCard(), 4);
  column->addLayout(lower);
  column->addStretch(1);

  scrollPage(this, content);
}

QWidget* PersonalTax::kindCard(const TaxKindCard& c, int index) {
  auto* box = new QWidget;
  auto* column = bareColumn(box);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(textLine(c.title, 14, &Skin::ink, 600));
  head->addStretch(1);
  head->addWidget(textLine(c.hint, 11, &Skin::muted));
  column->addLayout(head);
  column->addSpacing(14);
  column->addWidget(textLine(QStringLiteral("收入"), 11.5, &Skin::muted));
  column->addSpacing(2);
  auto* income = new Num(c.income, 19, 700);
  income->setObjectName(QStringLiteral("personalTax.income%1").arg(index));
  column->addWidget(income, 0, Qt::AlignLeft);
  column->addSpacing(10);
  column->addWidget(textLine(QStringLiteral("税额"), 11.5, &Skin::muted));
  column->addSpacing(2);
  // The tax keeps the light scheme's purple in both schemes.
  auto* tax = new Num(c.tax, 15, 600, col(fixed::purple));
  tax->setObjectName(QStringLiteral("personalTax.tax%1").arg(index));
  column->addWidget(tax, 0, Qt::AlignLeft);
  return pageCard(box, kCard);
}

QWidget* PersonalTax::settleCard() {
  auto* box = new QWidget;
  auto* column = bareColumn(box);
  column->addWidget(
      new SectionTitle(QStringLiteral("综合所得年度汇算"), QStringLiteral("次年 3/1–6/30")));
  column->addSpacing(10);
  for (const SettleLine& l : data_.settle) {
    // A rule entry draws no row: it becomes a 1-pixel divider with 6 pixels on either side, and
    // the loop moves on.
    if (l.kind == SettleLine::Kind::rule) {
      column->addSpacing(6);
      column->addWidget(new ThinDivider(1));
      column->addSpacing(6);
      continue;
    }
    const bool strong = l.kind == SettleLine::Kind::strong;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("personalTax.settleRow"));
    // A fixed height keeps every settlement row at 32 pixels, whether its text is strong or plain.
    row->setFixedHeight(kSettleRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* label =
        strong ? textLine(l.label, 13, &Skin::ink, 600) : textLine(l.label, 13, &Skin::sub);
    // The ignored horizontal policy lets the row squeeze a long label instead of widening the
    // card; the amount beside it keeps its natural width.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    line->addWidget(label, 1);
    auto* amount = textLine(l.amount, 13.5, &Skin::ink, strong ? 700 : 500);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(amount);
    column->addWidget(row);
  }
  column->addSpacing(12);
  // The refund flag picks the result box's colour and icon; the label and amount come already
  // formatted from the data.
  auto* result = new SettleResult(data_.refund, data_.resultLabel, data_.resultAmount);
  result->setObjectName(QStringLiteral("personalTax.result"));
  column->addWidget(result);
  column->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* PersonalTax::ruleCard() {
  auto* box = new QWidget;
  auto* column = bareColumn(box, 12);
  column->addWidget(new SectionTitle(QStringLiteral("计税口径")));
  const TextStyle style = txt(kRuleText, col(Skin::cur().sub), 1.5);
  for (const QString& rule : data_.rules) {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    // The bullet sits on the middle of the first line.
    auto* bulletBox = new QVBoxLayout;
    // The top margin puts the bullet's centre on the first line's centre. With a line box of 19
    // and no ink overflow, (19 − 5) / 2 = 7 pixels; the stretch below keeps the bullet at the top
    // when the text wraps.
    bulletBox->setContentsMargins(0, int((style.lineBox() - kBullet) / 2 + style.inkOverflow()), 0,
                                  0);
    bulletBox->addWidget(new Bullet);
    bulletBox->addStretch(1);
    line->addLayout(bulletBox);
    auto* t = new WrapText(rule, style, &Skin::sub, WrapText::Room::ink);
    t->setObjectName(QStringLiteral("personalTax.rule"));
    line->addWidget(t, 1);
    column->addLayout(line);
  }
  column->addStretch(1);
  return pageCard(box, kCard);
}

// Page factory entry; the page context is not used.
QWidget* makePersonalTax(AppStore& store, const PageContext&) { return new PersonalTax(store); }

} // namespace qj
