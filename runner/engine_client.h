#pragma once
// What the runner does around the engine's C interface on every platform.

namespace qj {

// On the standard error stream: "Failed to create view controller.", then the engine's reason
// when it gives one.
void reportNoViewController();

} // namespace qj
