#pragma once
// The frame of the books: title bar, sidebar and the page area.

#include <QWidget>

namespace qj {

class Shell : public QWidget {
  Q_OBJECT
public:
  explicit Shell(int initialPage, QWidget* parent = nullptr);
  int page() const { return page_; }

private:
  int page_;
};

} // namespace qj
