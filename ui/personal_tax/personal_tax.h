#pragma once
// The personal income-tax page: the current year's tax by kind of income, the annual settlement
// with its expected refund or payment, and the rules applied. Read only.
#include <QWidget>

#include "core/pages/personal_tax_page.h"

namespace qj {

class AppStore;

class PersonalTax : public QWidget {
  Q_OBJECT
public:
  explicit PersonalTax(AppStore& store, QWidget* parent = nullptr);

  const PersonalTaxData& data() const { return data_; }

private:
  QWidget* kindCard(const TaxKindCard& card, int index);
  QWidget* settleCard();
  QWidget* ruleCard();

  PersonalTaxData data_;
};

} // namespace qj
