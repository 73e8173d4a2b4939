#pragma once
// A quiet pill of text.

#include <QString>
#include <QWidget>

namespace qj {

// A quiet pill: text in `sub` on the `subtle` fill.
class SoftChip : public QWidget {
  Q_OBJECT
public:
  explicit SoftChip(const QString& text, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString text_;
};

} // namespace qj
