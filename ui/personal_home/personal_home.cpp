/*
 * Builds the personal home from the current year's data: four cards in two rows, the year's
 * figures beside the filing reminder on top, the income makeup beside the recent entries below.
 * The constructor sets up the holder column once; rebuild recomputes data_ from the store and the
 * clock and replaces the whole content widget, so every card method reads data_ and builds new
 * widgets with nothing kept between rebuilds. The one action, the filing link, calls the
 * navigation callback given at construction.
 */
#include "ui/personal_home/personal_home.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/icon_glyph.h"
#include "ui/components/let_go_later.h"
#include "ui/components/v_rule.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/num.h"
#include "ui/components/ring.h"
#include "ui/components/section_title.h"
#include "ui/components/share_bar.h"
#include "ui/components/sparkline.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/text_link.h"
#include "ui/components/thin_divider.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
// 22 px of inner space on every side of each card.
constexpr CardLook kCard{.insets = QMargins(22, 22, 22, 22)};
constexpr int kGap = 16;
constexpr int kTrendHeight = 54;
constexpr int kRuleHeight = 26;
constexpr int kRingSize = 68;
constexpr int kRingStroke = 6;
constexpr int kKindLabelWidth = 62;
constexpr int kKindAmountWidth = 86;
constexpr int kBarHeight = 5;
constexpr int kKindRowHeight = 34;
constexpr int kRecentRowHeight = 38;
constexpr int kRecentDateWidth = 46;
// Opacity of both ends of the reminder card's wash, 0.14 of full.
constexpr qreal kDueTint = 0.14;

// A caption over a figure.
QWidget* figure(const QString& caption, qint64 cents, const QColor& color, const char* name) {
  auto* box = new QWidget;
  auto* column = bareColumn(box, 4);
  column->addWidget(textLine(caption, 12, &Skin::muted));
  auto* num = new Num(cents, 15, 600, color);
  num->setObjectName(QLatin1String(name));
  column->addWidget(num, 0, Qt::AlignLeft);
  return box;
}
} // namespace

PersonalHome::PersonalHome(AppStore& store, std::function<void(int page)> onNavigate,
                           QWidget* parent)
    : QWidget(parent), store_(store), onNavigate_(std::move(onNavigate)) {
  setObjectName(QStringLiteral("personalHome"));
  auto* inner = new QWidget;
  // holder_ lives as long as the page; each rebuild adds its new content widget to it.
  holder_ = bareColumn(inner);
  scrollPage(this, inner);
  rebuild();
}

void PersonalHome::rebuild() {
  // Read at Clock::now(), so the year shown follows the clock at each rebuild.
  data_ = personalHome(store_, Clock::now());
  // The old content goes to letGoLater before content_ is replaced; on the first rebuild it is
  // still null.
  letGoLater(content_);
  content_ = new QWidget;
  auto* column = bareColumn(content_, kGap);
  auto* top = new QHBoxLayout;
  top->setSpacing(kGap);
  // Stretch 5 to 3 on top and 5 to 4 below: with 800 px to share, the top row splits about 500 and
  // 300, the bottom about 444 and 356.
  top->addWidget(yearCard(), 5);
  top->addWidget(dueCard(), 3);
  column->addLayout(top);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(kGap);
  bottom->addWidget(incomeCard(), 5);
  bottom->addWidget(recentCard(), 4);
  column->addLayout(bottom);
  // The trailing stretch keeps the cards at the top when the page is taller than they are.
  column->addStretch(1);
  holder_->addWidget(content_);
}

void PersonalHome::openFiling() {
  if (onNavigate_) {
    // Without a callback the link does nothing.
    onNavigate_(personalPage::filing);
  }
}

