#include "app/app_main.h"

#include <QLabel>

namespace qj {

void appMain(RunApp runApp) {
  auto* label = new QLabel(QStringLiteral("青简账税"));
  label->setObjectName(QStringLiteral("placeholder"));
  runApp(label);
}

} // namespace qj
