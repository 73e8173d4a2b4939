/*
 * Builds the company dashboard from a snapshot of the store taken at the current clock time. The
 * scroll area and its holder column are created once. Each rebuild recomputes the snapshot, hands
 * the old content widget to letGoLater and adds freshly built content made of a quick-action bar
 * and three rows of paired cards. The card builders read only data_, which each rebuild replaces,
 * and their taps lead to navigate or addKinds. Optional test switches call the same actions once
 * after a delay.
 */
#include "ui/dashboard/dashboard_page.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/circle_mark.h"
#include "ui/components/clamp_text.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/icon_glyph.h"
#include "ui/components/let_go_later.h"
#include "ui/components/v_rule.h"

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/num.h"
#include "ui/components/ring.h"
#include "ui/components/section_title.h"
#include "ui/components/sparkline.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/dashboard/dashboard_parts.h"
#include "ui/overlay/toast.h"
#include "ui/shell/dialog_openers.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

namespace {
// No backdrop blur: the cards scroll, and a blurred backdrop would lag behind them.
constexpr qreal kRadius = 22, kBlur = 0;
// Every card shares this look, with a zero blur and the same radius as the quick bar.
constexpr CardLook kCard{.radius = kRadius, .blur = kBlur, .insets = QMargins(20, 18, 20, 18)};
constexpr int kGap = 14;
// This is the height of a voucher row, and to-do rows are 4 pixels taller.
constexpr int kListRow = 38;
// Fixed label and amount widths keep the tax bars and voucher summaries lined up from row to row.
constexpr int kTaxLabelW = 74, kTaxAmountW = 82;
constexpr int kCodeW = 62, kVoucherAmountW = 100;
constexpr int kRingSize = 84, kRingStroke = 7;
constexpr int kSparkHeight = 58;

// Takes a literal colour rather than a skin role and ignores the mouse, so clicks go to its
// parent.
TextLine* fixedText(const QString& s, qreal size, Argb color, int weight = 400) {
  auto* t = new TextLine(s, txt(size, col(color), 0, 0, true, weight));
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  return t;
}

// Formats an amount given in cents through money, with its second argument set to true.
QString yuan(qint64 cents) { return money(cents, true); }

QWidget* vrule(int height) { return new VRule(1, height); }

// Builds a small button with an object name, so it can be found by name. The primary flag is off
// unless it is asked for.
Btn* smallButton(const QString& label, const char* name, std::function<void()> tap,
                 bool primary = false) {
  auto* b = new Btn({.label = label, .onTap = std::move(tap), .primary = primary, .small = true});
  b->setObjectName(QLatin1String(name));
  return b;
}

} // namespace

DashboardPage::DashboardPage(AppStore& store, PageContext context, QWidget* parent)
    : QWidget(parent), store_(store), context_(std::move(context)) {
  setObjectName(QStringLiteral("dashboard"));
  auto* scroll = clearScrollArea();
  auto* inner = new QWidget;
  // holder_ is the column inside the scroll area that rebuild fills. It outlives every rebuild,
  // while content_ is swapped out.
  holder_ = bareColumn(inner);
  setClearContent(scroll, inner);
  auto* outer = bareColumn(this);
  outer->addWidget(scroll);

  // The hooks start before the first rebuild, but they fire only after kHookDelayMs, by which time
  // data_ has been filled.
  startHooks(context_.services.switches);
  rebuild();
}

// The test switches run once per showing of the page: a store change rebuilds the content of
// this same page, so it does not start them again.
void DashboardPage::startHooks(const ScreenSwitches& switches) {
  // Each timer uses the page as its context object, so a page destroyed before the delay ends
  // never runs the lambda.
  if (switches.taxDialog)
    QTimer::singleShot(kHookDelayMs, this, [this] {
      // A page that is hidden by the time the timer fires skips the hook.
      if (!isHidden())
        addKinds();
    });
  // The list is copied into the lambda because switches is only a reference that may be gone by
  // the time the timer fires.
  if (const QString add = switches.taxAdd; !add.isEmpty())
    QTimer::singleShot(kHookDelayMs, this, [this, add] {
      if (!isHidden())
        addFeesFromHook(add);
    });
}

