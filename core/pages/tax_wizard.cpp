/*
 * Turns the company's taxpayer type and filing cycle into the wizard's starting answers, builds
 * the preview sentence from the answers, and writes the two choices back. The employees and
 * contracts answers only add their taxes to the preview.
 */
#include "core/pages/tax_wizard.h"

#include "core/tax/tax.h"

namespace qj {

TaxWizardAnswers initialWizardAnswers(const Company& company) {
  TaxWizardAnswers a;
  a.smallScale = company.smallScale;
  a.quarterly = quarterlyFiler(company);
  return a;
}

QString wizardPreview(const TaxWizardAnswers& a) {
  QString out = QStringLiteral("将生成：增值税");
  out += a.quarterly ? QStringLiteral("（按季）") : QStringLiteral("（按月）");
  out += QStringLiteral("、附加税费、企业所得税预缴");
  if (a.employees) {
    out += QStringLiteral("、个人所得税");
  }
  if (a.contracts) {
    out += QStringLiteral("、印花税");
  }
  out += QStringLiteral("、财务报表报送");
  return out;
}

void applyWizardAnswers(Company& company, const TaxWizardAnswers& a) {
  company.smallScale = a.smallScale;
  // Stores the cycle as the same "quarter" or "month" text that filingCycleAt uses.
  company.filingCycle = a.quarterly ? QStringLiteral("quarter") : QStringLiteral("month");
}

} // namespace qj
