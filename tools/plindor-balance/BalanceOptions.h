#pragma once
// plindor-balance's command line, declared once.
#include <optional>
#include <string>

#include "BalanceRun.h"
#include "CommandLine.h"

namespace balance {

struct BalanceOptions {
  BalanceSettings settings;
  std::string csv, reach, png;
};

// The declaration binds `opts`; jobs default to the machine's cores.
host::CommandLine BalanceCommandLine(BalanceOptions& opts);

}  // namespace balance
