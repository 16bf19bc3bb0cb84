#pragma once
// The desktop host's command line: the options both hosts take, with the
// desktop's defaults (the resources where the game was installed, a window
// as last closed or fitted to the screen, the save in the user's data
// folder), the choice of renderer, and --version.
#include "CommandLine.h"
#include "HostOptions.h"
#include "RendererChoice.h"

namespace host {

struct DesktopOptions {
  CommonOptions common;
  RendererPreference renderer = RendererPreference::Auto;
  bool resourcesGiven = false;  // --res, else the game finds its own
  bool windowGiven = false;     // --window, else kept or fitted
};

CommandLine desktopCommandLine(DesktopOptions& opts);

}  // namespace host
