/*
 * Converts between a PersonalProfile and the settings form's texts. profileTexts writes the two
 * monthly amounts as plain yuan. profileFromTexts reads them back through readYuan and fails on
 * the first bad amount before anything is copied. backupFileName stands apart and cuts a path down
 * to its file name.
 */
#include "core/pages/personal_settings_form.h"

#include "core/base/amount_parse.h"
#include "core/base/tokens.h"

#include <algorithm>
#include <optional>

namespace qj {

namespace {

// Typed as yuan, read as every amount field reads it; blank is 0.
std::optional<qint64> readYuan(const QString& text) {
  if (text.trimmed().isEmpty()) {
    return 0;
  }
  return parseCents(text, kTypedAmount);
}

} // namespace

QString plainYuan(qint64 cents) {
  // From the unsigned magnitude, so the most negative value formats too.
  const quint64 mag = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
  return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 100) + u'.' +
         two(qint64(mag % 100));
}

PersonalProfileTexts profileTexts(const PersonalProfile& profile) {
  return {profile.name, profile.idNo, profile.city, plainYuan(profile.social),
          plainYuan(profile.special)};
}

Result<PersonalProfile> profileFromTexts(const PersonalProfileTexts& texts,
                                         const PersonalProfile& current) {
  const std::optional<qint64> social = readYuan(texts.social);
  if (!social) {
    return Failure{QStringLiteral("三险一金（元/月）不是有效的金额")};
  }
  const std::optional<qint64> special = readYuan(texts.special);
  if (!special) {
    return Failure{QStringLiteral("专项附加扣除（元/月）不是有效的金额")};
  }
  // Starting from current keeps every profile field that the form does not show.
  PersonalProfile p = current;
  const QString name = texts.name.trimmed();
  p.name = name.isEmpty() ? QStringLiteral("我") : name;
  p.idNo = texts.id.trimmed();
  p.city = texts.city.trimmed();
  p.social = *social;
  p.special = *special;
  return p;
}

QString backupFileName(const QString& path) {
  // lastIndexOf gives -1 when there is no separator, so mid(0) returns the whole path;
  // "C:\a/b.json" cuts at the "/" and gives "b.json".
  const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  return path.mid(cut + 1);
}

} // namespace qj
