// Plindor headless: runs the game (or the engine demo) with a fixed frame
// time, driven by a script read from a file or standard input. Also renders
// single layouts to pictures for the people who make the art.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "BigBlocks.h"
#include "DataFolder.h"
#include "DemoGame.h"
#include "GameLaunch.h"
#include "PlindorGame.h"
#include "SimOptions.h"
#include "SimPreview.h"
#include "SimRunner.h"
#include "SimScreenshot.h"
#include "StateChannel.h"
#include "TemporaryDataDir.h"
#include "eng/base/Log.h"

namespace {

int runPreview(const sim::SimOptions& opts) {
  std::string error;
  if (sim::renderPreview(opts.preview, opts.out, opts.anim, opts.frame, opts.common.window, error)) return 0;
  std::fprintf(stderr, "plindor-sim: %s\n", error.c_str());
  return 1;
}

// The script file; null, with a message, when it cannot be read (a folder
// opens, and reads as nothing).
std::unique_ptr<std::istream> openScript(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    std::fprintf(stderr, "plindor-sim: cannot read %s: %s\n", file.c_str(), std::strerror(EISDIR));
    return nullptr;
  }
  auto in = std::make_unique<std::ifstream>(file);
  if (*in) return in;
  std::fprintf(stderr, "plindor-sim: cannot read %s\n", file.c_str());
  return nullptr;
}

int runScript(const sim::SimOptions& opts, std::ostream& stateLines) {
  std::unique_ptr<std::istream> file;
  if (!opts.script.empty() && !(file = openScript(opts.script))) return 2;
  std::unique_ptr<sim::SimTarget> game;
  if (opts.common.demo) game = std::make_unique<sim::DemoGame>();
  else game = std::make_unique<sim::PlindorGame>(opts.common.edition, opts.seed);

  sim::SimScreenshot shots(opts.common.window);
  sim::SimRunner runner(*game, stateLines, std::cerr);
  // Ends with the runner: the handler never outlives what it stops.
  const Registration stops = host::setExitRequestHandler([&runner](int status) { runner.requestStop(status); });
  game->launch();
  runner.setScreenshotter([&](const std::string& f, std::string& e) { return shots.take(f, e); });
  return runner.run(file ? *file : std::cin);
}

}  // namespace

int main(int argc, char** argv) {
  host::giveBigBlocksBack();
  sim::SimOptions opts;
  auto commandLine = sim::simCommandLine(opts);
  if (int status = commandLine.parse(argc, argv); status >= 0) return status;
  sim::StateChannel state(opts.common.log);
  // The game logs a line for nearly everything it does; a driver reading
  // state lines does not want that unless asked.
  if (!opts.common.log) eng::setLogLevel(eng::LogLevel::Warning);
  if (opts.common.dataDir.empty()) {
    opts.common.dataDir = sim::makeTemporaryDataDir();
    sim::removeTemporaryDataDirsOnSignals();
    ENG_LOGI("plindor-sim, data folder for this run: %s", opts.common.dataDir.c_str());
  }
  host::configureEngine(opts.common);
  if (opts.preview.empty()) host::sayIfProgressIsNotKept("plindor-sim", opts.common.dataDir);
  const int status = opts.preview.empty() ? runScript(opts, state.stream()) : runPreview(opts);
  host::shutdownGame();
  return status;
}
