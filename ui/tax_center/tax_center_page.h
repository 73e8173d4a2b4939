#pragma once
// The tax centre: one month's VAT, corporate income tax, salary withholding and stamp cards
// with the total strip, the taxpayer switches, the employees and the accrual voucher.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/pages/tax_center_page.h"

namespace qj {

class AppStore;

class TaxCenterPage : public QWidget {
  Q_OBJECT
public:
  explicit TaxCenterPage(AppStore& store, QWidget* parent = nullptr);

  const TaxCenterView& view() const { return view_; }
  const TaxCenterPageData& data() const { return data_; }

  // Recomputes every figure from the store and lays the page out anew.
  void rebuild();

  // The user's actions.
  void showPreviousMonth();
  void showNextMonth();
  void setTaxpayerType(int index); // 0 small-scale, 1 general
  void toggleSmallProfit();
  void accrueTaxes();
  void addEmployee();
  void editEmployee(const std::shared_ptr<Employee>& employee);

private:
  QWidget* buildTopBar();
  QWidget* buildVatCard();
  QWidget* buildCitCard();
  QWidget* buildIitCard();
  QWidget* buildStampCard();
  QWidget* buildTotalStrip();
  void openEmployee(const std::shared_ptr<Employee>& employee);

  AppStore& store_;
  TaxCenterView view_;
  TaxCenterPageData data_;
  QPointer<QWidget> content_;
};

} // namespace qj
