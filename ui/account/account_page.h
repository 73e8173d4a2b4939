#pragma once
// The account page: the signed-in Tessary account (or the local trial) and a few quick settings
// and data actions, in one scrolling column. Every build reads the store.

#include "core/pages/account_page_data.h"
#include "ui/shell/app_services.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace qj {

class AccountRowWidget;
class ToggleSwitch;
class Overhang;
class AppStore;
class PersonAvatar;
class Tag;
class TextLine;

class AccountPage : public QWidget {
  Q_OBJECT
public:
  explicit AccountPage(AppStore& store, AppServices services = {}, QWidget* parent = nullptr);

  // Reads the store again and shows what changed.
  void rebuild();

  // Actions, bound to the rows "account.<name>".
  void showName();
  void copyAccount();
  void showBook();
  void toggleDark();
  void showMotion();
  void openDataDir();
  void backup();
  void openExportDir();
  void checkUpdates();
  void logout();

  AccountRowWidget* row(const QString& name) const { return rows_.value(name); }
  ToggleSwitch* darkSwitch() const { return darkSwitch_; }

private:
  QWidget* buildHeader();
  QWidget* buildSection(const AccountSection& s);
  void run(AccountAction a);
  void setAvatar();
  void openFolder(const QString& path);

  AppStore& store_;
  AppServices services_;
  AccountView view_;
  QHash<QString, AccountRowWidget*> rows_;
  ToggleSwitch* darkSwitch_ = nullptr;
  PersonAvatar* avatar_ = nullptr;
  QPointer<Overhang> avatarShadow_;
  QHBoxLayout* avatarRow_ = nullptr;
  TextLine* name_ = nullptr;
  Tag* demoTag_ = nullptr;
  TextLine* handle_ = nullptr;
};

} // namespace qj
