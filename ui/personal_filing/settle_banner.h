#pragma once
// The banner of the year's annual settlement: a countdown ring, the period of the settlement
// and its status, the expected refund or payment, and "办理" when the task exists.
#include <QWidget>
#include <functional>

#include "core/pages/personal_filing_page.h"

namespace qj {

class Ring;

class SettleBanner : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 104;

  SettleBanner(const PersonalSettleBanner& banner, std::function<void()> onHandle,
               QWidget* parent = nullptr);
  Ring* ring() const { return ring_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  Ring* ring_;
};

} // namespace qj
