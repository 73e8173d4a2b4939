#pragma once
// A frosted panel: translucent fill, light border, optional shadow and backdrop blur.
#include <QGradient>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPainter;

namespace qj {

class Overhang;

class Glass : public QWidget {
  Q_OBJECT
public:
  struct Params {
    qreal radius = 0;
    qreal blur = 0; // backdrop blur strength; 0 or not a number: none
    QMargins insets = {};
    bool strong = false;
    // Fills the shape instead of the colour; its coordinates are fractions of the panel's
    // bounding box (QGradient::ObjectBoundingMode is set when the fill is painted).
    std::optional<QLinearGradient> gradient = {};
    bool shadow = false;
  };

  // Takes `child` (may be null) with `insets` around it.
  explicit Glass(Params params, QWidget* child = nullptr, QWidget* parent = nullptr);
  ~Glass() override;

  const Params& params() const { return p_; }
  QWidget* child() const { return child_; }
  bool blursBackdrop() const;
  // Takes a new picture of what lies behind the panel at the next turn of the event loop
  // (after the content behind it changed).
  void refreshBackdrop();
  // Captures the backdrop now.
  void captureBackdrop();
  // Asks every frosted panel of `area`'s window that lies over `area` for a new picture, back
  // to front, once what `area` shows has settled.
  static void refreshBackdropsOver(QWidget* area);
  // True while a backdrop is being drawn: what is only passing through (a page being left)
  // stays out of it.
  static bool capturing();
  bool hasBackdrop() const { return !backdrop_.isNull(); }
  // A new picture is asked for and not yet taken.
  bool backdropPending() const { return capturePending_; }
  // What draws the shadow (none without `shadow`): it reaches past the panel, so it stands below
  // it in an ancestor with room.
  Overhang* shadow() const;

  static constexpr qreal kShadowBlur = 26, kShadowSpread = -8, kShadowDy = 10;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void clipChild();
  QRect rectInWindow() const;
  QString faceKey(const QRect& inWindow) const;
  void paintFace(QPainter& p, const QRect& inWindow) const;
  const QImage& tintedBackdrop(const QColor& tint) const;

  Params p_;
  QPointer<QWidget> child_;
  QPointer<Overhang> shadow_;
  // Blurred, covering backdropArea_ (window coordinates) at a fraction of its size, with a ring
  // of one repeated edge pixel so that scaling it up never reaches round to the other side.
  QImage backdrop_;
  QRect backdropArea_;
  quint64 backdropVersion_ = 0;
  // The backdrop with the fill colour laid over it, at the backdrop's size: the face then
  // fills the panel's area once instead of twice.
  mutable QImage tinted_;
  mutable quint64 tintedVersion_ = 0;
  mutable QRgb tintedWith_ = 0;
  bool capturePending_ = false;
  // The face (backdrop, fill and border) as a picture, once it was drawn the same twice.
  QImage face_;
  QString faceKey_;
  QString lastPainted_;
};

} // namespace qj
