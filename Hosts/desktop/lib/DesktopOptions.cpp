#include "DesktopOptions.h"

#include <CLI/CLI.hpp>

#include <map>

namespace host {

CommandLine desktopCommandLine(DesktopOptions& opts) {
  CommandLine commandLine("plindor");
  opts.common.window = eng::Size(450, 800);
  addCommonOptions(commandLine.app(), opts.common, "$XDG_DATA_HOME/plindor, else ~/.local/share/plindor");
  const std::map<std::string, RendererPreference> names{{"auto", RendererPreference::Auto},
                                                        {"software", RendererPreference::Software},
                                                        {"accelerated", RendererPreference::Accelerated}};
  commandLine.app()
      .add_option("--renderer", opts.renderer,
                  "what draws the window: auto (the accelerated renderer on a graphics device, SDL's software "
                  "renderer otherwise), software or accelerated")
      ->type_name("KIND")
      ->default_str("auto")
      ->transform(CLI::CheckedTransformer(names, CLI::ignore_case).description(""));
  return commandLine;
}

}  // namespace host
