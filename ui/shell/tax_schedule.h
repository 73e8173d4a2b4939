#pragma once
// The tax-schedule side panel: three figures, then one row per tax kind with its next
// deadline. Computed once when it opens; it closes with the filing page when the user asks
// to go there.

#include "core/pages/due_schedule.h"
#include "ui/overlay/panel.h"

namespace qj {

// One figure of the panel: label, value and a one-line caption on a tinted box.
class KpiCell : public QWidget {
  Q_OBJECT
public:
  explicit KpiCell(const KpiView& kpi, QWidget* parent = nullptr);
  const KpiView& kpi() const { return kpi_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  KpiView kpi_;
};

// One tax kind: status stripe, label and cadence, due date, days and status chip.
class SchedRow : public QWidget {
  Q_OBJECT
public:
  SchedRow(const ScheduleRow& row, std::function<void()> onTap, QWidget* parent = nullptr);
  const ScheduleRow& row() const { return row_; }
  QString daysText() const { return row_.daysText; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  ScheduleRow row_;
};

class TaxSchedulePanel : public PanelContent<int> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 600;

  explicit TaxSchedulePanel(const TaxScheduleView& view, QWidget* parent = nullptr);
  const TaxScheduleView& view() const { return view_; }
  // Bound to the rows and to "taxSchedule.openFiling": closes with the filing page.
  void openFiling() { finish(view_.filingPage); }

private:
  QWidget* body();

  TaxScheduleView view_;
};

} // namespace qj
