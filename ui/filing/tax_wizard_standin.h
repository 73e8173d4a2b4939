#pragma once
// Until the wizard itself lands, "识别税种" reaches this stand-in, which only counts the calls.

namespace qj {

int taxWizardStandInCalls();

} // namespace qj
