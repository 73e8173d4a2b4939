#pragma once
// The first-run question over empty books: the company demo books or blank books. Closes
// with true for the demo, false for blank books, and without a value from the cross or a
// tap beside it.

#include "ui/overlay/panel.h"

#include <functional>

namespace qj {

// One choice: icon, title and subtitle on a card that rises while hovered.
class OnboardOption : public QWidget {
  Q_OBJECT
public:
  OnboardOption(const QString& title, const QString& subtitle, const QString& icon,
                QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;
};

class OnboardingDialog : public PanelContent<bool> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 560;
  static constexpr qreal kBarrier = 0.22;

  explicit OnboardingDialog(QWidget* parent = nullptr);
  // Bound to "onboarding.chooseDemo", "onboarding.chooseBlank" and "onboarding.close".
  void chooseDemo() { finish(true); }
  void chooseBlank() { finish(false); }
  void dismiss() { close(); }
};

} // namespace qj
