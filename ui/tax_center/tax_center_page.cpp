/*
 * Lays out the tax centre as a grid of glass cards drawn from one TaxCenterPageData snapshot.
 * rebuild recomputes data_ from the store and the TaxCenterView (the shown month), drops the old
 * scroll area and builds a fresh one. Every build method reads data_, so they depend on
 * taxCenterPage having run first. Each user action changes the view or the store and then calls
 * rebuild, so no single widget is patched in place. Employee edits go through an EmployeeDialog
 * whose result is written to the store, after which the page rebuilds.
 */
#include "ui/tax_center/tax_center_page.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/let_go_later.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/month_steps.h"
#include "ui/components/section_title.h"
#include "ui/components/segmented.h"
#include "ui/components/table_head.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/shell/page_factories.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/tax_center/employee_dialog.h"
#include "ui/tax_center/tax_parts.h"

namespace qj {

namespace {
constexpr qreal kCardRadius = 24;
constexpr qreal kCardBlur = 18;
const QMargins kCardInsets(20, 18, 20, 18);
constexpr int kGap = 16;
constexpr int kTopBarHeight = 52;
// Column stretch weights: of the width beyond the minimum, the left column takes 5/9 and the right
// 4/9.
constexpr int kLeftWeight = 5, kRightWeight = 4;
constexpr qreal kBigFigure = 26;
constexpr int kQuotaBar = 3, kPrepaidBar = 5;
constexpr int kHeadHeight = 34, kRowHeight = 40;
constexpr int kTile = 40;
// Flex shares of the five employee table columns. The head and every row use the same list, so the
// cells line up; the shares sum to 100.
const QList<int> kIitFlex{18, 22, 20, 20, 20};

QVBoxLayout* cardColumn(QWidget* body) {
  auto* column = bareColumn(body);
  return column;
}

// Every card gets the same radius, blur and insets, and is named after its content.
Glass* card(QWidget* body, const char* name) {
  Glass* g = pageCard(body, {.radius = kCardRadius, .blur = kCardBlur, .insets = kCardInsets});
  g->setObjectName(QLatin1String(name));
  return g;
}

// "应纳 " in `sub` and the amount large, sharing a baseline band; `extra` follows at the right.
QWidget* bigFigure(const QString& caption, const QString& value, const char* name,
                   QWidget* extra = nullptr) {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  // Both texts align to the bottom of the row, so the small caption sits low beside the large
  // figure instead of being centred on it.
  row->addWidget(new TextLine(caption, txt(13, QColor()), &Skin::sub), 0, Qt::AlignBottom);
  auto* v = new TextLine(value, txt(kBigFigure, QColor(), 1.15, 0, true, 600), &Skin::ink);
  v->setObjectName(QLatin1String(name));
  row->addWidget(v, 0, Qt::AlignBottom);
  if (extra) {
    row->addSpacing(10);
    row->addWidget(extra, 0, Qt::AlignBottom);
  }
  // The trailing stretch keeps the group at the left however wide the card is.
  row->addStretch(1);
  return w;
}

QWidget* noteText(const QString& text, const char* name) {
  auto* w = new WrapText(text, txt(11.5, QColor(), 1.5), &Skin::muted);
  w->setObjectName(QLatin1String(name));
  return w;
}

// The strip's tile: "¥" in the page colour on an `ink` square.
class YuanTile : public QWidget {
public:
  // A fixed square. The paint fills all of it with a superellipse and centres the glyph.
  YuanTile() { setFixedSize(kTile, kTile); }

protected:
  void paintEvent(QPaintEvent*) override {
    // Colours are read from Skin::cur() at paint time, so a skin change shows on the next repaint.
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(superellipse(QRectF(rect()), 12), col(k.ink));
    drawText(p, QRectF(rect()), Qt::AlignCenter, QStringLiteral("¥"),
             txt(18, col(k.bgTop), 0, 0, true, 600));
  }
};

} // namespace

TaxCenterPage::TaxCenterPage(AppStore& store, QWidget* parent) : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("taxCenter"));
  // The first month comes from initialTaxMonth given the store and the current time; after that
  // the month moves only through the step buttons.
  view_.month = initialTaxMonth(store_, Clock::now());
  bareColumn(this); // the frame keeps the page area's margins
  rebuild();
}

