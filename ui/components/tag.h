#pragma once
// A small pill with a coloured label on a tint of the same colour.
#include <QColor>
#include <QWidget>

namespace qj {

class Tag : public QWidget {
  Q_OBJECT
public:
  Tag(const QString& text, const QColor& color, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  QColor color_;
};

} // namespace qj
