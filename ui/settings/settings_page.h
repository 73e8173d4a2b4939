#pragma once
// The company book's settings page, in four frosted panels: the company profile with the
// taxpayer rows and the opening balances; start-up, tray and updates; the data files with
// backup and restore; the signed-in account. The profile fields keep their own texts until a
// restore refills them; everything else is read from the store at each rebuild.

#include "core/books/enums.h"
#include "core/pages/settings_page.h"
#include "ui/shell/app_services.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace qj {

class AppField;
class AppStore;
class ModePicker;
class PathText;
class RestoreDialog;
class Segmented;
class ToggleSwitch;
class TextLine;
class WrapText;

class SettingsPage : public QWidget {
  Q_OBJECT
public:
  explicit SettingsPage(AppStore& store, AppServices services = {}, QWidget* parent = nullptr);

  const SettingsPageData& data() const { return data_; }
  AppField* field(const QString& name) const;

  // Reads the store again and shows what changed.
  void rebuild();

  // The user's actions, bound to the controls "settings.<name>".
  void saveProfile();
  void chooseTaxpayer(int index);
  void chooseCycle(int index);
  void setSmallProfit(bool on);
  void openOpening();
  void exportPackages();
  void chooseDefaultMode(BookMode mode);
  void setAutoStart(bool on);
  void setTrayOnClose(bool on);
  void checkUpdate();
  void backup();
  void openRestore();
  void restoreFrom(const QString& path);
  void openDataDir();
  void loadDemo();
  void signOut();

private:
  QWidget* buildProfile();
  QWidget* buildRun();
  QWidget* buildData();
  QWidget* buildAccount();
  void fillAccount();
  void refillProfile();
  // Writes the state at once without notifying; a failure is shown while the page is there.
  void writeNow();

  QString updateSiteHost() const;

  AppStore& store_;
  AppServices services_;
  SettingsPageData data_;
  QList<AppField*> fields_; // in profileFields() order
  bool refilling_ = false;
  TextLine* taxpayerSub_ = nullptr;
  Segmented* taxpayer_ = nullptr;
  TextLine* cycleSub_ = nullptr;
  Segmented* cycle_ = nullptr;
  ToggleSwitch* smallProfit_ = nullptr;
  ModePicker* modePicker_ = nullptr;
  ToggleSwitch* autoStart_ = nullptr;
  ToggleSwitch* tray_ = nullptr;
  WrapText* versionSub_ = nullptr;
  PathText* dataFile_ = nullptr;
  PathText* exportDir_ = nullptr;
  QVBoxLayout* accountBox_ = nullptr;
  QWidget* accountBody_ = nullptr;
  QPointer<RestoreDialog> restore_;
};

} // namespace qj
