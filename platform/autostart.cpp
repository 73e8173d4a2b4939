/*
 * A pointer set through setInstance() takes the place of the native autostart that I() returns;
 * setting it back to nullptr restores the native one.
 */
#include "platform/autostart.h"

#include "platform/native.h"

namespace qj {
namespace {

AutoStart*& override() {
  static AutoStart* a = nullptr;
  return a;
}

} // namespace

AutoStart& AutoStart::I() { return override() ? *override() : nativeAutoStart(); }
void AutoStart::setInstance(AutoStart* a) { override() = a; }

} // namespace qj
