// Plindor headless: runs the game (or the engine demo) with a fixed frame
// time, driven by a script read from a file or standard input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "DemoGame.h"
#include "HostOptions.h"
#include "SimPreview.h"
#include "SimRunner.h"
#include "SimScreenshot.h"
#include "eng/scene/Director.h"

namespace {
const char* kUsage =
    "usage: plindor-sim [--res DIR] [--data-dir DIR] [--seed N] [--edition NAME] [--window WxH]\n"
    "                   [--script FILE] [--demo]\n"
    "       plindor-sim --preview FILE.csb --out FILE.png [--anim NAME --frame N]\n";
}

int main(int argc, char** argv) {
  host::CommonOptions opts;
  opts.window = eng::Size(720, 1280);
  std::string script, preview, out, anim;
  long frame = 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    std::string error;
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) error = args[i] + " needs a value";
      else v = args[++i];
    };
    std::string number;
    if (args[i] == "--script") {
      value(script);
    } else if (args[i] == "--preview") {
      value(preview);
    } else if (args[i] == "--out") {
      value(out);
    } else if (args[i] == "--anim") {
      value(anim);
    } else if (args[i] == "--frame") {
      value(number);
      frame = std::strtol(number.c_str(), nullptr, 10);
    } else if (!host::takeCommonOption(args, i, opts, error)) {
      error = "unknown option " + args[i];
    }
    if (!error.empty()) {
      std::fprintf(stderr, "plindor-sim: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
  }

  host::configureEngine(opts);
  if (!preview.empty()) {
    std::string error;
    if (out.empty()) error = "--preview needs --out FILE.png";
    else if (sim::renderPreview(preview, out, anim, static_cast<int>(frame), opts.window, error)) return 0;
    std::fprintf(stderr, "plindor-sim: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<sim::SimGame> game = std::make_unique<sim::DemoGame>();
  game->launch();

  sim::SimScreenshot shots(opts.window);
  sim::SimRunner runner(*game, std::cout, std::cerr);
  runner.setScreenshotter([&](const std::string& f, std::string& e) { return shots.take(f, e); });
  if (script.empty()) return runner.run(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "plindor-sim: cannot read %s\n", script.c_str());
    return 2;
  }
  return runner.run(in);
}
