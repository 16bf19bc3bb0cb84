#pragma once
// The pass rate per level as a PNG chart: one line per strategy, a legend.
#include <string>

#include "BalanceRun.h"

namespace balance {

// False, with a line on standard error, when the file cannot be written.
bool WritePassRateChart(const std::string& path, const BalanceResults& results, const std::string& title);

}  // namespace balance
