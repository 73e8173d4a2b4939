#pragma once
// The personal home: the current year of the personal book at a glance. It changes nothing and
// builds its content anew at every rebuild of the frame, so it follows every store change.
#include <QWidget>
#include <functional>

#include "core/pages/personal_home.h"
#include "ui/shell/pages.h"

class QVBoxLayout;

namespace qj {

class AppStore;

class PersonalHome : public QWidget, public StorePage {
  Q_OBJECT
public:
  PersonalHome(AppStore& store, std::function<void(int page)> onNavigate,
               QWidget* parent = nullptr);

  const PersonalHomeData& data() const { return data_; }
  void rebuild() override;

  // The user's action: the personal filing page.
  void openFiling();

private:
  QWidget* yearCard();
  QWidget* dueCard();
  QWidget* incomeCard();
  QWidget* recentCard();

  AppStore& store_;
  std::function<void(int)> onNavigate_;
  PersonalHomeData data_;
  QVBoxLayout* holder_;
  QWidget* content_ = nullptr;
};

} // namespace qj
