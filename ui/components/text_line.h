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

} // namespace qj
