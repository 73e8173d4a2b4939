#pragma once
// Holds one view and cross-fades to the next: the old view, as a picture, fades out above the
// new one as it fades in.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace qj {

class Anim;

class CrossFade : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFadeMs = 240;

  explicit CrossFade(QWidget* parent = nullptr);

  // Takes `view` over and shows it in place of the one shown, fading between them; the first
  // view shows at once.
  void setView(QWidget* view);
  QWidget* view() const { return view_; }
  bool fading() const;
  // 0 when a fade starts, 1 at rest.
  qreal progress() const;

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  class Cover;
  void finish();

  QPointer<QWidget> view_;
  Cover* cover_;
  QPointer<QGraphicsOpacityEffect> effect_;
  Anim* anim_;
};

} // namespace qj