void TaxCenterPage::rebuild() {
  // data_ is computed first because every build method below reads it.
  data_ = taxCenterPage(store_, view_);
  int scrolled = 0;
  // content_ is a QPointer, so if the old scroll area is already gone the cast yields null and the
  // scroll position starts at 0.
  if (auto* old = qobject_cast<QScrollArea*>(content_.data())) {
    scrolled = old->verticalScrollBar()->value();
  }
  // The old content goes to letGoLater instead of an immediate delete, because rebuild runs from
  // tap handlers of widgets inside that content.
  letGoLater(content_);
  auto* scroll = clearScrollArea();
  scroll->setAutoFillBackground(false);
  auto* inner = new QWidget;
  auto* grid = new QGridLayout(inner);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kGap);
  grid->setVerticalSpacing(kGap);
  // The top bar spans both columns in row 0. VAT and corporate income tax fill row 1, salary
  // withholding and stamp duty fill row 2, and the total strip spans row 3.
  grid->addWidget(buildTopBar(), 0, 0, 1, 2);
  grid->addWidget(buildVatCard(), 1, 0);
  grid->addWidget(buildCitCard(), 1, 1);
  grid->addWidget(buildIitCard(), 2, 0);
  grid->addWidget(buildStampCard(), 2, 1);
  grid->addWidget(buildTotalStrip(), 3, 0, 1, 2);
  grid->setColumnStretch(0, kLeftWeight);
  grid->setColumnStretch(1, kRightWeight);
  // Row 4 is empty and takes all spare height, so rows 0 to 3 keep their natural heights at the
  // top.
  grid->setRowStretch(4, 1);
  setClearContent(scroll, inner);
  // content_ points at the new area, so the next rebuild reads its scroll position and releases
  // it.
  content_ = scroll;
  layout()->addWidget(scroll);
  // The new content keeps the place the user had scrolled to, once its range is known.
  if (scrolled > 0) {
    // setValue clamps to the bar's current range, which is still empty right after construction.
    // Posting with scroll as the context also drops the call if the area is gone by then.
    QTimer::singleShot(0, scroll,
                       [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
  }
}

QWidget* TaxCenterPage::buildTopBar() {
  auto* top = new QWidget;
  top->setFixedHeight(kTopBarHeight);
  auto* bar = new QHBoxLayout(top);
  bar->setContentsMargins(4, 0, 0, 0);
  bar->setSpacing(0);
  addMonthSteps(
      bar, QStringLiteral("taxCenter"), [this] { showPreviousMonth(); },
      [this] { showNextMonth(); })
      ->setText(data_.monthLabel);
  bar->addSpacing(18);
  // Segment 0 is small-scale and 1 is general. data_.taxpayerIndex picks the starting segment, and
  // a choice goes to setTaxpayerType.
  auto* type = new Segmented(
      {QStringLiteral("小规模"), QStringLiteral("一般纳税人")}, data_.taxpayerIndex,
      [this](int i) { setTaxpayerType(i); }, true);
  type->setObjectName(QStringLiteral("taxCenter.taxpayer"));
  bar->addWidget(type);
  bar->addSpacing(10);
  // The chip shows data_.smallProfit as its on state. A tap flips the store's flag and rebuilds,
  // which makes a new chip.
  auto* chip = new ProfitChip(data_.chipText, data_.smallProfit, [this] { toggleSmallProfit(); });
  chip->setObjectName(QStringLiteral("taxCenter.smallProfit"));
  bar->addWidget(chip);
  bar->addSpacing(8);
  bar->addWidget(new InfoMark(QStringLiteral("切换纳税人身份会实时重算全部税种")));
  // The stretch pushes the accrue button to the right end of the bar.
  bar->addStretch(1);
  auto* accrue = new Btn({.label = QStringLiteral("计提本期税费"),
                          .onTap = [this] { accrueTaxes(); },
                          .primary = true});
  accrue->setObjectName(QStringLiteral("taxCenter.accrue"));
  bar->addWidget(accrue);
  return top;
}

QWidget* TaxCenterPage::buildVatCard() {
  const Skin& k = Skin::cur();
  auto* body = new QWidget;
  auto* column = cardColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("增值税及附加"), data_.vatHint));
  column->addSpacing(12);
  auto* burden = new TextLine(data_.vatBurden, txt(12, QColor()), &Skin::muted);
  burden->setObjectName(QStringLiteral("taxCenter.vatBurden"));
  column->addWidget(
      bigFigure(QStringLiteral("应纳 "), data_.vatPayable, "taxCenter.vatPayable", burden));
  column->addSpacing(10);
  // One figureRow per computed VAT row, in the order data_ gives; no object name is passed.
  for (const TaxFigureRow& r : data_.vatRows) {
    column->addWidget(figureRow(r.label, r.value));
  }
  column->addSpacing(10);
  // An exempt period gets a green check note on a 7 % green fill; otherwise a muted gavel note
  // goes on the fully opaque subtle fill.
  auto* note = data_.vat.exempt ? new NoteBox(QStringLiteral("badge_check"), &Skin::green,
                                              &Skin::green, 0.07, data_.vat.note)
                                : new NoteBox(QStringLiteral("gavel"), &Skin::muted, &Skin::subtle,
                                              1, data_.vat.note);
  note->setObjectName(QStringLiteral("taxCenter.vatNote"));
  column->addWidget(note);
  // The quota meter appears only when the data carries a quota. warn turns both the bar and its
  // text from green or muted to amber.
  if (data_.quota) {
    const TaxQuota& q = *data_.quota;
    column->addSpacing(12);
    auto* bar = new MeterBar(kQuotaBar, q.fill, q.warn ? &Skin::amber : &Skin::green);
    bar->setObjectName(QStringLiteral("taxCenter.quotaBar"));
    column->addWidget(bar);
    column->addSpacing(6);
    auto* text = new TextLine(q.text, txt(11.5, col(q.warn ? k.amber : k.muted)),
                              q.warn ? &Skin::amber : &Skin::muted);
    text->setObjectName(QStringLiteral("taxCenter.quotaText"));
    column->addWidget(text);
  }
  // The closing stretch takes the extra height when the grid row is taller than this card's
  // content.
  column->addStretch(1);
  return card(body, "taxCenter.vatCard");
}

