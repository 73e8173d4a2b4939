#pragma once
// The picture of a picture code: digits drawn as segments, so no font is needed.

#include <QByteArray>
#include <QString>

namespace qj::dev {

// PNG bytes showing `digits` (0-9 only; others are left blank).
QByteArray captchaPng(const QString& digits);

} // namespace qj::dev
