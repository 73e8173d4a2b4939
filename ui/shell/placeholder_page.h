#pragma once
// Stands in for a page whose screen is not built yet: its title, centred.

#include <QWidget>

namespace qj {

class PlaceholderPage : public QWidget {
  Q_OBJECT
public:
  explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
  QString title() const { return title_; }

private:
  QString title_;
};

} // namespace qj
