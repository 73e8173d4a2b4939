#pragma once
// What the opening-balances panel shows and saves: one amount per balance-sheet leaf account
// (classes 1 to 3) on its normal side, the two totals and whether they agree.

#include "core/base/amount_parse.h"
#include "core/books/enums.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace qj {

class AppStore;

// Asset, cost and expense accounts carry a debit balance; the others a credit one.
bool debitSide(AcctCat cat);

// The panel's texts, one per leaf account of the store: the stored balance in yuan on the
// account's own side ("5000.00", "-12.50"), empty for none or 0.
QHash<QString, QString> openingTexts(const AppStore& store);

struct OpeningRow {
  QString code;
  QString name;
  bool debit = true;
  QString side;            // "借" or "贷"
  QString text;            // as typed
  qint64 cents = 0;        // on its own side; 0 for text that does not read or does not fit
  bool unreadable = false; // not a number: marked, and the panel cannot save
  bool tooLarge = false;   // a number whose cents do not fit: the same
};

struct OpeningPanelData {
  QList<OpeningRow> rows; // the listed accounts, in the chart's order
  qint64 debitTotal = 0;
  qint64 creditTotal = 0;
  bool balanced = true;
  // "借 " and the total; "借 —" while a row of its side is marked or the total runs past the
  // limit, as no figure is then the true total.
  QString debitText;
  QString creditText; // the same with "贷 "
  QString tag;        // "平衡", else "差额 " and the difference; empty while a total is unknown
  // The form error that keeps the panel from saving; empty when it can save.
  QString error;
};

// Amount of a typed text in cents, read as every amount field reads it (blanks around it
// ignored, "," dropped); an empty text is 0. `fault` tells why there is none.
std::optional<qint64> openingAmount(const QString& text, AmountFault* fault = nullptr);

OpeningPanelData openingPanel(const AppStore& store, const QHash<QString, QString>& texts);

// The balances to store, debit positive and credit negative, zeros left out. Only for a
// panel without an error.
QMap<QString, qint64> openingToSave(const OpeningPanelData& panel);

inline const QString kOpeningSavedToast = QStringLiteral("期初余额已保存");

} // namespace qj
