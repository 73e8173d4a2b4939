#pragma once
// The balance of the settlement: a tinted box with an icon, "预计应退税" or "预计应补税" and the
// amount.
#include <QWidget>

#include "ui/style/style.h"

namespace qj {

class SettleResult : public QWidget {
  Q_OBJECT
public:
  SettleResult(bool refund, const QString& label, const QString& amount, QWidget* parent = nullptr);
  bool refund() const { return refund_; }
  QString label() const { return label_; }
  QString amount() const { return amount_; }
  QColor tint() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool refund_;
  QString label_;
  QString amount_;
};

} // namespace qj
