#pragma once
// The form parts, each now in its own file; kept for the files that still include them here.

#include "ui/components/card.h"
#include "ui/components/error_line.h"
#include "ui/components/spinner.h"
#include "ui/components/submit_button.h"
#include "ui/components/wrap_text.h"
