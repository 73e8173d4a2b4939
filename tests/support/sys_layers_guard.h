#pragma once
// Hands Sys the test's layers for the guard's life, then puts back the ones it had.

#include "services/system.h"

namespace qj {

class SysLayersGuard {
public:
  explicit SysLayersGuard(SysLayers layers) : before_(Sys::use(layers)) {}
  ~SysLayersGuard() { Sys::use(before_); }
  SysLayersGuard(const SysLayersGuard&) = delete;
  SysLayersGuard& operator=(const SysLayersGuard&) = delete;

private:
  SysLayers before_;
};

} // namespace qj
