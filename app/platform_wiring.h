#pragma once
// Connects the books core to the platform layers it cannot link itself.

namespace qj {
void installPlatformServices();
}
