/*
 * Builds the engine's start description from one folder, joined with the platform's separator, and
 * lends its strings to the engine's C struct.
 */
#include "runner/engine_project.h"

namespace qj {
namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
} // namespace

EngineProject EngineProject::inFolder(const std::string& folder) {
  EngineProject p;
  p.assets_ = folder + kSeparator + "vantel_assets";
  p.icu_ = folder + kSeparator + "icu_data.dat";
  p.library_ = folder + kSeparator + "app.so";
  return p;
}

void EngineProject::setArguments(std::vector<std::string> args) { args_ = std::move(args); }

QjEngineProject EngineProject::view() const {
  // Rebuilt on each call, so pointers from an earlier view() may no longer hold; argv_ points into
  // args_, which must stay unchanged while the engine uses them.
  argv_.clear();
  for (const std::string& a : args_) {
    argv_.push_back(a.c_str());
  }
  QjEngineProject v{};
  v.assetsPath = assets_.c_str();
  v.icuDataPath = icu_.c_str();
  v.aotLibraryPath = library_.c_str();
  v.entrypoint = nullptr;
  v.argc = static_cast<int>(argv_.size());
  v.argv = argv_.data();
  return v;
}

} // namespace qj
