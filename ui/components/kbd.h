#pragma once
// A key-cap hint; it handles no keys.
#include <QWidget>

namespace qj {

class Kbd : public QWidget {
  Q_OBJECT
public:
  explicit Kbd(const QString& label = QStringLiteral("Ctrl K"), QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString label_;
};

} // namespace qj
