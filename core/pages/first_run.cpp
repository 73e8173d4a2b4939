/*
 * Decides from the store alone whether the first-run question is skipped, only marked or asked.
 * Any voucher, entry or invoice means the books already exist.
 */
#include "core/pages/first_run.h"

#include "core/store/store.h"

namespace qj {

FirstRunStep firstRunStep(const AppStore& store) {
  if (store.onboarded) {
    return FirstRunStep::nothing;
  }
  if (!store.vouchers.isEmpty() || !store.entries.isEmpty() || !store.invoices.isEmpty()) {
    return FirstRunStep::markOnly;
  }
  return FirstRunStep::ask;
}

} // namespace qj
