/*
 * Builds the Java host's parser by adding the shared option groups, --draw and the command list to
 * one CLI11 app.
 */
#include "JvmOptions.h"

#include <CLI/CLI.hpp>

#include "SimOptions.h"

namespace jvm {

// The flag is bound to opts.draw by reference, so opts must stay in place until parsing is done.
host::CommandLine jvmCommandLine(JvmOptions& opts) {
  host::CommandLine commandLine("plindor-jvm");
  opts.common.window = eng::Size(720, 1280);
  host::addCommonOptions(commandLine.app(), opts.common, "a fresh temporary folder, removed when the run ends", false);
  sim::addScriptOptions(commandLine.app(), opts.seed, opts.script);
  commandLine.app().add_flag("--draw", opts.draw,
                             "draw every frame with OpenGL ES 2 into an offscreen surface on a render thread, as a "
                             "phone's view does (screenshots are its frames)");
  sim::addCommandList(commandLine.app());
  return commandLine;
}

}  // namespace jvm
