#pragma once
// The desktop host's command line: the options both hosts take, with the
// desktop's defaults (a 450 x 800 window, the save in the user's data folder).
#include "CommandLine.h"
#include "HostOptions.h"

namespace host {

CommandLine desktopCommandLine(CommonOptions& opts);

}  // namespace host
