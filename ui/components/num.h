#pragma once
// An amount in yuan that counts to its value when it first shows.
#include <QColor>
#include <QWidget>

namespace qj {

class Anim;

class Num : public QWidget {
  Q_OBJECT
public:
  inline static constexpr int kCountMs = 700;

  // `color` invalid: the active palette's ink.
  Num(qint64 cents, qreal size, int weight = 400, const QColor& color = QColor(),
      QWidget* parent = nullptr);

  qint64 value() const { return target_; }
  // A kept component counts from the figure shown to the new value.
  void setValue(qint64 cents);
  // The cents shown now, and their text.
  qint64 shownCents() const;
  QString text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

private:
  qint64 from_ = 0;
  qint64 target_;
  qreal size_;
  int weight_;
  QColor color_;
  bool started_ = false;
  Anim* anim_;
};

} // namespace qj
