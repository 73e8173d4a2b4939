#pragma once
// Personal settings: the taxpayer profile form with the business-income switch, a backup of the
// whole data file, the personal demo entries, where the data lives and what the mode is for.
#include <QWidget>

class QScrollArea;

namespace qj {

class ToggleSwitch;
class AppField;
class AppStore;
class ErrorLine;
class TextLine;

class PersonalSettingsPage : public QWidget {
  Q_OBJECT
public:
  explicit PersonalSettingsPage(AppStore& store, QWidget* parent = nullptr);

  // The profile form's fields, filled once from the profile the page first saw.
  AppField* nameField() const { return name_; }
  AppField* cityField() const { return city_; }
  AppField* socialField() const { return social_; }
  AppField* specialField() const { return special_; }
  ErrorLine* errorLine() const { return error_; }

  // Reads the switch and the data folder from the store again.
  void rebuild();

  // The user's actions.
  void saveProfile();
  void setBusinessIncome(bool on);
  void backupNow();
  void loadDemo();

private:
  QWidget* makeProfilePanel();
  QWidget* makeDataPanel();
  QWidget* makeAboutPanel();

  AppStore& store_;
  AppField* name_ = nullptr;
  AppField* id_ = nullptr;
  AppField* city_ = nullptr;
  AppField* social_ = nullptr;
  AppField* special_ = nullptr;
  ToggleSwitch* business_ = nullptr;
  ErrorLine* error_ = nullptr;
  TextLine* dataDir_ = nullptr;
};

} // namespace qj
