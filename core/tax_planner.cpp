#include "core/tax_planner.h"

namespace qj {

// TODO(planner): the company filing plan; until then it creates nothing.
int TaxPlanner::refresh(AppStore&, int) { return 0; }

} // namespace qj
