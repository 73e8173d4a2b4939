#include "ui/shell/shell.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qj {

Shell::Shell(int initialPage, QWidget* parent) : QWidget(parent), page_(initialPage) {
  setObjectName(QStringLiteral("Shell"));
  auto* lay = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("青简账税"), this);
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  lay->addWidget(title);
}

} // namespace qj
