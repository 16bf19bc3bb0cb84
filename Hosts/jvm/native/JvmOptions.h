#pragma once
// The Java host's command line, declared here so it is parsed by the same
// CLI11 declarations as the other hosts': the options every host takes
// (without --demo), the sim's seed and script, a 720 x 1280 window and a
// fresh temporary data folder by default, and --draw.
#include <cstdint>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "HostOptions.h"

namespace jvm {

struct JvmOptions {
  host::CommonOptions common;
  std::optional<uint32_t> seed;
  std::string script;  // empty: standard input
  bool draw = false;   // frames drawn with OpenGL ES into an offscreen surface
};

host::CommandLine jvmCommandLine(JvmOptions& opts);

}  // namespace jvm
