#pragma once
// What the account page shows: the signed-in account (or the local trial), and its sections
// of rows, read from the store at every build.

#include <QList>
#include <QString>

#include <optional>

namespace qj {

class AppStore;

// What a tap on a row does; none: the row only shows.
enum class AccountAction {
  none,
  showName,      // toast: the name comes from the service
  copyAccount,   // copies the account name
  showBook,      // toast: where the book is switched
  toggleDark,    // flips the scheme
  showMotion,    // toast: motion follows the system
  openDataDir,   // opens the data folder
  backup,        // makes a backup now
  openExportDir, // opens the filing-package folder
  checkUpdates,  // starts the update check
  logout,        // asks, then signs out
};

struct AccountRow {
  QString name; // the row's action name for objectNames ("copyAccount"), or its own
  QString icon;
  QString label;
  std::optional<QString> value;
  AccountAction action = AccountAction::none;
  bool danger = false;
  bool toggle = false; // shows a switch instead of a value
};

struct AccountSection {
  QString title;
  QList<AccountRow> rows;
};

struct AccountView {
  QString displayName;
  QString account;
  QString org;
  QString handle; // "@", the account name, " · " and the organisation
  QString avatarUrl;
  bool demoTag = false;
  bool dark = false;
  QList<AccountSection> sections;
};

// `backups`: how many backups the data folder holds.
AccountView accountView(const AppStore& store, qsizetype backups);

// The toasts of the page.
QString backupToast(const QString& backupPath);
inline const QString kNameToast = QStringLiteral("名称同步自 Tessary OA");
inline const QString kBookToast = QStringLiteral("在左侧切换企业 / 个人账套");
inline const QString kMotionToast = QStringLiteral("动效随系统动画设置");

} // namespace qj
