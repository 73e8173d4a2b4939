#pragma once
// The question before the personal demo entries replace the personal book: "确定" closes with
// yes, "取消" and a tap beside the dialog with no.
#include "ui/overlay/panel.h"

namespace qj {

class PersonalDemoQuestion : public PanelContent<bool> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 420;

  explicit PersonalDemoQuestion(QWidget* parent = nullptr);
  // Bound to "personalDemo.confirm" and "personalDemo.cancel".
  void confirm() { finish(true); }
  void cancel() { finish(false); }
};

} // namespace qj
