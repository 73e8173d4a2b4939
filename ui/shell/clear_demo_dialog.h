#pragma once
// The question before the demo books are cleared: "保留演示" answers no, "清空并开始记账"
// yes, a tap beside the card closes it without an answer.

#include "ui/overlay/panel.h"

namespace qj {

class ClearDemoQuestion : public PanelContent<bool> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 420;
  static constexpr qreal kBarrier = 0.28;

  explicit ClearDemoQuestion(QWidget* parent = nullptr);
  // Bound to "clearDemo.confirm" and "clearDemo.keep".
  void confirm() { finish(true); }
  void keep() { finish(false); }
};

} // namespace qj