QWidget* PersonalHome::yearCard() {
  const Skin& k = Skin::cur();
  // Red only for a negative net; zero and above are green. The tag and the net figure share this
  // colour, so they always agree.
  const QColor netColour = col(data_.net < 0 ? k.red : k.green);
  auto* box = new QWidget;
  auto* column = bareColumn(box);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  heading->addWidget(textLine(data_.heading, 13, &Skin::muted));
  auto* tag = new Tag(data_.netTag, netColour);
  tag->setObjectName(QStringLiteral("personalHome.netTag"));
  heading->addWidget(tag);
  heading->addStretch(1);
  auto* person = textLine(data_.person, 12, &Skin::muted);
  person->setObjectName(QStringLiteral("personalHome.person"));
  heading->addWidget(person);
  column->addLayout(heading);
  column->addSpacing(14);

  auto* income = new QHBoxLayout;
  income->setSpacing(6);
  income->addWidget(textLine(QStringLiteral("¥"), 20, &Skin::muted), 0, Qt::AlignBottom);
  auto* total = new Num(data_.income, 40, 700);
  total->setObjectName(QStringLiteral("personalHome.income"));
  income->addWidget(total, 0, Qt::AlignBottom);
  income->addSpacing(6);
  income->addWidget(textLine(QStringLiteral("本年收入"), 12, &Skin::muted), 0, Qt::AlignBottom);
  income->addStretch(1);
  column->addLayout(income);
  column->addSpacing(12);

  // The trend keeps the light scheme's blue in both schemes.
  auto* trend = new Sparkline(data_.trend, col(fixed::blue), kTrendHeight);
  trend->setObjectName(QStringLiteral("personalHome.trend"));
  column->addWidget(trend);
  column->addSpacing(14);

  auto* figures = new QHBoxLayout;
  figures->setSpacing(20);
  figures->addWidget(
      figure(QStringLiteral("支出"), data_.expense, col(k.sub), "personalHome.expense"));
  // A short vertical rule, centred, between each pair of the three figures.
  figures->addWidget(new VRule(1, kRuleHeight), 0, Qt::AlignVCenter);
  figures->addWidget(figure(QStringLiteral("结余"), data_.net, netColour, "personalHome.net"));
  figures->addWidget(new VRule(1, kRuleHeight), 0, Qt::AlignVCenter);
  figures->addWidget(
      figure(QStringLiteral("应税收入"), data_.taxableIncome, col(k.sub), "personalHome.taxable"));
  figures->addStretch(1);
  column->addLayout(figures);
  return pageCard(box, kCard);
}

QWidget* PersonalHome::dueCard() {
  auto* box = new QWidget;
  auto* column = bareColumn(box);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(6);
  heading->addWidget(new IconGlyph(QStringLiteral("calendar"), 16, &Skin::sub));
  heading->addWidget(textLine(QStringLiteral("申报提示"), 13, &Skin::sub, 500));
  heading->addStretch(1);
  // The year as a plain number, such as 2026, with no separators.
  heading->addWidget(textLine(QString::number(data_.year), 12, &Skin::muted));
  column->addLayout(heading);
  column->addSpacing(16);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(16);
  // Not added to a layout here: the days count is passed to the Ring as its last argument.
  auto* days = textLine(QString::number(data_.daysLeft), 17, &Skin::ink, 700);
  days->setObjectName(QStringLiteral("personalHome.daysLeft"));
  days->setAlignment(Qt::AlignCenter);
  // The ring keeps the light scheme's purple in both schemes.
  auto* ring = new Ring(data_.ring, kRingSize, kRingStroke, col(fixed::purple), days);
  ring->setObjectName(QStringLiteral("personalHome.ring"));
  middle->addWidget(ring, 0, Qt::AlignVCenter);
  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  auto* task = textLine(data_.taskLabel, 14, &Skin::ink, 600);
  task->setObjectName(QStringLiteral("personalHome.task"));
  side->addWidget(task);
  auto* due = textLine(data_.dueLine, 12, &Skin::muted);
  due->setObjectName(QStringLiteral("personalHome.due"));
  side->addWidget(due);
  auto* link =
      new TextLink(QStringLiteral("去申报 ›"), txt(12.5, col(fixed::purple), 0, 0, true, 600),
                   [this] { openFiling(); });
  link->setObjectName(QStringLiteral("personalHome.openFiling"));
  side->addSpacing(2);
  side->addWidget(link, 0, Qt::AlignLeft); // a fixed width must not narrow the column
  middle->addLayout(side, 1);
  column->addLayout(middle);
  column->addSpacing(16);
  column->addWidget(new ThinDivider(1));
  column->addSpacing(12);

  column->addWidget(textLine(QStringLiteral("年度个税试算"), 12, &Skin::muted));
  column->addSpacing(4);
  auto* settle = new QHBoxLayout;
  settle->setSpacing(8);
  // The yearly tax trial figure, followed by its caption on the same baseline.
  auto* figureNum = new Num(data_.settlement, 22, 700);
  figureNum->setObjectName(QStringLiteral("personalHome.settlement"));
  settle->addWidget(figureNum, 0, Qt::AlignBottom);
  auto* caption = textLine(data_.settleCaption, 12, &Skin::sub);
  caption->setObjectName(QStringLiteral("personalHome.settleCaption"));
  settle->addWidget(caption, 0, Qt::AlignBottom);
  settle->addStretch(1);
  column->addLayout(settle);
  column->addStretch(1);

  // A soft pink-to-blue wash instead of the plain glass fill.
  QLinearGradient wash(0, 0, 1, 1);
  wash.setColorAt(0, withOpacity(fixed::pink, kDueTint));
  wash.setColorAt(1, withOpacity(fixed::blue, kDueTint));
  return pageCard(box, kCard, wash);
}

