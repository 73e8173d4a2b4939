// The application module's one exported symbol: the engine calls it and hosts the returned view.
#include <QLabel>

extern "C" __attribute__((visibility("default"))) QWidget* qj_app_entry(int, const char* const*) {
  auto* label = new QLabel(QStringLiteral("青简账税"));
  label->resize(1380, 880);
  return label;
}
