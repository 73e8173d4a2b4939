#pragma once
// The update dialog: the new version, the notes and what the main button will do. It closes
// with true when the main button was pressed.

#include "services/updater/release.h"
#include "ui/overlay/panel.h"

namespace qj {

class UpdateOffer : public PanelContent<bool> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 400;
  UpdateOffer(const Release& release, const QString& current, QWidget* parent = nullptr);
  // "updateDialog.go" and "updateDialog.later".
  void go() { finish(true); }
  void later() { finish(false); }
};

} // namespace qj
