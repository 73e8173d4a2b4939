#pragma once
// Text that wraps at its width, in one style.

#include "core/base/theme.h"
#include "ui/style/style.h"

#include <QString>
#include <QWidget>

namespace qj {

// Text that wraps at the widget's width (CJK breaks between characters), in one style.
class WrapText : public QWidget {
  Q_OBJECT
public:
  // How tall the text stands: its line boxes only (forms and dialogs), or with room for ink
  // above and below, at least one line and a modest width hint, so that the columns around it
  // decide its width (a list of rules beside their bullets).
  enum class Room { lines, ink };
  WrapText(const QString& text, const TextStyle& style, Argb Skin::*role, Room room = Room::lines,
           QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  static qreal heightFor(const QString& text, const TextStyle& style, qreal width);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
  TextStyle style_;
  Argb Skin::*role_;
  Room room_;
};

} // namespace qj
