/*
 * Prepares and applies the dialog that adds filing tasks for one month: the five main tax kinds
 * and a fixed list of other fees. addTaxPreselection proposes what applies and lacks a task, the
 * toggle functions edit that selection under the same rules, addTaxDialog renders rows and chips
 * from it, and confirmAddTax creates the tasks. Existing tasks are recognised by ids built from
 * kind or fee name and the month or quarter.
 */
#include "core/pages/add_tax.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/planning.h"
#include "core/tax/tax.h"
#include "core/tax/tax_planner.h"

namespace qj {

namespace {

constexpr TaxKind kMainKinds[] = {TaxKind::vat, TaxKind::surtax, TaxKind::cit, TaxKind::iit,
                                  TaxKind::stamp};

// Months 1–3 give 1, 4–6 give 2: month 5 gives (5 + 2) / 3 = 2.
int quarterOf(const DateTime& d) { return (d.month() + 2) / 3; }

QString quarterKey(const DateTime& d) {
  return QString::number(d.year()) + u'Q' + QString::number(quarterOf(d));
}

QString mainTaskId(TaxKind kind, const DateTime& period) {
  return enumName(kind) + u'-' + monthStr(period);
}

bool hasMainTask(const AppStore& store, TaxKind kind, const DateTime& period) {
  return bool(store.taskById(mainTaskId(kind, period)));
}

bool hasFeeTask(const AppStore& store, const QString& fee, const DateTime& period) {
  return bool(store.taskById(otherFeeTaskId(fee, period)));
}

QString freqLine(TaxKind kind, const DateTime& p, bool quarterly) {
  const QString month = monthStr(p);
  switch (kind) {
  case TaxKind::vat:
    return quarterly ? QStringLiteral("按季 · ") + quarterKey(p)
                     : QStringLiteral("按月 · ") + month;
  case TaxKind::surtax:
    return QStringLiteral("随增值税 · ") +
           (quarterly ? QStringLiteral("按季") : QStringLiteral("按月"));
  case TaxKind::cit:
    return QStringLiteral("按季预缴 · ") + quarterKey(p);
  case TaxKind::iit:
    return QStringLiteral("按月 · ") + month;
  case TaxKind::stamp:
    return QStringLiteral("按季 · ") + quarterKey(p);
  default:
    return {};
  }
}

QString yearMonth(const DateTime& p) {
  return QStringLiteral("%1年%2月").arg(p.year()).arg(p.month());
}

} // namespace

const QStringList& otherFeeNames() {
  static const QStringList names{
      QStringLiteral("房产税"),         QStringLiteral("城镇土地使用税"),
      QStringLiteral("文化事业建设费"), QStringLiteral("残疾人就业保障金"),
      QStringLiteral("消费税"),         QStringLiteral("环境保护税")};
  return names;
}

// Fee ids are keyed by quarter, not month, so any month of a quarter finds the same fee task.
QString otherFeeTaskId(const QString& name, const DateTime& date) {
  return QStringLiteral("other-") + name + u'-' + quarterKey(date);
}

int addOtherFees(AppStore& store, const QStringList& names, const DateTime& date) {
  if (!date.isValid())
    return 0;
  // For a date in month 5, q is 2, last is day 1 of month 6 and due falls in month 7.
  const int q = quarterOf(date);
  const DateTime last = DateTime::of(date.year(), q * 3, 1);
  const DateTime due = addMonths(last, 1).addDays(14); // the 15th of the next month
  int added = 0;
  for (const QString& name : names) {
    const QString id = otherFeeTaskId(name, date);
    // Names that already have a task for the quarter are skipped, so calling again adds nothing.
    if (store.taskById(id))
      continue;
    auto task = newPlannedTask(id, TaxKind::other, monthStr(last), due, 0);
    task->title = name;
    store.upsertTask(task);
    ++added;
  }
  // Tasks are re-sorted by due date only when something was added.
  if (added > 0)
    sortByDue(store.tasks);
  return added;
}

// vat and surtax apply every month for monthly filers but only in quarter-end months for quarterly
// ones; cit and stamp apply only at quarter end, iit always, and any other kind never.
bool addTaxApplies(TaxKind kind, int month, bool quarterly) {
  const bool quarterEnd = isQuarterEnd(month);
  switch (kind) {
  case TaxKind::vat:
  case TaxKind::surtax:
    return !quarterly || quarterEnd;
  case TaxKind::cit:
  case TaxKind::stamp:
    return quarterEnd;
  case TaxKind::iit:
    return true;
  default:
    return false;
  }
}

qint64 addTaxAmount(const AppStore& store, TaxKind kind, const DateTime& period) {
  const DateTime p = monthStart(period);
  const DateTime end = monthEnd(p);
  // vat and surtax cover the quarter to date for quarterly filers and only the month otherwise;
  // stamp always starts at the quarter, while cit takes only the end date.
  const DateTime from = quarterlyFiler(store.company) ? quarterStart(p) : p;
  switch (kind) {
  case TaxKind::vat:
    return calcVat(store, from, end).payable;
  case TaxKind::surtax:
    return calcVat(store, from, end).surtaxes();
  case TaxKind::cit:
    return calcCit(store, end).payable;
  case TaxKind::iit: {
    // iit is the sum of the month's rows, added through CentsSum.
    CentsSum sum;
    for (const IitRow& row : calcIit(store, p.month()))
      sum += row.amount;
    return sum.value();
  }
  case TaxKind::stamp:
    return calcStamp(store, quarterStart(p), end).tax;
  default:
    return 0;
  }
}

AddTaxSelection addTaxPreselection(const AppStore& store, const DateTime& period) {
  AddTaxSelection s;
  s.period = monthStart(period);
  const bool quarterly = quarterlyFiler(store.company);
  // Only kinds that apply this month and still lack a task start selected; fees are left as
  // constructed.
  for (TaxKind k : kMainKinds)
    if (addTaxApplies(k, s.period.month(), quarterly) && !hasMainTask(store, k, s.period))
      s.kinds.append(k);
  return s;
}

AddTaxData addTaxDialog(const AppStore& store, const AddTaxSelection& selection) {
  AddTaxData out;
  const DateTime p = monthStart(selection.period);
  const bool quarterly = quarterlyFiler(store.company);
  out.monthTag = yearMonth(p);
  for (TaxKind k : kMainKinds) {
    if (!addTaxApplies(k, p.month(), quarterly))
      continue;
    AddTaxRow r;
    r.kind = k;
    r.label = TaxKindX::label(k);
    r.freq = freqLine(k, p, quarterly);
    r.done = hasMainTask(store, k, p);
    // A kind that already has a task shows as done, cannot be selected and gets no amount, which
    // also skips computing it.
    r.selected = !r.done && selection.kinds.contains(k);
    if (!r.done)
      r.amount = money(addTaxAmount(store, k, p), true);
    out.rows.append(r);
  }
  for (const QString& fee : otherFeeNames()) {
    AddTaxChip c;
    c.name = fee;
    c.done = hasFeeTask(store, fee, p);
    c.selected = !c.done && selection.fees.contains(fee);
    out.chips.append(c);
  }
  out.footer = yearMonth(p) + QStringLiteral(" · 截止 ") + dateStr(filingDue(p));
  // Whether confirm is enabled, and the count in its label, come from selection.total().
  const int total = selection.total();
  out.canConfirm = total > 0;
  out.confirmLabel =
      total > 0 ? QStringLiteral("加入申报 %1 项").arg(total) : QStringLiteral("选一个要加的税种");
  return out;
}

void toggleAddTaxKind(const AppStore& store, AddTaxSelection& selection, TaxKind kind) {
  // Deselecting always succeeds; selecting rechecks that the kind applies and has no task, so the
  // selection cannot gain a row the dialog shows as done.
  if (selection.kinds.removeOne(kind))
    return;
  if (!addTaxApplies(kind, selection.period.month(), quarterlyFiler(store.company)) ||
      hasMainTask(store, kind, selection.period))
    return;
  selection.kinds.append(kind);
}

void toggleAddTaxFee(const AppStore& store, AddTaxSelection& selection, const QString& fee) {
  if (selection.fees.removeOne(fee))
    return;
  // Only names from otherFeeNames can be selected, and not ones already having a task for the
  // quarter.
  if (!otherFeeNames().contains(fee) || hasFeeTask(store, fee, selection.period))
    return;
  selection.fees.append(fee);
}

int confirmAddTax(AppStore& store, const AddTaxSelection& selection) {
  int added = 0;
  // The count is the kinds TaxPlanner::addKind reports as added, plus the fees newly created.
  for (TaxKind k : selection.kinds)
    if (TaxPlanner::addKind(store, k, selection.period))
      ++added;
  return added + addOtherFees(store, selection.fees, selection.period);
}

} // namespace qj
