#pragma once
// The sign-in screen.

#include <QWidget>

namespace qj {

class LoginPage : public QWidget {
  Q_OBJECT
public:
  explicit LoginPage(QWidget* parent = nullptr);
};

} // namespace qj
