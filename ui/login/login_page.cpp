#include "ui/login/login_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qj {

LoginPage::LoginPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LoginPage"));
  auto* lay = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("登录青简账税"), this);
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  lay->addWidget(title);
}

} // namespace qj
