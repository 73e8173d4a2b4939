#pragma once
// The engine's own copy of a start description, for the Qt engine and its Win32 stand-in alike.

#include "engine/engine.h"

#include <optional>
#include <string>
#include <vector>

namespace qj {

struct EngineStart {
  std::string assets;
  std::string icu;
  std::string module;
  std::string entrypoint; // empty: the module's default one
  std::vector<std::string> args;

  // None without a description or without an application module in it.
  static std::optional<EngineStart> copy(const QjEngineProject* p) {
    if (!p || !p->aotLibraryPath) {
      return std::nullopt;
    }
    EngineStart s;
    s.assets = p->assetsPath ? p->assetsPath : "";
    s.icu = p->icuDataPath ? p->icuDataPath : "";
    s.module = p->aotLibraryPath;
    s.entrypoint = p->entrypoint ? p->entrypoint : "";
    for (int i = 0; p->argv && i < p->argc; ++i) {
      s.args.emplace_back(p->argv[i] ? p->argv[i] : "");
    }
    return s;
  }
};

} // namespace qj
