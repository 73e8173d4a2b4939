#pragma once
// What the add-tax dialog offers for one period month: the main kinds the month needs, with
// their estimated amounts, and the other fees registered by quarter; and the tasks it adds.

#include "core/base/datetime.h"
#include "core/books/enums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qj {

class AppStore;

// The six other fees, in the order the dialog offers them.
const QStringList& otherFeeNames();
// other-<name>-<year>Q<quarter> of the quarter holding `date`.
QString otherFeeTaskId(const QString& name, const DateTime& date);
// Adds a task for each fee of the quarter holding `date` that has none yet (to do, amount 0,
// due the 15th of the month after the quarter); sorts the tasks by due date when any was
// added. Returns how many were added.
int addOtherFees(AppStore& store, const QStringList& names, const DateTime& date);

struct AddTaxSelection {
  DateTime period;      // first day of the period month
  QList<TaxKind> kinds; // selected main kinds, in the order chosen
  QStringList fees;     // selected fees, in the order chosen
  int total() const { return int(kinds.size() + fees.size()); }
};

struct AddTaxRow {
  TaxKind kind = TaxKind::vat;
  QString label;
  QString freq;   // 按季 · 2026Q1
  QString amount; // ¥1,234.00
  bool done = false;
  bool selected = false;
};

struct AddTaxChip {
  QString name;
  bool done = false;
  bool selected = false;
};

struct AddTaxData {
  QString monthTag; // 2026年3月
  QList<AddTaxRow> rows;
  QList<AddTaxChip> chips;
  QString footer; // 2026年3月 · 截止 2026-04-20
  QString confirmLabel;
  bool canConfirm = false;
};

// Whether a filer of this cycle files `kind` for the month `month` (1 to 12).
bool addTaxApplies(TaxKind kind, int month, bool quarterly);
// The estimate that the planner stores for the month's task of `kind`.
qint64 addTaxAmount(const AppStore& store, TaxKind kind, const DateTime& period);
// The selection the dialog opens with: every needed main kind without a task of the month.
AddTaxSelection addTaxPreselection(const AppStore& store, const DateTime& period);
AddTaxData addTaxDialog(const AppStore& store, const AddTaxSelection& selection);
// Toggling leaves kinds or fees that already have a task alone.
void toggleAddTaxKind(const AppStore& store, AddTaxSelection& selection, TaxKind kind);
void toggleAddTaxFee(const AppStore& store, AddTaxSelection& selection, const QString& fee);
// Adds the selected tasks; returns how many were added.
int confirmAddTax(AppStore& store, const AddTaxSelection& selection);

} // namespace qj
