#include "DesktopOptions.h"

namespace host {

CommandLine desktopCommandLine(CommonOptions& opts) {
  CommandLine commandLine("plindor");
  opts.window = eng::Size(450, 800);
  addCommonOptions(commandLine.app(), opts, "$XDG_DATA_HOME/plindor, else ~/.local/share/plindor");
  return commandLine;
}

}  // namespace host
