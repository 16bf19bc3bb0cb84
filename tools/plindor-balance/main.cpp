// plindor-balance: plays the game's board rules headless on many seeded
// boards with strategies of different skill, and reports the level curve.
#include <cstdio>
#include <iostream>

#include "BalanceChart.h"
#include "BalanceOptions.h"
#include "BalanceReport.h"
#include "BalanceSetup.h"
#include "eng/EngineContext.h"
#include "eng/base/Log.h"

// Parses the options before the engine context exists, so a command line that ends the run (a
// status of 0 or more) can return with nothing to tear down. From there on both outcomes reach
// destroyContext, and the results are already gone by then because they live inside the if block.
int main(int argc, char** argv) {
  eng::setLogLevel(eng::LogLevel::Warning);
  balance::BalanceOptions opts;
  host::CommandLine commandLine = balance::BalanceCommandLine(opts);
  if (int status = commandLine.parse(argc, argv); status >= 0) return status;

  eng::createContext();
  int status = 0;
  if (auto table = balance::ReadGameTable(PLINDOR_DEFAULT_RES)) {
    const balance::BalanceResults results = balance::RunBalance(*table, opts.settings);
    balance::PrintReport(std::cout, results, opts.settings.tools);
    // Records the failure and carries on, so one file that cannot be written does not keep the
    // others from being tried; the exit status is still 1.
    auto failed = [&status](const std::string& file) {
      std::fprintf(stderr, "plindor-balance: cannot write %s\n", file.c_str());
      status = 1;
    };
    if (!opts.csv.empty() && !balance::WriteLevelCsv(opts.csv, balance::LevelRows(results))) failed(opts.csv);
    if (!opts.reach.empty() && !balance::WriteReachCsv(opts.reach, balance::ReachRows(results))) failed(opts.reach);
    const std::string title = std::string("pass rate per level, tools ") + (opts.settings.tools ? "on" : "off") + ", " +
                              std::to_string(opts.settings.boards) + " boards a level";
    if (!opts.png.empty() && !balance::WritePassRateChart(opts.png, results, title)) failed(opts.png);
  } else {
    // ReadGameTable has already printed why, so only the status is set.
    status = 1;
  }
  eng::destroyContext();
  return status;
}
