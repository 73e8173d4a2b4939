#pragma once
// The tax identification wizard's answers, its preview line and what "生成" changes.

#include "core/books/models.h"

#include <QString>

namespace qj {

struct TaxWizardAnswers {
  bool smallScale = true;
  bool quarterly = true;
  bool employees = true; // shapes the preview only
  bool contracts = true; // shapes the preview only
  friend bool operator==(const TaxWizardAnswers&, const TaxWizardAnswers&) = default;
};

// The answers the wizard opens with: the taxpayer type and filing cycle the company has now,
// so that "生成" without a change leaves them alone.
TaxWizardAnswers initialWizardAnswers(const Company& company);
// 将生成：增值税（按季）、附加税费、企业所得税预缴、个人所得税、印花税、财务报表报送
QString wizardPreview(const TaxWizardAnswers& answers);
// Sets the taxpayer type and filing cycle; nothing else of the company changes.
void applyWizardAnswers(Company& company, const TaxWizardAnswers& answers);

} // namespace qj
