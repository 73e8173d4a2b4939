#pragma once
// One account of the detail ledger's list: its code above its name, the selected one on the
// kit's selection colour.
#include "ui/components/tap_cell.h"

namespace qj {

class LedgerAccountCell : public TapCell {
  Q_OBJECT
public:
  static constexpr int kHeight = 46;

  LedgerAccountCell(const QString& code, const QString& name, bool selected,
                    std::function<void()> onTap, QWidget* parent = nullptr);
  QString code() const { return code_; }
  bool selected() const { return selected_; }
  static QColor selectionFill();

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString code_;
  QString name_;
  bool selected_;
};

} // namespace qj
