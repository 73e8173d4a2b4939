#pragma once
// A line (or a few lines) of text in one text style; the building block of the kit's captions.
#include <QWidget>

#include "ui/style/style.h"

namespace qj {

class TextLine : public QWidget {
  Q_OBJECT
public:
  // `role`: a Skin colour looked up at paint time, so the text follows the active scheme; null
  // keeps the style's own colour.
  TextLine(const QString& text, const TextStyle& style, Argb Skin::*role = nullptr,
           QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& style, Argb Skin::*role = nullptr);
  void setAlignment(Qt::Alignment a);
  QColor color() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  TextStyle style_;
  Argb Skin::*role_;
  Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignVCenter;
};

// A line in `size` and `weight` with tabular figures (`height`: the line height as a factor of
// the size, 0 the font's own), coloured by `role` when painted.
TextLine* textLine(const QString& text, qreal size, Argb Skin::*role, int weight = 400,
                   qreal height = 0);
// The same for a row or tile that takes the taps itself: the pointer passes through the text.
TextLine* passiveTextLine(const QString& text, qreal size, Argb Skin::*role, int weight = 400,
                          qreal height = 0);

} // namespace qj
