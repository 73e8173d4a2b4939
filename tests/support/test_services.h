#pragma once
// The services a screen under test gets, with recording stand-ins in place of the real ones:
// nothing leaves the process and every call is kept for the test to look at.

#include "tests/support/fakes.h"
#include "ui/shell/app_services.h"

#include <QList>

namespace qj {

struct TestServices {
  QList<QWidget*> updateChecks; // the context screen of each release check, in order
  FakeWindowControl window;
  FakeDesktop desktop;

  // Services that record into this object; it must outlive the screens that get them.
  AppServices services(ScreenSwitches switches = {});
};

} // namespace qj
