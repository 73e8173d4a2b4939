#pragma once
// Bringing a stored login up to date once the books are shown: the service's display name,
// organisation and picture replace the stored ones when they changed.

#include "core/books/session.h"

#include <QObject>

namespace qj {

class AppStore;

// True when `fresh` shows something else than `stored`: picture, display name or organisation.
bool loginLooksDifferent(const OaSession& stored, const OaSession& fresh);

// Refreshes the store's login as it is now (nothing without one, nothing is sent for an empty
// cookie) and stores the result when it looks different, unless `guard` is gone by then or
// the store holds another login meanwhile.
void refreshStoredLogin(AppStore& store, QObject* guard);

} // namespace qj
