#pragma once
// Pieces that many forms share: wrapping text, the red error line under a form and the
// full-width submit button with its busy spinner.

#include "core/base/theme.h"
#include "ui/components/card.h"
#include "ui/style/style.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace qj {

class Anim;
class PointerTracker;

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

// An error-outline icon and the error in red, or an empty band; the height change animates.
class ErrorLine : public QWidget {
  Q_OBJECT
public:
  explicit ErrorLine(qreal emptyHeight, QWidget* parent = nullptr);
  void setError(const std::optional<QString>& error);
  std::optional<QString> error() const { return error_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  qreal targetHeight() const;
  void retarget();

  qreal emptyHeight_;
  std::optional<QString> error_;
  qreal from_ = 0, to_ = 0;
  Anim* anim_;
};

// The form's primary button: full width, `ink` fill, the label or a spinner while busy.
class SubmitButton : public QWidget {
  Q_OBJECT
public:
  SubmitButton(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
  void setBusy(bool busy);
  bool busy() const { return busy_; }
  QString label() const { return label_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString label_;
  bool busy_ = false;
  PointerTracker* pointer_;
  Anim* fade_; // 0: label, 1: spinner
  Anim* spin_;
  QElapsedTimer spinTime_;
};

// A circular progress mark in `box`: a three-quarter arc turned by `turn` (0..1).
void paintSpinner(QPainter& p, const QRectF& box, const QColor& color, qreal stroke, qreal turn);

} // namespace qj
