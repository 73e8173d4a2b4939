#pragma once
// The personal profile form of the settings page: the texts its fields start with, and the
// profile that a save makes of them.

#include "core/base/failure.h"
#include "core/books/models.h"

#include <QString>

namespace qj {

struct PersonalProfileTexts {
  QString name;
  QString id;
  QString city;
  QString social; // yuan with two decimals, no separators: 800.00
  QString special;
};

// Cents as plain yuan text with two decimals and no separators: 80000 gives 800.00.
QString plainYuan(qint64 cents);

PersonalProfileTexts profileTexts(const PersonalProfile& profile);

// `current` with the form's texts applied: the name trimmed ("我" when blank), identity number
// and city trimmed, the amounts read as every amount field reads them ("," dropped, blank
// counts as 0). A failure names the amount field that does not hold a number.
Result<PersonalProfile> profileFromTexts(const PersonalProfileTexts& texts,
                                         const PersonalProfile& current);

// The file name of a backup path: the part after the last separator ("\" or "/").
QString backupFileName(const QString& path);

} // namespace qj
