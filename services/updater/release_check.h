#pragma once
// Asking the update site for its newest release, only when the user asks.

#include "services/updater/release.h"
#include "services/updater/update_site.h"

#include <QObject>

#include <functional>

namespace qj {

// GETs "<site>/version.json?t=<now ms>" with an 8 s connection time-out; done(none) for an
// unusable site address, no connection, another status than 200, a body above 1 MiB or one
// that is not a manifest. done runs on the event loop, only while `context` lives.
void fetchLatestRelease(const UpdateConfig& config, QObject* context,
                        std::function<void(std::optional<Release>)> done);

inline constexpr int kManifestConnectMs = 8000;

} // namespace qj
