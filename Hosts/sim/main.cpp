// Plindor headless: runs the game (or the engine demo) with a fixed frame
// time, driven by a script read from a file or standard input. Also renders
// single layouts to pictures for the people who make the art.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "DemoGame.h"
#include "FdOutput.h"
#include "GameLaunch.h"
#include "GameSim.h"
#include "HostOptions.h"
#include "SimPreview.h"
#include "SimRunner.h"
#include "SimScreenshot.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {
const char* kUsage =
    "usage: plindor-sim [--res DIR] [--data-dir DIR] [--seed N] [--edition NAME] [--window WxH]\n"
    "                   [--script FILE] [--demo] [--log]\n"
    "       plindor-sim --preview FILE.csb --out FILE.png [--anim NAME --frame N]\n"
    "  Commands (one a line, from --script or standard input): wait S, frames N, tap X Y,\n"
    "  down X Y, move X Y, up X Y, tap-node PATH, tap-cell C R, key back, background,\n"
    "  foreground, state, screenshot FILE.\n";

std::string tempDataDir() {
  char pattern[] = "/tmp/plindor-sim-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}
}  // namespace

int main(int argc, char** argv) {
  host::CommonOptions opts;
  opts.window = eng::Size(720, 1280);
  std::string script, preview, out, anim;
  std::optional<uint32_t> seed;
  long frame = 0;
  bool verbose = false;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    std::string error;
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) error = a + " needs a value";
      else v = args[++i];
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--script") {
      value(script);
    } else if (a == "--preview") {
      value(preview);
    } else if (a == "--out") {
      value(out);
    } else if (a == "--anim") {
      value(anim);
    } else if (a == "--frame" || a == "--seed") {
      value(v);
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (error.empty() && (v.empty() || *end != '\0' || n < 0)) error = a + " needs a whole number >= 0";
      if (a == "--frame") frame = n;
      else seed = static_cast<uint32_t>(n);
    } else if (a == "--log") {
      verbose = true;
    } else if (!host::takeCommonOption(args, i, opts, error)) {
      error = "unknown option " + a;
    }
    if (!error.empty()) {
      std::fprintf(stderr, "plindor-sim: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
  }
  // State lines own standard output. The game writes diagnostics of its own
  // to standard output too; they go to standard error with --log, else away,
  // so a driver reading state lines never meets anything else.
  std::fflush(stdout);
  sim::FdStreamBuf stateBuf(dup(STDOUT_FILENO));
  std::ostream stateStream(&stateBuf);
  {
    int sink = verbose ? dup(STDERR_FILENO) : open("/dev/null", O_WRONLY);
    if (sink >= 0) {
      std::fflush(stdout);
      dup2(sink, STDOUT_FILENO);
      close(sink);
    }
  }
  // The game logs a line for nearly everything it does; a driver reading
  // state lines does not want that unless asked.
  if (!verbose) eng::setLogLevel(eng::LogLevel::Warning);
  if (opts.dataDir.empty()) opts.dataDir = tempDataDir();
  host::configureEngine(opts);

  if (!preview.empty()) {
    if (out.empty()) {
      std::fprintf(stderr, "plindor-sim: --preview needs --out FILE.png\n");
      return 2;
    }
    std::string error;
    if (!sim::renderPreview(preview, out, anim, static_cast<int>(frame), opts.window, error)) {
      std::fprintf(stderr, "plindor-sim: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }

  std::unique_ptr<sim::SimGame> game;
  if (opts.demo) game = std::make_unique<sim::DemoGame>();
  else game = std::make_unique<sim::GameSim>(opts.edition, seed);

  sim::SimScreenshot shots(opts.window);
  sim::SimRunner runner(*game, stateStream, std::cerr);
  host::setExitRequestHandler([&runner] { runner.requestStop(); });
  game->launch();
  runner.setScreenshotter([&](const std::string& f, std::string& e) { return shots.take(f, e); });
  int status = 2;
  if (script.empty()) {
    status = runner.run(std::cin);
  } else if (std::ifstream in(script); in) {
    status = runner.run(in);
  } else {
    std::fprintf(stderr, "plindor-sim: cannot read %s\n", script.c_str());
  }
  host::shutdownGame();
  return status;
}
