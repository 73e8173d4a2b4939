#pragma once
// A row of choices on a rounded track; the chosen one sits on a raised segment.
#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/base/theme.h"
#include "ui/style/style.h"

namespace qj {

class Anim;

// How a segmented control looks and moves; the defaults are the kit's usual one.
struct SegmentedLook {
  qreal height = 30;       // a segment's
  qreal padX = 14;         // beside each label
  qreal text = 13;         // label size
  qreal trackPad = 3;      // between the track's edge and the segments
  qreal outer = 4;         // room around the track for the raised segment's shadow
  qreal trackRadius = 0;   // 0: fully rounded ends; else superellipse corners of this radius
  qreal segmentRadius = 0; // the same for the raised segment
  QColor trackLight = withOpacity(0xFF26334F, 0.06), trackDark = withOpacity(0xFFFFFFFF, 0.10);
  QColor raisedLight = QColor(Qt::white), raisedDark = withOpacity(0xFFFFFFFF, 0.20);
  qreal shadowOpacity = 0.5, shadowBlur = 10, shadowSpread = -4, shadowDy = 3;
  Argb Skin::*restText = &Skin::sub; // the labels not chosen
  int changeMs = 240;
  // The raised segment slides to the new choice; otherwise it fades out under the old choice
  // and in under the new one.
  bool slide = false;

  static SegmentedLook small();
};

class Segmented : public QWidget {
  Q_OBJECT
public:
  Segmented(const QStringList& labels, int selected, std::function<void(int)> onChanged,
            bool small = false, QWidget* parent = nullptr);
  Segmented(const QStringList& labels, int selected, std::function<void(int)> onChanged,
            const SegmentedLook& look, QWidget* parent = nullptr);

  int selected() const { return selected_; }
  // The screen rebuilds the control with the new choice; a kept control animates to it.
  void setSelected(int index);
  QStringList labels() const { return labels_; }
  // Segment i in widget coordinates (empty for an index out of range).
  QRectF segmentRect(int i) const;
  int segmentAt(QPointF pos) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

private:
  qreal segmentWidth(int i) const;
  void paintRaised(QPainter& p, const QRectF& r, qreal on) const;

  QStringList labels_;
  int selected_;
  int previous_ = -1;
  int pressed_ = -1;
  std::function<void(int)> onChanged_;
  SegmentedLook look_;
  Anim* anim_; // fading: 0..1 from the old choice to the new; sliding: the raised segment's place
};

} // namespace qj
