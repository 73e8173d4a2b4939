/*
 * Builds the side panel for one filing task and records filing marks on a task. filingTaskPanel
 * always lists the period, the taxpayer name and the tax number. When the task's period parses to
 * a month, it adds figures recomputed from the books. VAT and surtax tasks get VAT figures from
 * taskVatStart to the month's end; CIT tasks get profit figures up to the month's end. markTask
 * writes straight into the task it is given.
 */
#include "core/pages/filing_task.h"

#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/tax.h"

namespace qj {

namespace {
QString yuan(qint64 cents) { return money(cents, true); }
} // namespace

// The date goes through monthStart first, so any day of the month gives the same result. Only a
// quarterly filer in a quarter-end month widens the range to quarterStart.
DateTime taskVatStart(const AppStore& store, const DateTime& month) {
  const DateTime first = monthStart(month);
  if (quarterlyFiler(store.company) && isQuarterEnd(first.month()))
    return quarterStart(first);
  return first;
}

FilingTaskPanelData filingTaskPanel(const AppStore& store, const TaxTask& task) {
  FilingTaskPanelData out;
  out.title = task.label();
  out.subtitle = periodLabel(task.period) + QStringLiteral(" · 截止 ") + cnDate(task.due);
  out.amount = yuan(task.amount);
  out.status = TaskStatusX::label(task.status);
  out.channel = task.channel;

  const DateTime month = periodStart(task.period);
  out.details.append({QStringLiteral("所属期"), periodLabel(task.period)});
  out.details.append({QStringLiteral("纳税人"), store.company.name});
  out.details.append({QStringLiteral("纳税人识别号"), store.company.taxNo.isEmpty()
                                                          ? QStringLiteral("未填写")
                                                          : store.company.taxNo});
  // An unreadable period leaves only the three identity rows, and no figures are computed.
  if (!month.isValid())
    return out;
  // VAT and surtax tasks share one calcVat run over the same range. The surtax rows show that
  // run's three add-on amounts.
  if (task.kind == TaxKind::vat || task.kind == TaxKind::surtax) {
    const VatResult vat = calcVat(store, taskVatStart(store, month), monthEnd(month));
    if (task.kind == TaxKind::vat) {
      out.details.append({QStringLiteral("销售额（不含税）"), yuan(vat.sales)});
      out.details.append({QStringLiteral("销项税额"), yuan(vat.outputTax)});
      out.details.append({QStringLiteral("进项税额"), yuan(vat.inputTax)});
      out.details.append({QStringLiteral("应纳增值税"), yuan(vat.payable)});
    } else {
      out.details.append({QStringLiteral("城建税 7%"), yuan(vat.cityTax)});
      out.details.append({QStringLiteral("教育费附加 3%"), yuan(vat.eduSurcharge)});
      out.details.append({QStringLiteral("地方教育附加 2%"), yuan(vat.localEduSurcharge)});
    }
  } else if (task.kind == TaxKind::cit) {
    // calcCit receives only the month's end date; the rows label its profit as this year's total.
    const CitResult cit = calcCit(store, monthEnd(month));
    out.details.append({QStringLiteral("本年利润总额"), yuan(cit.profit)});
    out.details.append({QStringLiteral("应纳税所得额"), yuan(cit.taxable)});
  }
  return out;
}

// Overwrites the receipt, even with an empty trimmed text, and stamps filedAt with now for
// whatever status is passed.
void markTask(TaxTask& task, TaskStatus status, const QString& receiptText, const DateTime& now) {
  task.receipt = receiptText.trimmed();
  task.status = status;
  task.filedAt = now;
}

} // namespace qj
