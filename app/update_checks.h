#pragma once
// Wires the account and settings pages' update entries to the one release check: the screens
// never include each other, so the link is made here, above them.

namespace qj {

class AppStore;

// Points the account and settings pages' update entries at checkUpdates on `store`.
void installUpdateChecks(AppStore& store);

} // namespace qj
