/*
 * Declares the program's options and ties them to the fields of BalanceOptions. Nothing is parsed
 * here: the callbacks hold references into `opts` and store values when the returned command line
 * is parsed, so `opts` must still be alive then. The default_str texts are for the help output and
 * set no value; apart from the jobs, the real defaults are whatever `opts` already holds.
 */
#include "BalanceOptions.h"

#include <CLI/CLI.hpp>

#include <thread>

namespace balance {

host::CommandLine BalanceCommandLine(BalanceOptions& opts) {
  host::CommandLine commandLine("plindor-balance");
  CLI::App& app = commandLine.app();
  BalanceSettings& s = opts.settings;
  // hardware_concurrency may return 0 when the count is not known, which becomes one thread.
  s.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The cap comes before the cast, so a number too big for an int becomes 10000000 and does not
  // wrap.
  host::addWholeNumberOption(
      app, "--boards", [&s](long n) { s.boards = static_cast<int>(std::min(n, 10000000L)); },
      "games per strategy, each one board a level")
      ->default_str("1000");
  host::addWholeNumberOption(
      app, "--levels", [&s](long n) { s.levels = static_cast<int>(std::min(n, 100000L)); },
      "levels each game plays, from level 1")
      ->type_name("L")
      ->default_str("every level of MapLevel.csv");
  // The choice replaces the list held before. The check runs ahead of the callback, so a name
  // StrategyByName does not know is refused before the result is dereferenced.
  app.add_option_function<std::string>(
         "--strategy",
         [&s](const std::string& v) {
           s.strategies.clear();
           if (v == "all") s.strategies.assign(std::begin(kAllStrategies), std::end(kAllStrategies));
           else s.strategies.push_back(*StrategyByName(v));
         },
         "who plays: random, greedy, lookahead or all")
      ->type_name("random|greedy|lookahead|all")
      ->check(host::valueCheck([](const std::string& v) { return v == "all" || StrategyByName(v).has_value(); },
                               "needs random, greedy, lookahead or all"))
      ->default_str("all");
  app.add_option_function<std::string>(
         "--tools", [&s](const std::string& v) { s.tools = v == "on"; },
         "whether a strategy may use a new player's bombs, paints and shuffles")
      ->type_name("on|off")
      ->check(host::valueCheck([](const std::string& v) { return v == "on" || v == "off"; }, "needs on or off"))
      ->default_str("off");
  host::addSeedOption(
      app, "--seed", [&s](uint64_t n) { s.seed = n; }, "seed of every board's draws")
      ->type_name("S")
      ->default_str("1");
  host::addWholeNumberOption(
      app, "--jobs", [&s](long n) { s.jobs = static_cast<int>(std::clamp(n, 1L, 256L)); },
      "worker threads (the results do not depend on it)")
      ->default_str("the machine's cores");
  app.add_option("--csv", opts.csv, "per level and strategy: level,strategy,boards,passed,pass_rate,...")
      ->type_name("FILE");
  app.add_option("--reach", opts.reach, "per strategy: strategy,games,median_level,p10_level,p90_level")
      ->type_name("FILE");
  app.add_option("--png", opts.png, "a chart of the pass rate per level, one line per strategy")->type_name("FILE");
  return commandLine;
}

}  // namespace balance