void DashboardPage::rebuild() {
  // The snapshot is taken first, because every make* call below reads data_.
  data_ = dashboard(store_, Clock::now());
  // The previous content goes to letGoLater before the new content is built. On the first rebuild
  // content_ is still null.
  letGoLater(content_);
  content_ = makeContent();
  holder_->addWidget(content_);
}

QWidget* DashboardPage::makeContent() {
  auto* box = new QWidget;
  auto* c = bareColumn(box, kGap);
  c->addWidget(makeQuickBar());
  // Adds two cards side by side with stretch factors, so the rows share their width roughly 5 to 3
  // or 5 to 4.
  const auto pair = [&](QWidget* a, int wa, QWidget* b, int wb) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kGap);
    row->addWidget(a, wa);
    row->addWidget(b, wb);
    c->addLayout(row);
  };
  pair(makeOverview(), 5, makeFilingCard(), 3);
  pair(makeTodoCard(), 5, makeTaxCard(), 4);
  pair(makeRecentVouchers(), 5, makeInvoiceCard(), 4);
  c->addStretch(1);
  return box;
}

QWidget* DashboardPage::makeQuickBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  struct Action {
    const char* name;
    QString title, subtitle, icon;
    Argb Skin::*color;
    std::function<void()> tap;
  };
  // Each quick action has an object name, title, subtitle, icon, skin colour role and tap. Two
  // actions only navigate, one opens the add-tax dialog and one opens the filing calendar page.
  const Action actions[] = {
      {"dashboard.newVoucher", QStringLiteral("记一笔"), QStringLiteral("企业记账 · 新建凭证"),
       QStringLiteral("note_edit"), &Skin::blue, [this] { navigate(companyPage::vouchers); }},
      {"dashboard.addKinds", QStringLiteral("添加税种"), QStringLiteral("按所属期进申报表"),
       QStringLiteral("list_add"), &Skin::purple, [this] { addKinds(); }},
      {"dashboard.importInvoices", QStringLiteral("导入发票"), QStringLiteral("销项与进项登记"),
       QStringLiteral("file_upload"), &Skin::pink, [this] { navigate(companyPage::invoices); }},
      {"dashboard.openCalendar", QStringLiteral("申报日历"), QStringLiteral("按征期逐项核对"),
       QStringLiteral("calendar_check"), &Skin::green, [this] { navigate(companyPage::filing); }},
  };
  bool first = true;
  for (const Action& a : actions) {
    // A rule goes only between tiles, so the four tiles get three rules and each tile has an equal
    // stretch.
    if (!first)
      row->addWidget(vrule(30), 0, Qt::AlignVCenter);
    first = false;
    row->addWidget(
        new QuickTile(QLatin1String(a.name), a.title, a.subtitle, a.icon, a.color, a.tap), 1);
  }
  // The bar sits in a glass panel with the card radius and blur but tighter 6 pixel insets.
  return new Glass({.radius = kRadius, .blur = kBlur, .insets = QMargins(6, 6, 6, 6)}, bar);
}

