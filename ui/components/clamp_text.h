#pragma once
// Text cut to a few lines.

#include "core/base/theme.h"
#include "ui/style/style.h"

#include <QStringList>
#include <QWidget>

namespace qj {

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

} // namespace qj
