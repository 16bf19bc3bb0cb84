// The sim host's script reader on arbitrary lines, and what it reads carried
// out against the engine's demo scene (the game's own commands are covered
// by the other targets). Waits longer than ten seconds, and screenshots
// (which write a file the script names), are read but not carried out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "DemoGame.h"
#include "LibraryLeaks.h"
#include "SimCommand.h"
#include "SimRunner.h"
#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {

struct Demo {
  Demo() {
    eng::setLogLevel(eng::LogLevel::Off);
    eng::createContext();
    eng::Director::instance().setWinSize({720, 1280});
    game.launch();
  }
  sim::DemoGame game;
  std::ostringstream out, err;
  sim::SimRunner runner{game, out, err};
};

bool worthRunning(const sim::SimCommand& c) {
  using K = sim::SimCommand::Kind;
  if (c.kind == K::Screenshot) return false;
  if (c.kind == K::Wait) return sim::framesForSeconds(c.seconds) <= 600;
  if (c.kind == K::Frames) return c.count <= 600;
  return true;
}

Demo* demo = nullptr;

}  // namespace

// Started before the first input: its one-time set-up is no leak of that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  demo = new Demo();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line, error;
  for (int number = 1; std::getline(lines, line); ++number) {
    auto c = sim::parseSimLine(line, number, error);
    if (!c) {
      if (error.empty() && !line.empty() && line.find_first_not_of(" \t\r\v\f") != std::string::npos &&
          line[line.find_first_not_of(" \t\r\v\f")] != '#')
        __builtin_trap();  // a line that is neither blank nor a comment is a command or an error
      continue;
    }
    if (c->line != number) __builtin_trap();
    if (c->kind == sim::SimCommand::Kind::Wait && (c->seconds < 0 || sim::framesForSeconds(c->seconds) < 0))
      __builtin_trap();
    if (worthRunning(*c)) demo->runner.execute(*c, error);
  }
  demo->out.str("");
  demo->err.str("");
  return 0;
}