QWidget* DashboardPage::makeOverview() {
  const Skin& k = Skin::cur();
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("dashboard.overview"));
  auto* c = bareColumn(box);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  auto* month = passiveTextLine(data_.monthLabel, 12, &Skin::muted);
  month->setObjectName(QStringLiteral("dashboard.month"));
  head->addWidget(month);
  // The change tag appears only when the snapshot provides one. It is green when changeUp is set
  // and red otherwise.
  if (!data_.changeTag.isEmpty()) {
    auto* tag = new Tag(data_.changeTag, col(data_.changeUp ? k.green : k.red));
    tag->setObjectName(QStringLiteral("dashboard.change"));
    head->addWidget(tag);
  }
  head->addStretch(1);
  head->addWidget(passiveTextLine(QStringLiteral("经营概览"), 12, &Skin::muted));
  c->addLayout(head);
  c->addSpacing(10);
  auto* figure = new QHBoxLayout;
  figure->setSpacing(6);
  figure->addWidget(passiveTextLine(QStringLiteral("¥"), 18, &Skin::muted), 0, Qt::AlignBottom);
  // The revenue figure, the yen sign and the caption are all bottom-aligned, so their baselines
  // sit together despite the different sizes.
  auto* num = new Num(data_.revenue, 44, 700);
  num->setObjectName(QStringLiteral("dashboard.revenue"));
  figure->addWidget(num, 0, Qt::AlignBottom);
  figure->addSpacing(6);
  figure->addWidget(passiveTextLine(QStringLiteral("营业收入"), 12, &Skin::muted), 0,
                    Qt::AlignBottom);
  figure->addStretch(1);
  c->addLayout(figure);
  c->addSpacing(8);
  auto* spark = new Sparkline(data_.series, col(fixed::blue), kSparkHeight);
  spark->setObjectName(QStringLiteral("dashboard.spark"));
  c->addWidget(spark);
  c->addSpacing(12);
  auto* metrics = new QHBoxLayout;
  metrics->setSpacing(18);
  // Adds one captioned amount column with an equal stretch. Vertical rules are added between the
  // calls, not inside the helper.
  const auto metric = [&](const QString& caption, qint64 cents, Argb Skin::*role,
                          const char* name) {
    auto* m = new QWidget;
    auto* mc = bareColumn(m, 4);
    mc->addWidget(passiveTextLine(caption, 10.5, &Skin::muted));
    auto* v = passiveTextLine(yuan(cents), 16, role, 600);
    v->setObjectName(QLatin1String(name));
    mc->addWidget(v);
    metrics->addWidget(m, 1);
  };
  metric(QStringLiteral("成本"), data_.cost, &Skin::sub, "dashboard.cost");
  metrics->addWidget(vrule(26), 0, Qt::AlignVCenter);
  metric(QStringLiteral("费用"), data_.expense, &Skin::sub, "dashboard.expense");
  metrics->addWidget(vrule(26), 0, Qt::AlignVCenter);
  // A negative profit is red, and zero or more is green.
  metric(QStringLiteral("利润"), data_.profit, data_.profit < 0 ? &Skin::red : &Skin::green,
         "dashboard.profit");
  c->addLayout(metrics);
  c->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* DashboardPage::makeFilingCard() {
  const Skin& k = Skin::cur();
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("dashboard.filing"));
  auto* c = bareColumn(box);
  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  head->addWidget(new IconGlyph(QStringLiteral("calendar"), 16, col(fixed::pink)));
  head->addWidget(passiveTextLine(QStringLiteral("本期申报"), 13, &Skin::ink, 600));
  head->addStretch(1);
  auto* period = passiveTextLine(data_.period, 11.5, &Skin::muted);
  period->setObjectName(QStringLiteral("dashboard.period"));
  head->addWidget(period);
  c->addLayout(head);
  c->addSpacing(12);

  auto* main = new QHBoxLayout;
  main->setSpacing(16);
  auto* inside = new QWidget;
  // The day count and its caption are centred inside the ring by a stretch above and below them.
  auto* ic = bareColumn(inside);
  ic->addStretch(1);
  auto* days = passiveTextLine(data_.ringNumber, 23, &Skin::ink, 700);
  days->setObjectName(QStringLiteral("dashboard.days"));
  days->setAlignment(Qt::AlignCenter);
  ic->addWidget(days);
  auto* caption = passiveTextLine(data_.ringCaption, 10, &Skin::muted);
  caption->setObjectName(QStringLiteral("dashboard.daysCaption"));
  caption->setAlignment(Qt::AlignCenter);
  ic->addWidget(caption);
  ic->addStretch(1);
  auto* ring = new Ring(data_.ringFill, kRingSize, kRingStroke,
                        data_.ringRed ? col(k.red) : col(fixed::pink), inside);
  ring->setObjectName(QStringLiteral("dashboard.ring"));
  main->addWidget(ring);
  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  side->addStretch(1);
  auto* title = passiveTextLine(data_.dueTitle, 15, &Skin::ink, 600);
  title->setObjectName(QStringLiteral("dashboard.dueTitle"));
  side->addWidget(title);
  auto* line = passiveTextLine(data_.dueLine, 11, &Skin::muted);
  line->setObjectName(QStringLiteral("dashboard.dueLine"));
  side->addWidget(line);
  side->addSpacing(6);
  auto* go = smallButton(
      QStringLiteral("去申报"), "dashboard.goFile", [this] { navigate(companyPage::filing); },
      true);
  side->addWidget(go, 0, Qt::AlignLeft);
  side->addStretch(1);
  main->addLayout(side, 1);
  c->addLayout(main);
  c->addSpacing(12);
  c->addWidget(new ThinDivider(1));
  c->addSpacing(6);
  // With no open lines, a placeholder is shown and the loop below adds nothing.
  if (data_.open.isEmpty()) {
    auto* none = passiveTextLine(QStringLiteral("本期没有待申报事项"), 11, &Skin::muted);
    none->setObjectName(QStringLiteral("dashboard.noOpen"));
    c->addWidget(none);
  }
  for (const DashboardOpenLine& o : data_.open) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dashboard.openTask"));
    // Each open row carries its label as a property, so a row can be identified without reading
    // its text.
    row->setProperty("label", o.label);
    row->setFixedHeight(26);
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    auto* dot = new QWidget;
    dot->setFixedSize(4, 4);
    dot->setAutoFillBackground(true);
    QPalette pal = dot->palette();
    // The dot's palette window colour, together with auto-fill, paints the 4 by 4 square red for
    // an overdue task and purple otherwise.
    pal.setColor(QPalette::Window, col(o.overdue ? k.red : fixed::purple));
    dot->setPalette(pal);
    r->addWidget(dot);
    r->addWidget(passiveTextLine(o.label, 11, &Skin::sub), 1);
    r->addWidget(passiveTextLine(o.date + QStringLiteral("  ") + o.status, 10.5, &Skin::muted));
    c->addWidget(row);
  }
  c->addStretch(1);
  // The card's gradient fades from pink through purple to blue, with its opacity falling from 0.16
  // to 0.10.
  QLinearGradient g(0, 0, 1, 1);
  g.setColorAt(0, withOpacity(fixed::pink, 0.16));
  g.setColorAt(0.5, withOpacity(fixed::purple, 0.13));
  g.setColorAt(1, withOpacity(fixed::blue, 0.10));
  return pageCard(box, kCard, g);
}

