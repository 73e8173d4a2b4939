#include "engine/engine.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
std::filesystem::path programDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    self = std::filesystem::absolute(argv0);
  }
  return self.parent_path();
}
} // namespace

int main(int argc, char** argv) {
  const auto data = programDir(argv[0]) / "data";
  const std::string assets = (data / "assets").string();
  const std::string icu = (data / "icudtl.dat").string();
  const std::string module = (data / "app.so").string();
  std::vector<const char*> args(argv + 1, argv + argc);
  QjEngineStart start{assets.c_str(), icu.c_str(), module.c_str(), static_cast<int>(args.size()),
                      args.data()};
  char err[512] = {0};
  QjEngine* engine = qj_engine_create(&start, err, sizeof err);
  if (!engine) {
    std::fprintf(stderr, "qingjian_tallyo: %s\n", err);
    return 1;
  }
  const int code = qj_engine_run(engine);
  qj_engine_destroy(engine);
  return code;
}
