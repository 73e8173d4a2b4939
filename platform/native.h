#pragma once
// The facilities that differ by platform (native_win.cpp / native_posix.cpp), made for the
// layers that start-up builds once.

#include <memory>

namespace qj {

class AutoStart;
class DataProtector;
class Desktop;
class HandOver;
class ProcessRunner;

std::unique_ptr<DataProtector> nativeDataProtector();
std::unique_ptr<Desktop> nativeDesktop(ProcessRunner& runner);
std::unique_ptr<AutoStart> nativeAutoStart(ProcessRunner& runner);
std::unique_ptr<HandOver> nativeHandOver();

} // namespace qj