QWidget* TaxCenterPage::buildCitCard() {
  auto* body = new QWidget;
  auto* column = cardColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("企业所得税"), data_.citHint));
  column->addSpacing(12);
  column->addWidget(
      bigFigure(QStringLiteral("本期应补 "), data_.citPayable, "taxCenter.citPayable"));
  column->addSpacing(10);
  for (const TaxFigureRow& r : data_.citRows) {
    column->addWidget(figureRow(r.label, r.value));
  }
  column->addSpacing(10);
  column->addWidget(new TextLine(QStringLiteral("预缴进度"), txt(11.5, QColor()), &Skin::muted));
  column->addSpacing(6);
  // With a null role the bar keeps fixed::blue whatever the skin.
  auto* bar = new MeterBar(kPrepaidBar, data_.prepaidFill, nullptr, fixed::blue);
  bar->setObjectName(QStringLiteral("taxCenter.prepaidBar"));
  column->addWidget(bar);
  column->addSpacing(12);
  column->addWidget(noteText(data_.citNote, "taxCenter.citNote"));
  column->addStretch(1);
  return card(body, "taxCenter.citCard");
}

QWidget* TaxCenterPage::buildIitCard() {
  auto* body = new QWidget;
  auto* column = cardColumn(body);
  auto* trailing = new QWidget;
  auto* trail = new QHBoxLayout(trailing);
  trail->setContentsMargins(0, 0, 0, 0);
  trail->setSpacing(10);
  auto* total = new TextLine(data_.iitTotalText, txt(14, QColor(), 0, 0, true, 600), &Skin::ink);
  total->setObjectName(QStringLiteral("taxCenter.iitTotal"));
  trail->addWidget(total);
  auto* add =
      new Btn({.label = QStringLiteral("新增"), .onTap = [this] { addEmployee(); }, .small = true});
  add->setObjectName(QStringLiteral("taxCenter.addEmployee"));
  trail->addWidget(add);
  column->addWidget(new SectionTitle(QStringLiteral("个人所得税"), QString(), trailing));
  column->addSpacing(10);

  // With no employees, an empty state at least 170 high stands in for the table.
  if (data_.iitRows.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("暂无员工"),
                                 QStringLiteral("添加员工后按累计预扣法计算"));
    empty->setObjectName(QStringLiteral("taxCenter.noEmployees"));
    empty->setMinimumHeight(170);
    column->addWidget(empty);
  } else {
    auto* head =
        new TableHead({QStringLiteral("姓名"), QStringLiteral("月薪"), QStringLiteral("三险一金"),
                       QStringLiteral("专项附加"), QStringLiteral("本期预扣")},
                      kIitFlex, QMargins());
    head->setFixedHeight(kHeadHeight);
    column->addWidget(head);
    for (const TaxEmployeeRow& r : data_.iitRows) {
      // Each cell's style takes the role's current colour, and the cell also keeps the role
      // pointer.
      const auto cell = [](const QString& text, Argb Skin::*role) {
        return new TextLine(text, txt(12.5, col(Skin::cur().*role)), role);
      };
      // The row holds a weak_ptr, so it does not keep a removed employee alive; a tap after the
      // employee is gone does nothing.
      std::weak_ptr<Employee> who = r.employee;
      auto* row = new TableRowLite(
          {cell(r.name, &Skin::ink), cell(r.salary, &Skin::ink), cell(r.insurance, &Skin::sub),
           cell(r.special, &Skin::sub), cell(r.amount, &Skin::ink)},
          kIitFlex,
          [this, who] {
            if (auto e = who.lock()) {
              editEmployee(e);
            }
          },
          QMargins());
      row->setFixedHeight(kRowHeight);
      row->setObjectName(QStringLiteral("taxCenter.editEmployee"));
      // All rows share one object name, so the employee's name is stored as a property on each row
      // to tell them apart.
      row->setProperty("employee", r.name);
      column->addWidget(row);
    }
  }
  column->addSpacing(10);
  column->addWidget(
      noteText(QStringLiteral("累计预扣法：累计收入 − 5000×月数 − 三险一金 − 专项附加"),
               "taxCenter.iitNote"));
  column->addStretch(1);
  return card(body, "taxCenter.iitCard");
}

