/*
 * Writes the view-controller failure, and the engine's non-empty last error, to stderr, then
 * flushes.
 */
#include "runner/engine_client.h"

#include "engine/engine.h"

#include <cstdio>

namespace qj {

void reportNoViewController() {
  std::fputs("Failed to create view controller.\n", stderr);
  const char* reason = qj_last_error();
  if (reason && *reason) {
    std::fprintf(stderr, "%s\n", reason);
  }
  std::fflush(stderr);
}

} // namespace qj
