#pragma once
// Lets a block enter after a delay that grows with its place in a sequence: it rises, fades in
// and comes into focus.
#include <QPointer>
#include <QWidget>

class QPainter;

namespace qj {

class Anim;
class Blurred;
class Overhang;

class Stagger : public QWidget {
  Q_OBJECT
public:
  static constexpr int kLeadMs = 40;
  static constexpr qreal kMaxSigma = 5;

  Stagger(QWidget* child, int index, qreal dy = 12, int durationMs = 420, int stepMs = 45,
          QWidget* parent = nullptr);
  ~Stagger() override;

  // The delay from first show to the start of the entrance.
  int delayMs() const { return index_ * step_ + kLeadMs; }
  bool started() const { return started_; }
  // Eased progress 0..1, and what it gives.
  qreal progress() const;
  qreal opacity() const;
  qreal offset() const;
  qreal sigma() const;
  Blurred* blurred() const { return blurred_; }
  // True once the block stands in place and shows its live content.
  bool settled() const;
  // The entrance clock (0..1, linear), for tests and screenshots that stop it part-way.
  Anim* clock() const { return anim_; }
  // What draws the block while it moves: it is drawn lower than its place and blurred past its
  // edges, so it is painted from an ancestor with room.
  Overhang* standIn() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int w) const override;

protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;

private:
  void begin();
  void apply();
  void place();
  void paintBlock(QPainter& p, const QRectF& at);

  Blurred* blurred_;
  QPointer<Overhang> standIn_;
  int index_;
  qreal dy_;
  int step_;
  bool shown_ = false;
  bool started_ = false;
  Anim* anim_;
};

} // namespace qj