QWidget* DashboardPage::makeTodoCard() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("dashboard.todo"));
  auto* c = bareColumn(box);
  auto* count =
      passiveTextLine(QString::number(data_.todoActive) + QStringLiteral(" 项"), 12, &Skin::muted);
  count->setObjectName(QStringLiteral("dashboard.todoCount"));
  c->addWidget(new SectionTitle(QStringLiteral("待办"), QString(), count));
  c->addSpacing(8);
  for (const DashboardTodo& t : data_.todos) {
    // The page number is copied into the tap lambda because t refers into data_, which the next
    // rebuild replaces.
    const int page = t.page;
    auto* row = new TapRow(QStringLiteral("dashboard.todoRow"), [this, page] { navigate(page); });
    row->setProperty("label", t.label);
    row->setProperty("count", t.count);
    row->setFixedHeight(kListRow + 4);
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(8, 0, 8, 0);
    r->setSpacing(10);
    // The icon is blue when the item has pending work and muted when its count is zero.
    r->addWidget(new IconGlyph(t.icon, 18, t.count > 0 ? &Skin::blue : &Skin::muted));
    r->addWidget(passiveTextLine(t.label, 12.5, &Skin::sub), 1);
    // A zero count shows a green check instead of a number pill.
    if (t.count == 0) {
      r->addWidget(new IconGlyph(QStringLiteral("check"), 16, &Skin::green));
    } else {
      auto* pill = new Tag(QString::number(t.count), col(Skin::cur().blue));
      pill->setObjectName(QStringLiteral("dashboard.todoPill"));
      // The pill ignores the mouse, so a click on it reaches the TapRow and navigates.
      pill->setAttribute(Qt::WA_TransparentForMouseEvents);
      r->addWidget(pill);
    }
    r->addWidget(new IconGlyph(QStringLiteral("chevron_right"), 14, &Skin::muted));
    c->addWidget(row);
  }
  c->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* DashboardPage::makeTaxCard() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("dashboard.tax"));
  auto* c = bareColumn(box);
  auto* total = passiveTextLine(yuan(data_.taxTotal), 14, &Skin::ink, 700);
  total->setObjectName(QStringLiteral("dashboard.taxTotal"));
  c->addWidget(new SectionTitle(QStringLiteral("本期税负"), QString(), total));
  c->addSpacing(10);
  // Each tax row stores its label and amount as properties and draws a bar of its share between
  // the fixed-width label and amount.
  for (const DashboardTax& t : data_.taxes) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dashboard.taxRow"));
    row->setProperty("label", t.label);
    row->setProperty("amount", t.amount);
    row->setFixedHeight(30);
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(10);
    auto* label = passiveTextLine(t.label, 12, &Skin::sub);
    label->setFixedWidth(kTaxLabelW);
    r->addWidget(label);
    r->addWidget(new TaxBar(t.share, t.color), 1, Qt::AlignVCenter);
    auto* amount = passiveTextLine(yuan(t.amount), 12, &Skin::ink, 500);
    amount->setFixedWidth(kTaxAmountW);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addWidget(amount);
    c->addWidget(row);
  }
  c->addSpacing(8);
  c->addWidget(new ThinDivider(1));
  c->addSpacing(8);
  auto* foot = new QHBoxLayout;
  foot->setSpacing(6);
  foot->addWidget(new IconGlyph(QStringLiteral("info"), 14, &Skin::muted));
  // The footnote names the basis of the estimate, chosen by whether the company pays general VAT.
  auto* basis = passiveTextLine(data_.generalVat ? QStringLiteral("一般纳税人 · 可抵扣进项")
                                                 : QStringLiteral("小规模纳税人 · 1% 征收率"),
                                10.5, &Skin::muted);
  basis->setObjectName(QStringLiteral("dashboard.taxBasis"));
  foot->addWidget(basis, 1);
  // The basis note is not a button. Its meaning is given only as a tooltip.
  auto* hint = new TextLine(QStringLiteral("测算口径"), txt(10.5), &Skin::blue);
  hint->setToolTip(QStringLiteral("按当前账簿与发票台账测算，最终以电子税务局申报为准"));
  foot->addWidget(hint);
  c->addLayout(foot);
  c->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* DashboardPage::makeRecentVouchers() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("dashboard.vouchers"));
  auto* c = bareColumn(box);
  c->addWidget(new SectionTitle(QStringLiteral("最近凭证"), QString(),
                                smallButton(QStringLiteral("全部"), "dashboard.allVouchers",
                                            [this] { navigate(companyPage::vouchers); })));
  c->addSpacing(8);
  // An empty month shows an empty state, and the loop then adds no rows.
  if (data_.recent.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本月还没有凭证"),
                                 QStringLiteral("新增一张凭证开始记账"));
    empty->setObjectName(QStringLiteral("dashboard.noVouchers"));
    c->addWidget(empty);
  }
  for (const DashboardVoucher& v : data_.recent) {
    // Every voucher row opens the voucher page as a whole rather than the one voucher. The row
    // keeps its code as a property.
    auto* row = new TapRow(QStringLiteral("dashboard.voucher"),
                           [this] { navigate(companyPage::vouchers); });
    row->setProperty("code", v.code);
    row->setFixedHeight(kListRow);
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(8, 0, 8, 0);
    r->setSpacing(10);
    auto* code = passiveTextLine(v.code, 12, &Skin::muted);
    code->setFixedWidth(kCodeW);
    r->addWidget(code);
    r->addWidget(new ClampText(v.summary, txt(12.5), &Skin::ink, 1), 1);
    auto* amount = passiveTextLine(v.amount, 12.5, &Skin::ink, 500);
    amount->setFixedWidth(kVoucherAmountW);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addWidget(amount);
    // The mark reflects the posted flag and is green when the voucher is posted.
    r->addWidget(new CircleMark(v.posted, 16, v.posted ? &Skin::green : &Skin::muted));
    c->addWidget(row);
  }
  c->addStretch(1);
  return pageCard(box, kCard);
}

