#pragma once
// A row of widgets that wraps onto new lines.

#include <QList>
#include <QWidget>

namespace qj {

// Lays its children out left to right, starting a new line when one does not fit.
class WrapRow : public QWidget {
  Q_OBJECT
public:
  WrapRow(int gapX, int gapY, QWidget* parent = nullptr);
  void addWidget(QWidget* w);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  int place(int width, bool apply) const;
  QList<QWidget*> items_;
  int gapX_, gapY_;
};

} // namespace qj
