#pragma once
// File names built from texts that may come from the user (a statement's title, a period
// text) must stay a plain name inside the target folder on every system.

#include <QString>
#include <QStringView>

namespace qj {

// The name with each of \ / : * ? " < > | and every control character replaced by "·", every
// dot of a run of two or more dots replaced too (no ".." is left), and "_" put in front of a
// name that Windows keeps for a device (CON, NUL, COM1, LPT1 ... with or without extension).
QString safeFileName(QStringView name);

} // namespace qj
