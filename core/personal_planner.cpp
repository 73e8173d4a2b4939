#include "core/personal_planner.h"

namespace qj {

// TODO(planner): the personal filing plan; until then it creates nothing.
int PersonalPlanner::refresh(AppStore&, int) { return 0; }

} // namespace qj
