#include "services/oa_sign_out.h"

#include "core/store/store.h"

namespace qj {

QFuture<FileOutcome> signOut(AppStore& store) {
  store.setSession(std::nullopt); // also clears skipLogin and notifies
  return store.writeChanges();
}

} // namespace qj
