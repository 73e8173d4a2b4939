#pragma once
// The real facility of each interface on this platform (native_win.cpp / native_posix.cpp).

namespace qj {

class DataProtector;
class Desktop;
class AutoStart;
class HandOver;

DataProtector& nativeDataProtector();
Desktop& nativeDesktop();
AutoStart& nativeAutoStart();
const HandOver& nativeHandOver();

} // namespace qj
