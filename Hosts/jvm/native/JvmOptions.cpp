/*
 * Builds the Java host's parser around the caller's options, which must outlive it because parsing
 * fills them in later.
 */
#include "JvmOptions.h"

#include "SimOptions.h"

namespace jvm {

host::CommandLine jvmCommandLine(JvmOptions& opts) {
  host::CommandLine commandLine("plindor-jvm");
  // Set before parsing, so it holds unless the command line replaces it.
  opts.common.window = eng::Size(720, 1280);
  host::addCommonOptions(commandLine.app(), opts.common, "a fresh temporary folder, removed when the run ends",
                         false);
  sim::addScriptOptions(commandLine.app(), opts.seed, opts.script);
  sim::addCommandList(commandLine.app());
  return commandLine;
}

}  // namespace jvm
