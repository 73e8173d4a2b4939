#pragma once
// A row of choices on a rounded track; the chosen one sits on a raised white segment.
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qj {

class Anim;

class Segmented : public QWidget {
  Q_OBJECT
public:
  Segmented(const QStringList& labels, int selected, std::function<void(int)> onChanged,
            bool small = false, QWidget* parent = nullptr);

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

  QStringList labels_;
  int selected_;
  int previous_ = -1;
  int pressed_ = -1;
  std::function<void(int)> onChanged_;
  bool small_;
  Anim* anim_;
};

} // namespace qj
