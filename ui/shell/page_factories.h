#pragma once
// The factory of every page of the frame. Each is defined beside its screen.

#include "ui/shell/pages.h"

namespace qj {

// Company book.
QWidget* makeDashboardPage(AppStore& store, const PageContext& context);
QWidget* makeVouchersPage(AppStore& store, const PageContext& context);
QWidget* makeLedgerPage(AppStore& store, const PageContext& context);
QWidget* makeInvoicesPage(AppStore& store, const PageContext& context);
QWidget* makeReportsPage(AppStore& store, const PageContext& context);
QWidget* makeTaxCenterPage(AppStore& store, const PageContext& context);
QWidget* makeFilingPage(AppStore& store, const PageContext& context);
QWidget* makeSettingsPage(AppStore& store, const PageContext& context);

// Personal book.
QWidget* makePersonalHome(AppStore& store, const PageContext& context);
QWidget* makePersonalFlow(AppStore& store, const PageContext& context);
QWidget* makePersonalTax(AppStore& store, const PageContext& context);
QWidget* makePersonalFiling(AppStore& store, const PageContext& context);
QWidget* makePersonalSettings(AppStore& store, const PageContext& context);

// Either book.
QWidget* makeAccountPage(AppStore& store, const PageContext& context);

} // namespace qj
