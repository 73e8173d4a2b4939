#pragma once
// A task of the selected month: a status bar, the task's name with its deadline or receipt,
// and the status tag; a tap opens the task panel.
#include <QWidget>
#include <functional>

#include "core/pages/personal_filing_page.h"

namespace qj {

class Anim;
class PointerTracker;

class PersonalTaskRowWidget : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 58;

  PersonalTaskRowWidget(const PersonalTaskRow& row, std::function<void()> onTap,
                        QWidget* parent = nullptr);
  const PersonalTaskRow& row() const { return row_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  PersonalTaskRow row_;
  PointerTracker* pointer_;
  Anim* hover_;
};

} // namespace qj
