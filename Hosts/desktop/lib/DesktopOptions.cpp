/*
 * Builds the desktop command line on top of the common options, writing what is parsed into the
 * caller's DesktopOptions. The parser's callbacks keep a reference to opts, so opts must outlive
 * the returned CommandLine's parsing.
 */
#include "DesktopOptions.h"

#include <CLI/CLI.hpp>

#include <map>

namespace host {

CommandLine desktopCommandLine(DesktopOptions& opts) {
  CommandLine commandLine("plindor");
  opts.common.window = eng::Size(450, 800);
  addCommonOptions(commandLine.app(), opts.common, "$XDG_DATA_HOME/plindor, else ~/.local/share/plindor");
  // Static because the lambdas below use the map after this function has returned.
  static const std::map<std::string, RendererPreference> kinds{{"auto", RendererPreference::Auto},
                                                               {"software", RendererPreference::Software},
                                                               {"accelerated", RendererPreference::Accelerated},
                                                               {"gles", RendererPreference::Gles}};
  // at() throws on an unknown name, but the check on the option turns such a value down before
  // this runs.
  auto take = [&opts](const std::string& v) { opts.renderer = kinds.at(v); };
  commandLine.app()
      .add_option_function<std::string>(
          "--renderer", take,
          "what draws the window: auto (the accelerated renderer on a graphics device, SDL's software "
          "renderer otherwise), software, accelerated or gles (the engine's OpenGL ES 2 renderer, as on a phone)")
      ->type_name("KIND")
      ->default_str("auto")
      ->check(valueCheck([](const std::string& v) { return kinds.count(v) > 0; },
                         "needs auto, software, accelerated or gles"));
  CLI::App& app = commandLine.app();
  app.set_version_flag("--version", "plindor " PLINDOR_VERSION, "the game's version");
  app.get_option("--res")->default_str("beside the program when installed, else the project's Resources/");
  app.get_option("--window")->default_str("as last closed, else 450x800 fitted to the screen");
  // Counts tell a typed option from a default: --window 450x800 counts as given although it equals
  // the default. The lambda refers to app, which must therefore stay where it is when commandLine
  // is returned.
  app.final_callback([&app, &opts] {
    opts.resourcesGiven = app.count("--res") > 0;
    opts.windowGiven = app.count("--window") > 0;
  });
  return commandLine;
}

}  // namespace host
