#pragma once
// Amounts as yuan text for the kit's figures.
#include <QString>

namespace qj {

// Cents as yuan with "," thousands separators and two decimals, "-" in front of losses.
QString moneyText(qint64 cents);

}  // namespace qj
