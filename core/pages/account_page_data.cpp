/*
 * Builds the account page's view model from the store: identity lines come from the signed-in
 * session, or from fixed trial values when there is none, and rows are grouped into five sections,
 * each row naming the action a tap triggers. backupToast turns a backup path into the message
 * shown afterwards.
 */
#include "core/pages/account_page_data.h"

#include "core/base/app_version.h"
#include "core/store/store.h"

namespace qj {

AccountView accountView(const AppStore& store, qsizetype backups) {
  AccountView v;
  if (store.session) {
    v.displayName = store.session->name;
    v.account = store.session->username;
    v.org = store.session->dept;
    v.avatarUrl = store.session->avatarUrl;
  } else {
    // Without a session the account is the fixed guest name, and the organisation depends on
    // whether the store is in demo mode.
    v.displayName = QStringLiteral("本地体验");
    v.account = QStringLiteral("guest");
    v.org = store.demo ? QStringLiteral("演示账套") : QStringLiteral("Tessary OA");
  }
  // Built after both branches, so a guest shows as @guest, then · and the organisation.
  v.handle = QStringLiteral("@") + v.account + QStringLiteral(" · ") + v.org;
  v.demoTag = store.demo;
  v.dark = store.dark;
  const QString book =
      store.mode == BookMode::company ? QStringLiteral("企业账") : QStringLiteral("个人账");
  using A = AccountAction;
  // Row fields follow AccountRow's order: name, icon, label, value, action, danger, toggle; only
  // the dark-mode row sets toggle and only the logout row sets danger.
  v.sections = {
      {QStringLiteral("账户"),
       {{"showName", "badge", QStringLiteral("显示名称"), v.displayName, A::showName},
        {"copyAccount", "at", QStringLiteral("Tessary 账号"), v.account, A::copyAccount},
        {"org", "building", QStringLiteral("所属"), v.org, A::none},
        {"showBook", "layers", QStringLiteral("当前账套"), book, A::showBook}}},
      {QStringLiteral("外观"),
       {{"toggleDark", "moon", QStringLiteral("深色模式"), std::nullopt, A::toggleDark, false,
         true},
        {"showMotion", "bolt", QStringLiteral("界面动效"), QStringLiteral("完整"), A::showMotion}}},
      {QStringLiteral("数据"),
       {{"openDataDir", "folder_open", QStringLiteral("账套目录"), std::nullopt, A::openDataDir},
        {"backup", "archive", QStringLiteral("立即备份"),
         QString::number(backups) + QStringLiteral(" 份历史"), A::backup},
        {"openExportDir", "download", QStringLiteral("申报包目录"), std::nullopt,
         A::openExportDir}}},
      {QStringLiteral("关于"),
       {{"version", "info", QStringLiteral("版本"), QString::fromLatin1(kAppVersion), A::none},
        {"checkUpdates", "cloud_check", QStringLiteral("检查更新"), std::nullopt,
         A::checkUpdates}}},
      {QStringLiteral("登录"),
       {{"logout", "logout", QStringLiteral("退出登录"), std::nullopt, A::logout, true}}},
  };
  return v;
}

QString backupToast(const QString& backupPath) {
  // The file name: after the last separator of either kind.
  const qsizetype cut =
      std::max(backupPath.lastIndexOf(QLatin1Char('/')), backupPath.lastIndexOf(QLatin1Char('\\')));
  // lastIndexOf gives -1 when neither separator occurs, so mid(0) keeps the whole path; for
  // a/b\c.zip the cut is 3 and the toast ends in c.zip.
  return QStringLiteral("已备份 · ") + backupPath.mid(cut + 1);
}

} // namespace qj
