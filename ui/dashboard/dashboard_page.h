#pragma once
// The company dashboard: one month at a glance, the quick actions, the filing task due next,
// the to-do list, the tax estimate, the latest vouchers and the invoice totals. Its content is
// built anew at every rebuild of the frame, so it stays cheap to build.

#include "core/pages/dashboard.h"
#include "ui/shell/pages.h"

#include <QWidget>

class QVBoxLayout;

namespace qj {

class AppStore;
class DashboardPage : public QWidget, public StorePage {
  Q_OBJECT
public:
  // Delay of the test switches QJ_TAXDLG and QJ_TAXADD after the page's state is created.
  static constexpr int kHookDelayMs = 700;

  DashboardPage(AppStore& store, PageContext context, QWidget* parent = nullptr);

  const DashboardData& data() const { return data_; }
  void rebuild() override;

  // The user's actions.
  void navigate(int page);
  void addKinds(); // the add-tax dialog for the focus month
  void addFeesFromHook(const QString& list);

private:
  void startHooks(const ScreenSwitches& switches);
  QWidget* makeContent();
  QWidget* makeQuickBar();
  QWidget* makeOverview();
  QWidget* makeFilingCard();
  QWidget* makeTodoCard();
  QWidget* makeTaxCard();
  QWidget* makeRecentVouchers();
  QWidget* makeInvoiceCard();

  AppStore& store_;
  PageContext context_;
  DashboardData data_;
  QVBoxLayout* holder_;
  QWidget* content_ = nullptr;
};

} // namespace qj
