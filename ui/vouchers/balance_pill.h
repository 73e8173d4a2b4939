#pragma once
// The pill that tells whether the listed debits and credits agree.
#include <QWidget>

namespace qj {

class BalancePill : public QWidget {
  Q_OBJECT
public:
  explicit BalancePill(QWidget* parent = nullptr);
  void setBalanced(bool balanced);
  bool balanced() const { return balanced_; }
  QString text() const; // 借贷 平衡 / 借贷 不平
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool balanced_ = true;
};

} // namespace qj
