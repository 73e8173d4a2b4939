#pragma once
// What the company settings page shows: the profile fields and taxpayer rows, the run
// switches, where the files lie, the backups of the restore dialog and the account tile. The
// page holds the profile texts itself; everything else is read from the store at each build.

#include "core/books/enums.h"
#include "core/books/models.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qj {

class AppStore;

// One profile field: its objectName part, the Company text it edits, caption and hint.
struct ProfileField {
  QString name;
  QString Company::*member;
  QString caption;
  QString hint;
};

// The ten fields in the order of the form, two to a row.
const QList<ProfileField>& profileFields();
// The texts of the fields, in profileFields() order, from `company`.
QStringList profileTexts(const Company& company);
// Copies the texts (in profileFields() order), each trimmed, into `company`; a short list
// leaves the rest alone.
void applyProfileTexts(Company& company, const QStringList& texts);

// The filing cycle that the cycle row's segment stands for: 0 "quarter", else "month". (The
// taxpayer row's 0 is small-scale; the store's operations set the three rows' values.)
QString filingCycleAt(int index);

struct SettingsAccount {
  bool signedIn = false;
  QString tile; // the first character of the display name, as a reader sees it
  QString name;
  QString line; // account name, " · ", organisation or "Tessary OA"
};

struct SettingsPageData {
  // Profile panel.
  int taxpayerIndex = 0;
  QString taxpayerSubtitle;
  int cycleIndex = 0;
  QString cycleSubtitle;
  bool smallProfit = false;
  // Run panel.
  BookMode defaultMode = BookMode::personal;
  bool autoStart = false;
  bool trayOnClose = false;
  QString version;         // "版本 1.3.13"
  QString versionSubtitle; // "从 <host> 取最新包，下载后覆盖安装"
  // Data panel.
  QString dataFile; // shown with the system's separators
  QString exportDir;
  // Account panel.
  SettingsAccount account;
  QString product; // "青简账税 1.3.13"
};

// `updateHost`: the host name of the update site.
SettingsPageData settingsPage(const AppStore& store, const QString& updateHost);

// The part of a path after its last separator ("\" or "/").
QString fileNameOf(const QString& path);
// "已备份到 " and the backup's file name.
QString backupDoneToast(const QString& backupPath);

// A row of the restore dialog.
struct BackupRow {
  QString path;
  QString name; // the file name
  QString size; // "2 KB": the length in KB, halves up
};
// Bytes as whole KB, halves rounded up, with " KB".
QString kbText(qint64 bytes);
// One row per backup file, in the given order; sizes read from the disk now.
QList<BackupRow> backupRows(const QStringList& paths);

inline const QString kPackageToast = QStringLiteral("已生成当期申报包");
inline const QString kRestoredToast = QStringLiteral("账套已恢复");
inline const QString kDemoToast = QStringLiteral("已载入演示账套");

} // namespace qj
