#pragma once
// The product logo in a circle.

#include <QWidget>

namespace qj {

class LogoMark : public QWidget {
  Q_OBJECT
public:
  static constexpr char kAsset[] = "assets/img/logo_full.png";

  explicit LogoMark(qreal diameter, QWidget* parent = nullptr);
  bool hasPicture() const;

protected:
  void paintEvent(QPaintEvent*) override;
};

} // namespace qj
