#pragma once
// A vertical rule in the line colour, of a fixed size or of a fixed width and the height its
// layout gives.

#include <QWidget>

namespace qj {

class VRule : public QWidget {
  Q_OBJECT
public:
  VRule(int width, int height, QWidget* parent = nullptr);
  explicit VRule(int width, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;
};

} // namespace qj
