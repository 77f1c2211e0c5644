// The conditions pane: the control file read as the drivers read it, and
// written whole (a temporary file renamed over it) so a driver never reads
// half of it.
#pragma once

#include <string>

#include "control.h"

namespace viewer {

using vprinter::Conditions;

// What `text` (the control file's) switches on.
Conditions parseConditions(const std::string &text);
std::string formatConditions(const Conditions &conditions);
// Empty on success, else the reason.
std::string writeConditions(const std::string &controlPath, const Conditions &conditions);

}  // namespace viewer
