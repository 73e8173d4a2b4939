#pragma once
// The red error line under a form.

#include "ui/style/style.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace qj {

class Anim;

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

} // namespace qj