QWidget* TaxCenterPage::buildStampCard() {
  auto* body = new QWidget;
  auto* column = cardColumn(body);
  column->addWidget(new SectionTitle(QStringLiteral("印花税"), data_.stampHint));
  column->addSpacing(12);
  column->addWidget(bigFigure(QStringLiteral("应纳 "), data_.stampTax, "taxCenter.stampTax"));
  column->addSpacing(10);
  for (const TaxFigureRow& r : data_.stampRows) {
    column->addWidget(figureRow(r.label, r.value));
  }
  column->addSpacing(10);
  column->addWidget(noteText(QStringLiteral("买卖合同 0.3‰ · 租赁 1‰ · 借款 0.05‰ · 账簿 0.25‰"),
                             "taxCenter.stampNote"));
  column->addSpacing(10);
  column->addWidget(new NoteBox(QStringLiteral("receipt"), &Skin::muted, &Skin::subtle, 1,
                                QStringLiteral("按当期销项发票不含税金额测算")));
  column->addStretch(1);
  return card(body, "taxCenter.stampCard");
}

QWidget* TaxCenterPage::buildTotalStrip() {
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Left to right: the yuan tile, then the label over the grand total, a stretch, then one label
  // over value column per total part, each after a 28 px gap.
  row->addWidget(new YuanTile);
  row->addSpacing(12);
  auto* head = new QVBoxLayout;
  head->setSpacing(2);
  head->addWidget(new TextLine(QStringLiteral("本期应缴合计"), txt(11.5, QColor()), &Skin::muted));
  auto* total = new TextLine(data_.grandTotalText, txt(20, QColor(), 0, 0, true, 600), &Skin::ink);
  total->setObjectName(QStringLiteral("taxCenter.grandTotal"));
  head->addWidget(total);
  row->addLayout(head);
  row->addStretch(1);
  for (const TaxFigureRow& part : data_.totalParts) {
    auto* figure = new QVBoxLayout;
    figure->setSpacing(2);
    figure->addWidget(new TextLine(part.label, txt(11.5, QColor()), &Skin::muted));
    figure->addWidget(new TextLine(part.value, txt(14, QColor(), 0, 0, true, 600), &Skin::ink));
    row->addSpacing(28);
    row->addLayout(figure);
  }
  return card(body, "taxCenter.totalStrip");
}

