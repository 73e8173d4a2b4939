#pragma once
// A vertical rule in the line colour, of a fixed size.

#include <QWidget>

namespace qj {

class VRule : public QWidget {
  Q_OBJECT
public:
  VRule(int width, int height, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;
};

} // namespace qj
