#include "ui/ui_anchor.h"
namespace qj { int uiAnchor() { return 0; } }
