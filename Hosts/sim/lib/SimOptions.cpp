/*
 * Builds the command line of the sim host on top of the options shared between hosts. Script and
 * seed options and the command list are separate functions, so another host can add them to its
 * own parser. Nothing is parsed here: the options are bound to the caller's variables, which must
 * outlive the parsing.
 */
#include "SimOptions.h"

#include <CLI/CLI.hpp>

#include "SimCommand.h"

namespace sim {

host::CommandLine simCommandLine(SimOptions& opts) {
  host::CommandLine commandLine("plindor-sim");
  CLI::App* app = &commandLine.app();
  opts.common.window = eng::Size(720, 1280);
  host::addCommonOptions(*app, opts.common, "a fresh temporary folder, removed when the run ends");
  addScriptOptions(*app, opts.seed, opts.script);

  const std::string preview = "Layout preview";
  auto* layout = app->add_option("--preview", opts.preview,
                                 "renders this layout, centred in the window, instead of running the game")
                     ->type_name("FILE.csb")
                     ->group(preview);
  auto* picture = app->add_option("--out", opts.out, "the PNG that --preview writes")->type_name("FILE.png");
  // Giving --preview without --out is a usage error; the dependency does not run the other way.
  layout->needs(picture->group(preview));
  app->add_option("--anim", opts.anim, "one of the layout's animations")
      ->type_name("NAME")
      ->default_str("the layout as loaded")
      ->group(preview);
  host::addWholeNumberOption(
      *app, "--frame", [&opts](long n) { opts.frame = n; }, "the frame to show, counted from the animation's first")
      ->default_str("0")
      ->group(preview);
  addCommandList(*app);
  return commandLine;
}

// For example 4294967301 has a high half of 1 and a low half of 5, so it becomes 4, the same run
// as seed 4. Without the option `seed` stays as the caller left it.
void addScriptOptions(CLI::App& app, std::optional<uint32_t>& seed, std::string& script) {
  // The game's draws take 32 bits: a seed below 2^32 is used as it is, a
  // larger one folded into them.
  host::addSeedOption(
      app, "--seed", [&seed](uint64_t n) { seed = static_cast<uint32_t>(n ^ (n >> 32)); },
      "seed for the game's random draws, so a run can be repeated")
      ->default_str("unseeded");
  app.add_option("--script", script, "the script to run, one command a line")
      ->type_name("FILE")
      ->default_str("standard input");
}

void addCommandList(CLI::App& app) {
  app.footer("Commands (one a line, from --script or standard input): " + simCommandList() + ".");
}

}  // namespace sim
