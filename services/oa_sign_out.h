#pragma once
// Dropping the stored login: the store forgets it and the data file is written again at once,
// so the cookie does not wait on disk for a later write.

#include "core/store/file_queue.h"

#include <QFuture>

namespace qj {

class AppStore;

// Clears the login and skipLogin and notifies (the root screen then shows the login screen),
// then starts the write; its outcome is the write's.
QFuture<FileOutcome> signOut(AppStore& store);

} // namespace qj
