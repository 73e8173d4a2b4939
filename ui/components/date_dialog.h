#pragma once
// The date picker of the voucher and invoice editors: a month grid whose weeks start on Sunday.
// Closes with the tapped day at midnight, or without a value when the barrier is tapped.
#include "ui/overlay/panel.h"

#include "core/base/datetime.h"
#include "core/pages/voucher_pickers.h"

class QGridLayout;

namespace qj {

class TextLine;

class DateDialog : public PanelContent<DateTime> {
  Q_OBJECT
public:
  explicit DateDialog(const DateTime& selected, QWidget* parent = nullptr);

  const DateTime& month() const { return month_; }
  const DateGrid& grid() const { return grid_; }
  QSize sizeHint() const override;

  // The user's actions.
  void showPreviousMonth();
  void showNextMonth();
  void pickDay(int day);

private:
  void rebuild();

  DateTime sel_;
  DateTime month_;
  DateGrid grid_;
  TextLine* label_;
  QWidget* days_;
  QGridLayout* cells_;
};

} // namespace qj
