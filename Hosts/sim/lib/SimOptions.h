#pragma once
// The sim host's command line: the options both hosts take (a 720 x 1280
// window, so window points are design units; a fresh temporary data folder),
// the seed and the script, and the layout preview as a second way to run it.
#include <cstdint>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "HostOptions.h"

namespace sim {

struct SimOptions {
  host::CommonOptions common;
  std::optional<uint32_t> seed;
  std::string script;  // empty: standard input
  std::string preview, out, anim;
  long frame = 0;
};

host::CommandLine simCommandLine(SimOptions& opts);

// What every host that runs sim scripts takes: --seed and --script, and the
// list of commands at the end of --help.
void addScriptOptions(CLI::App& app, std::optional<uint32_t>& seed, std::string& script);
void addCommandList(CLI::App& app);

}  // namespace sim
