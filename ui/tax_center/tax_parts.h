#pragma once
// The small pieces the tax centre's cards are made of: a thin meter, a note box, the small
// low-profit chip, the info mark and the figure row.
#include <QString>
#include <QWidget>
#include <functional>

#include "core/base/theme.h"

namespace qj {

class PointerTracker;
class WrapText;

// A bar filled to a fraction on a `line` track, fully rounded.
class MeterBar : public QWidget {
  Q_OBJECT
public:
  // `role` null: `fixedColor` is used in both schemes.
  MeterBar(int height, double fill, Argb Skin::*role, Argb fixedColor = 0,
           QWidget* parent = nullptr);
  double fill() const { return fill_; }
  QColor color() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  double fill_;
  Argb Skin::*role_;
  Argb fixed_;
};

// A rounded box with an icon at the left and wrapping text in `sub`.
class NoteBox : public QWidget {
  Q_OBJECT
public:
  // `fill` and `iconColor` are Skin roles; `fillOpacity` scales the fill.
  NoteBox(const QString& icon, Argb Skin::*iconColor, Argb Skin::*fill, qreal fillOpacity,
          const QString& text, QWidget* parent = nullptr);
  QString text() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString icon_;
  Argb Skin::*iconColor_;
  Argb Skin::*fill_;
  qreal fillOpacity_;
  WrapText* text_;
};

// The pill "小微 · 开/关": blue while on, outlined while off.
class ProfitChip : public QWidget {
  Q_OBJECT
public:
  ProfitChip(const QString& text, bool on, std::function<void()> onTap, QWidget* parent = nullptr);
  QString text() const { return text_; }
  bool on() const { return on_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  bool on_;
  PointerTracker* pointer_;
};

// An info icon that explains itself in its tooltip.
class InfoMark : public QWidget {
  Q_OBJECT
public:
  explicit InfoMark(const QString& tip, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {18, 18}; }

protected:
  void paintEvent(QPaintEvent*) override;
};

// A label at the left and a value at the right, one line.
QWidget* figureRow(const QString& label, const QString& value, const QString& name = {});

} // namespace qj
