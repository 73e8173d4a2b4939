#pragma once
// The engine's start description: where the application module and its assets lie, relative to
// the program's own folder, and the arguments for the module's entry point. It owns its texts;
// view() lends them to the engine's C interface.

#include "engine/engine.h"

#include <string>
#include <vector>

namespace qj {

class EngineProject {
public:
  // "data" next to the program; the engine resolves the relative paths against the program's
  // folder, so the program works from any current folder.
  static EngineProject inFolder(const std::string& folder);

  void setArguments(std::vector<std::string> args);

  const std::string& assetsPath() const { return assets_; }
  const std::string& icuDataPath() const { return icu_; }
  const std::vector<std::string>& arguments() const { return args_; }

  // Valid until this object changes or ends. Default entry point, every further option zero.
  QjEngineProject view() const;

private:
  EngineProject() = default;

  std::string assets_;
  std::string icu_;
  std::string library_;
  std::vector<std::string> args_;
  mutable std::vector<const char*> argv_;
};

} // namespace qj
