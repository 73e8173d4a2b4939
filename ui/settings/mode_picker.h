#pragma once
// The book opened at start: "个人" and "企业" on a small track; the chosen one is raised.

#include "core/books/enums.h"

#include <QWidget>

#include <functional>

namespace qj {

class Anim;

class ModePicker : public QWidget {
  Q_OBJECT
public:
  ModePicker(BookMode mode, std::function<void(BookMode)> onChoose, QWidget* parent = nullptr);
  BookMode mode() const { return mode_; }
  void setMode(BookMode mode);
  // Segment of `m` in widget coordinates.
  QRectF segmentRect(BookMode m) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

private:
  qreal segmentWidth(int i) const;
  int indexAt(QPointF pos) const;

  BookMode mode_;
  int pressed_ = -1;
  std::function<void(BookMode)> onChoose_;
  Anim* slide_; // 0 on "个人", 1 on "企业"
};

} // namespace qj
