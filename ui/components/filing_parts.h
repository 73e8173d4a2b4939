#pragma once
// Small painted parts of the filing screens and the dashboard: text cut to a few
// lines, a row that wraps its children, and a tappable box that tracks the pointer.

#include "core/base/theme.h"
#include "ui/style/style.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace qj {

class PointerTracker;

// Text wrapped to the width, at most `maxLines` lines, the last cut with an ellipsis.
class ClampText : public QWidget {
  Q_OBJECT
public:
  ClampText(const QString& text, const TextStyle& style, Argb Skin::*role, int maxLines,
            Qt::Alignment align = Qt::AlignLeft, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QStringList lines(qreal width) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  TextStyle style_;
  Argb Skin::*role_;
  int maxLines_;
  Qt::Alignment align_;
};

// Lays its children out left to right, starting a new line when one does not fit.
class WrapRow : public QWidget {
  Q_OBJECT
public:
  WrapRow(int gapX, int gapY, QWidget* parent = nullptr);
  void addWidget(QWidget* w);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  int place(int width, bool apply) const;
  QList<QWidget*> items_;
  int gapX_, gapY_;
};

// A circle outline in a Skin colour, with a tick inside when `ticked`.
class CircleMark : public QWidget {
  Q_OBJECT
public:
  CircleMark(bool ticked, int size, Argb Skin::*role, QWidget* parent = nullptr);
  bool ticked() const { return ticked_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool ticked_;
  Argb Skin::*role_;
};

// A quiet pill: text in `sub` on the `subtle` fill.
class SoftChip : public QWidget {
  Q_OBJECT
public:
  explicit SoftChip(const QString& text, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
};

// A box that takes taps anywhere on it (hand pointer) and repaints on hover.
class TapBox : public QWidget {
  Q_OBJECT
public:
  TapBox(const QString& name, std::function<void()> onTap, QWidget* parent = nullptr);
  bool hover() const;

protected:
  PointerTracker* pointer() const { return pointer_; }

private:
  PointerTracker* pointer_;
};

} // namespace qj
