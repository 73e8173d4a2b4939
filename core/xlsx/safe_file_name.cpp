/*
 * Builds a file name from a text that may come from the user by swapping each reserved sign,
 * control character and dot of a dot run for a middle dot. It then puts "_" in front when the
 * result matches a Windows device name.
 */
#include "core/xlsx/safe_file_name.h"

#include <QRegularExpression>

namespace qj {

namespace {

constexpr char16_t kMiddleDot = u'\u00B7';

bool reservedSign(QChar c) {
  switch (c.unicode()) {
  case u'\\':
  case u'/':
  case u':':
  case u'*':
  case u'?':
  case u'"':
  case u'<':
  case u'>':
  case u'|':
    return true;
  default:
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
  }
}

bool windowsDeviceName(const QString& name) {
  static const QRegularExpression device(
      QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])( *\\..*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  return device.match(name).hasMatch();
}

} // namespace

QString safeFileName(QStringView name) {
  QString out;
  out.reserve(name.size() + 1);
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    // A dot is replaced when either neighbour is a dot, so "a..b" becomes "a··b" while the single
    // dot of "a.b" stays.
    const bool dotRun = c == u'.' && ((i > 0 && name[i - 1] == u'.') ||
                                      (i + 1 < name.size() && name[i + 1] == u'.'));
    out.append(reservedSign(c) || dotRun ? QChar(kMiddleDot) : c);
  }
  // The check runs on the replaced text, so "nul.txt" gets "_nul.txt".
  if (windowsDeviceName(out)) {
    out.prepend(u'_');
  }
  return out;
}

} // namespace qj