QWidget* DashboardPage::makeInvoiceCard() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("dashboard.invoices"));
  auto* c = bareColumn(box);
  c->addWidget(new SectionTitle(QStringLiteral("发票"), QString(),
                                smallButton(QStringLiteral("管理"), "dashboard.manageInvoices",
                                            [this] { navigate(companyPage::invoices); })));
  c->addSpacing(10);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(10);
  // Builds one tinted glass tile with a coloured label, a count in sheets and a yuan sum. The
  // count and sum are also set as properties on the tile.
  const auto stat = [&](const QString& label, Argb color, int count, qint64 sum, const char* name) {
    auto* inner = new QWidget;
    auto* ic = bareColumn(inner, 6);
    auto* head = new QHBoxLayout;
    head->addWidget(fixedText(label, 12, color, 600));
    head->addStretch(1);
    head->addWidget(
        passiveTextLine(QString::number(count) + QStringLiteral(" 张"), 11, &Skin::muted));
    ic->addLayout(head);
    auto* v = passiveTextLine(yuan(sum), 15, &Skin::ink, 600);
    ic->addWidget(v);
    // Both gradient stops use the same colour at 7%, so the tile gets a flat tint rather than a
    // fade.
    QLinearGradient tint(0, 0, 1, 1);
    tint.setColorAt(0, withOpacity(color, 0.07));
    tint.setColorAt(1, withOpacity(color, 0.07));
    auto* tile =
        new Glass({.radius = 14, .insets = QMargins(14, 12, 14, 12), .gradient = tint}, inner);
    tile->setObjectName(QLatin1String(name));
    tile->setProperty("count", count);
    tile->setProperty("sum", sum);
    tiles->addWidget(tile, 1);
  };
  stat(QStringLiteral("销项"), fixed::pink, data_.salesCount, data_.salesTotal, "dashboard.sales");
  stat(QStringLiteral("进项"), fixed::blue, data_.purchaseCount, data_.purchaseTotal,
       "dashboard.purchases");
  c->addLayout(tiles);
  c->addSpacing(10);
  auto* strip = new QHBoxLayout;
  strip->setSpacing(6);
  strip->addWidget(new IconGlyph(QStringLiteral("receipt"), 14, &Skin::muted));
  strip->addWidget(passiveTextLine(QStringLiteral("销项税额"), 11.5, &Skin::sub), 1);
  auto* tax = passiveTextLine(yuan(data_.salesTax), 12, &Skin::ink, 600);
  tax->setObjectName(QStringLiteral("dashboard.salesTax"));
  strip->addWidget(tax);
  c->addLayout(strip);
  c->addStretch(1);
  return pageCard(box, kCard);
}

void DashboardPage::navigate(int page) {
  // Without an onNavigate handler, taps that navigate do nothing.
  if (context_.onNavigate)
    context_.onNavigate(page);
}

void DashboardPage::addKinds() {
  openAddTaxDialog(this, store_, data_.focus, [this](std::optional<int> added) {
    // A cancelled dialog (no value) or a dialog that added nothing leaves the page as it is, with
    // no rebuild and no toast.
    if (!added || *added == 0)
      return;
    const int n = *added;
    // The page is rebuilt before the toast, so the new tasks are already on the page when the
    // count appears.
    rebuild();
    showToast(this, QStringLiteral("已加入 %1 项申报任务").arg(n));
  });
}

void DashboardPage::addFeesFromHook(const QString& list) {
  // The fees are added to the store and the page is rebuilt, so data_ holds them before navigation
  // moves to the filing page.
  addFeesFromList(store_, list, Clock::now());
  rebuild();
  navigate(companyPage::filing);
}

// A factory that returns a page without a parent, leaving ownership to the caller.
QWidget* makeDashboardPage(AppStore& store, const PageContext& context) {
  return new DashboardPage(store, context);
}

} // namespace qj
