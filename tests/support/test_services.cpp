/*
 * Builds AppServices whose release check, window and desktop record into this TestServices object
 * for the test to inspect.
 */
#include "tests/support/test_services.h"

namespace qj {

AppServices TestServices::services(ScreenSwitches switches) {
  AppServices s;
  s.switches = std::move(switches);
  s.checkUpdates = [this](QWidget* context) { updateChecks << context; };
  s.updateSiteHost = QStringLiteral("dl.example.com");
  s.window = &window;
  s.desktop = &desktop;
  return s;
}

} // namespace qj
