#pragma once
// The desktop host's command line: the options both hosts take, with the
// desktop's defaults (a 450 x 800 window, the save in the user's data
// folder), and the choice of renderer.
#include "CommandLine.h"
#include "HostOptions.h"
#include "RendererChoice.h"

namespace host {

struct DesktopOptions {
  CommonOptions common;
  RendererPreference renderer = RendererPreference::Auto;
};

CommandLine desktopCommandLine(DesktopOptions& opts);

}  // namespace host
