/*
 * Asks the service for the stored login's current display data and writes it back only when
 * picture, name or organisation changed. The record is copied before the call, so the answer is
 * applied only while the store still holds that same login.
 */
#include "services/oa_refresh.h"

#include "core/store/store.h"
#include "services/oa_client.h"

#include <QPointer>

namespace qj {

bool loginLooksDifferent(const OaSession& stored, const OaSession& fresh) {
  return stored.avatarUrl != fresh.avatarUrl || stored.name != fresh.name ||
         stored.dept != fresh.dept;
}

void refreshStoredLogin(AppStore& store, QObject* guard) {
  if (!store.session) {
    return;
  }
  const OaSession stored = *store.session;
  QPointer<QObject> g(guard);
  QPointer<AppStore> s(&store);
  OaClient::refresh(stored, [g, s, stored](const std::optional<OaSession>& fresh) {
    // A sign-out or another sign-in while the call ran wins over this answer.
    if (!g || !s || !fresh || !s->session || !(*s->session == stored)) {
      return;
    }
    if (loginLooksDifferent(stored, *fresh)) {
      s->setSession(*fresh);
    }
  });
}

} // namespace qj
