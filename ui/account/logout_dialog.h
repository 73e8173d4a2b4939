#pragma once
// The question before signing out: "退出" closes with yes, "取消" and a tap beside the
// dialog close with no.

#include "ui/overlay/panel.h"

#include <functional>

namespace qj {

class LogoutQuestion : public PanelContent<bool> {
  Q_OBJECT
public:
  explicit LogoutQuestion(QWidget* parent = nullptr);
  // Bound to "logoutDialog.confirm" and "logoutDialog.cancel".
  void confirm() { finish(true); }
  void cancel() { finish(false); }
};

// Asks in the window of `context`; `done` gets the answer (no when dismissed), unless `context`
// is gone by then.
void askLogout(QWidget* context, std::function<void(bool yes)> done);

} // namespace qj
