/*
 * Supplies the settings page. A fixed table ties each company profile field to its Company member,
 * and a Company converts to and from the form's list of texts in that table's order. The page data
 * itself is read from the store. Small helpers cover backup files: the file name of a path, the
 * done toast and sizes in KB. profileTexts and applyProfileTexts both depend on the index order of
 * profileFields.
 */
#include "core/pages/settings_page.h"

#include "core/base/app_version.h"
#include "core/store/store.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace qj {

namespace {

QString firstCharacter(const QString& text) {
  if (text.isEmpty()) {
    return {};
  }
  // Grapheme boundaries keep a combined character or an emoji sequence whole; when no boundary is
  // found, the end is not positive and the whole text is used.
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = f.toNextBoundary();
  return text.left(end > 0 ? end : text.size());
}

} // namespace

const QList<ProfileField>& profileFields() {
  // The list order is the form's order and is built once; reordering it changes which text each
  // member receives in both profileTexts and applyProfileTexts.
  static const QList<ProfileField> fields{
      {QStringLiteral("name"), &Company::name, QStringLiteral("企业名称"), QString()},
      {QStringLiteral("taxNo"), &Company::taxNo, QStringLiteral("纳税人识别号"),
       QStringLiteral("91xxxx")},
      {QStringLiteral("short"), &Company::shortName, QStringLiteral("简称"), QString()},
      {QStringLiteral("city"), &Company::city, QStringLiteral("主管税务机关地区"), QString()},
      {QStringLiteral("industry"), &Company::industry, QStringLiteral("行业"), QString()},
      {QStringLiteral("legal"), &Company::legalPerson, QStringLiteral("法定代表人"), QString()},
      {QStringLiteral("phone"), &Company::phone, QStringLiteral("联系电话"), QString()},
      {QStringLiteral("address"), &Company::address, QStringLiteral("注册地址"),
       QStringLiteral("申报表注册地址")},
      {QStringLiteral("bank"), &Company::bankName, QStringLiteral("开户银行"), QString()},
      {QStringLiteral("account"), &Company::bankAccount, QStringLiteral("银行账号"), QString()},
  };
  return fields;
}

QStringList profileTexts(const Company& company) {
  QStringList out;
  for (const ProfileField& f : profileFields()) {
    out << company.*f.member;
  }
  return out;
}

void applyProfileTexts(Company& company, const QStringList& texts) {
  const QList<ProfileField>& fields = profileFields();
  // Stops at the shorter list: fields without a text keep their value, and extra texts are
  // ignored.
  for (qsizetype i = 0; i < fields.size() && i < texts.size(); ++i) {
    company.*fields[i].member = texts[i].trimmed();
  }
}

QString filingCycleAt(int index) {
  // Index 0 is quarterly; any other index is monthly.
  return index == 0 ? QStringLiteral("quarter") : QStringLiteral("month");
}

SettingsPageData settingsPage(const AppStore& store, const QString& updateHost) {
  SettingsPageData d;
  const Company& c = store.company;
  d.taxpayerIndex = c.smallScale ? 0 : 1;
  d.taxpayerSubtitle = c.smallScale ? QStringLiteral("小规模纳税人 · 1% 征收率")
                                    : QStringLiteral("一般纳税人 · 可抵扣进项");
  // Any cycle other than exactly "quarter" shows as monthly, at index 1.
  const bool quarter = c.filingCycle == QLatin1String("quarter");
  d.cycleIndex = quarter ? 0 : 1;
  d.cycleSubtitle =
      quarter ? QStringLiteral("按季申报（1/4/7/10 月）") : QStringLiteral("按月申报");
  d.smallProfit = c.smallProfit;

  d.defaultMode = store.defaultMode;
  d.autoStart = store.autoStart;
  d.trayOnClose = store.trayOnClose;
  const QString version = QString::fromLatin1(kAppVersion);
  d.version = QStringLiteral("版本 ") + version;
  d.versionSubtitle =
      QStringLiteral("从 ") + updateHost + QStringLiteral(" 取最新包，下载后覆盖安装");

  d.dataFile =
      QDir::toNativeSeparators(QDir(store.dataDir()).filePath(QStringLiteral("data.json")));
  d.exportDir = QDir::toNativeSeparators(store.docsDir());

  if (store.session) {
    const OaSession& s = *store.session;
    d.account.signedIn = true;
    d.account.tile = firstCharacter(s.name);
    d.account.name = s.name;
    // An empty department falls back to a fixed label after the username.
    d.account.line = s.username + QStringLiteral(" · ") +
                     (s.dept.isEmpty() ? QStringLiteral("Tessary OA") : s.dept);
  }
  d.product = QString::fromUtf8(kProductName) + QLatin1Char(' ') + version;
  return d;
}

QString fileNameOf(const QString& path) {
  const qsizetype cut =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString backupDoneToast(const QString& backupPath) {
  return QStringLiteral("已备份到 ") + fileNameOf(backupPath);
}

QString kbText(qint64 bytes) {
  // Rounds half up: 1536 bytes gives 1 + 1 = 2 KB, 1535 gives 1 KB; zero or negative sizes show 0
  // KB.
  const qint64 kb = bytes <= 0 ? 0 : bytes / 1024 + (bytes % 1024 >= 512 ? 1 : 0);
  return QString::number(kb) + QStringLiteral(" KB");
}

QList<BackupRow> backupRows(const QStringList& paths) {
  QList<BackupRow> out;
  out.reserve(paths.size());
  for (const QString& p : paths) {
    // Each row reads its file's size from disk through QFileInfo.
    out.append({p, fileNameOf(p), kbText(QFileInfo(p).size())});
  }
  return out;
}

} // namespace qj