void TaxCenterPage::showPreviousMonth() {
  // Steps the view one month back; the rebuild then recomputes every figure for it and keeps the
  // scroll offset.
  view_.month = addMonths(view_.month, -1);
  rebuild();
}

void TaxCenterPage::showNextMonth() {
  view_.month = addMonths(view_.month, 1);
  rebuild();
}

void TaxCenterPage::setTaxpayerType(int index) {
  // Index 0 maps to small-scale, and any other index maps to general.
  store_.setSmallScale(index == 0);
  rebuild();
}

void TaxCenterPage::toggleSmallProfit() {
  // The new value is the store's company flag negated, not the chip's on state.
  store_.setSmallProfit(!store_.company.smallProfit);
  rebuild();
}

void TaxCenterPage::accrueTaxes() {
  // The voucher is built from the figures already on screen in data_, so what gets posted matches
  // what was shown.
  const auto voucher = accrualVoucher(store_, view_, data_);
  // An unbalanced voucher is reported as nothing to accrue: a toast appears and the store is left
  // unchanged.
  if (!voucher->balanced()) {
    showToast(this, QStringLiteral("本期没有需要计提的税费"), true);
    return;
  }
  // A refusal from saveVoucher is shown with its own reason, and the page is not rebuilt.
  if (const std::optional<Failure> refused = store_.saveVoucher(voucher, true)) {
    showToast(this, refused->reason, true);
    return;
  }
  // The page rebuilds before the success toast, so the figures reflect the saved voucher.
  rebuild();
  showToast(this, QStringLiteral("已生成计提凭证 ") + voucher->code());
}

void TaxCenterPage::addEmployee() { openEmployee(nullptr); }

// A null pointer is ignored here; only addEmployee opens the dialog without an employee.
void TaxCenterPage::editEmployee(const std::shared_ptr<Employee>& employee) {
  if (employee) {
    openEmployee(employee);
  }
}

void TaxCenterPage::openEmployee(const std::shared_ptr<Employee>& employee) {
  // Each result.then pairs a context object with a continuation that receives the optional edit.
  const auto result = showDialog(this, new EmployeeDialog(store_, employee), kEmployeeDialogWidth);
  // The store takes the edit even when the page has gone meanwhile; the page then rebuilds.
  AppStore* store = &store_;
  // This continuation captures a raw store pointer and the shared employee, not `this`, and uses
  // the store as its context, so it does not depend on the page.
  result.then(&store_, [store, employee](std::optional<EmployeeEdit> edit) {
    if (!edit) {
      return;
    }
    // An existing employee is copied, the edit is applied to the copy, and the store gets both the
    // old and the new value; a new one starts from a default Employee.
    if (employee) {
      Employee changed = *employee;
      applyEmployeeEdit(changed, *edit);
      store->updateEmployee(employee, changed);
    } else {
      auto added = std::make_shared<Employee>(Employee{});
      applyEmployeeEdit(*added, *edit);
      store->addEmployee(added);
    }
  });
  // This continuation runs with the page as its context for every outcome, including cancel and
  // delete, so a removed employee's row disappears.
  result.then(this, [this](std::optional<EmployeeEdit>) { rebuild(); });
}

// The PageContext is not used; the page needs only the store.
QWidget* makeTaxCenterPage(AppStore& store, const PageContext&) { return new TaxCenterPage(store); }

} // namespace qj
