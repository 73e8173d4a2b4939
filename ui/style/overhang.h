#pragma once
// Painting that reaches past a widget's own rectangle (a shadow, a block drawn below its place).
// Qt cuts every child widget to its rectangle, so the widget cannot do it itself; an Overhang
// does it from an ancestor that has room.
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPainter;

namespace qj {

class Overhang : public QWidget {
  Q_OBJECT
public:
  // Paints in the given painter; `target` is where the target stands in its coordinates.
  using PaintFn = std::function<void(QPainter& p, const QRectF& target)>;

  // `reach`: how far the painting goes past the target on each side. The overhang lives in the
  // nearest ancestor of the target that is not tight around it on a side it reaches to (a wrapper
  // or a row without margins is looked past), stopping at a window, a scroll area's viewport or
  // a widget with a graphics effect. It stands just below the branch that holds the target and
  // follows its place and visibility; where an ancestor between them cuts the target, the
  // overhang is cut there too.
  Overhang(QWidget* target, QMargins reach, PaintFn paint);
  ~Overhang() override;

  QWidget* target() const { return target_; }
  QMargins reach() const { return reach_; }
  void setReach(QMargins reach);
  // Off: the overhang shows nothing (a stand-in that only shows while its target moves).
  void setActive(bool on);
  bool active() const { return active_; }
  // Paints what the overhang shows, with the target at `target` (for pictures of a subtree).
  void paintAt(QPainter& p, const QRectF& target) const;

  // The overhangs of `root` and of the widgets inside it that live outside it (so a picture of
  // `root` does not hold them), bottom first.
  static QList<Overhang*> outside(const QWidget* root);
  // How far those reach past `root` (the room a picture of it needs).
  static QMargins reachOutside(const QWidget* root);

  // Finds the host, place and visibility anew.
  void sync();

protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  QWidget* chooseHost() const;
  void watchChain(QWidget* host);

  QPointer<QWidget> target_;
  QMargins reach_;
  PaintFn paint_;
  bool active_ = true;
  bool syncing_ = false;
  QList<QPointer<QWidget>> watched_;
  QRect clip_; // in own coordinates; empty: not cut
};

} // namespace qj