QWidget* PersonalHome::incomeCard() {
  auto* box = new QWidget;
  auto* column = bareColumn(box);
  column->addWidget(new SectionTitle(QStringLiteral("收入构成"), QStringLiteral("本年")));
  column->addSpacing(10);
  // One fixed-height row per kind, in the order of data_.kinds; with no kinds the card holds just
  // its title over the stretch.
  for (const HomeKindRow& r : data_.kinds) {
    auto* row = new QWidget;
    row->setFixedHeight(kKindRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* label = textLine(r.label, 12.5, &Skin::sub);
    // The label and amount widths are fixed, so every bar starts and ends at the same x and the
    // shares compare by length alone.
    label->setFixedWidth(kKindLabelWidth);
    line->addWidget(label);
    // Salary in the light scheme's blue, the other kinds in its purple, in both schemes.
    auto* bar = new ShareBar(
        r.share, col(r.kind == IncomeKind::salary ? fixed::blue : fixed::purple), kBarHeight);
    bar->setObjectName(QStringLiteral("personalHome.kindBar"));
    // The kind is also stored as an int property on the bar.
    bar->setProperty("kind", int(r.kind));
    line->addWidget(bar, 1);
    auto* amount = textLine(r.amount, 12.5, &Skin::sub);
    amount->setFixedWidth(kKindAmountWidth);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(amount);
    column->addWidget(row);
  }
  column->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* PersonalHome::recentCard() {
  auto* box = new QWidget;
  auto* column = bareColumn(box);
  column->addWidget(new SectionTitle(QStringLiteral("最近流水")));
  column->addSpacing(6);
  // With no recent entries the hint takes the card's free height, and the function returns before
  // the row loop and the trailing stretch.
  if (data_.recent.isEmpty()) {
    auto* empty =
        new EmptyState(QStringLiteral("inbox"), QStringLiteral("还没有流水，去「流水」页记第一笔"));
    empty->setObjectName(QStringLiteral("personalHome.empty"));
    column->addWidget(empty, 1);
    return pageCard(box, kCard);
  }
  for (const HomeRecentRow& r : data_.recent) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("personalHome.recent"));
    row->setFixedHeight(kRecentRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* date = textLine(r.date, 12, &Skin::muted);
    date->setFixedWidth(kRecentDateWidth);
    line->addWidget(date);
    auto* title = textLine(r.title, 13, &Skin::ink);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); // long names elide
    line->addWidget(title, 1);
    // Income amounts in green, all others in the sub colour.
    line->addWidget(textLine(r.amount, 13, r.income ? &Skin::green : &Skin::sub, 600));
    column->addWidget(row);
  }
  column->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* makePersonalHome(AppStore& store, const PageContext& context) {
  // context.onNavigate is the callback openFiling later calls.
  return new PersonalHome(store, context.onNavigate);
}

} // namespace qj
