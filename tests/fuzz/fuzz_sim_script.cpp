// The sim host's script reader on arbitrary lines, and what it reads carried
// out against the running game, as plindor-sim runs it: taps and touches at
// any point (on the board, the HUD, far outside), cells, nodes, keys, the
// background. An input goes on from where the last one left the game; one
// that leaves it off the board (the main menu) has it taken back to a fresh
// board of a fresh save, with the draws seeded again. A run's crash is thus
// found again by running its inputs from the start, in order. An input runs
// at most a quarter second of game time: a wait or a frames line runs what
// is left of it (the game goes on from there with the next input), and
// screenshots (which write a file the script names) are read but not
// carried out. Each frame of the running game is what an input costs, and
// the longer budget ran ten times fewer inputs.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "Game/GameScene/NpcManager.h"
#include "PlindorGame.h"
#include "SimCommand.h"
#include "SimRunner.h"
#include "eng/input/WindowPoint.h"
#include "eng/scene/Director.h"

namespace {

// Game time an input may take: waits run up to it.
constexpr long kFramesPerInput = 60 / 4;

struct Driver {
  sim::PlindorGame game{"pelby", 1};  // reads the running game; never launched again
  std::ostringstream out, err;
  sim::SimRunner runner{game, out, err};
};

// Play can go on from where the last input left it: a screen over the board
// (the colour choice, the pause menu, a level's result) is one an input can
// answer. Off the board (the main menu, or no map) it cannot.
bool inPlay(GamePlay& play) { return play.IsInPlay() && play.GetMap() != nullptr; }

// A fresh save, fresh draws, and play begun anew from the main menu, until
// the board takes input (or a bounded while). The level's intro is run in
// frames of a quarter second: it is the same every time, and the inputs'
// own frames are what is fuzzed.
void backToAFreshBoard(const fuzz::Game& game, GamePlay& play) {
  play.SelectRemove();
  play.DialogHidden();
  for (int id = kLayerPaint; id <= kLayerLoad; ++id)
    if (id != kLayerMainMenu && play.MenuIsShow(id)) play.MenuRemove(id);
  play.BackToMainMenu();
  game.freshSave();
  play.MenuRemove(kLayerMainMenu);
  for (int i = 0; i < 60 && !(play.IsGameInitSucc() && !NpcManager::Instance()->Npc_IsMove()); ++i)
    eng::Director::instance().mainLoop(0.25f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Game& game = fuzz::Game::instance();
  static Driver* driver = new Driver();  // lives for the whole run, as the game does
  GamePlay& play = *GamePlay::Instance();
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line, error;
  bool tooLong = false, inBackground = false;
  long framesLeft = kFramesPerInput;
  for (int number = 1; sim::readScriptLine(lines, line, tooLong) && !tooLong; ++number) {
    auto c = sim::parseSimLine(line, number, error);
    if (!c) {
      const size_t first = line.find_first_not_of(" \t\r\v\f");
      if (error.empty() && first != std::string::npos && line[first] != '#')
        __builtin_trap();  // a line that is neither blank nor a comment is a command or an error
      continue;
    }
    using K = sim::SimCommand::Kind;
    if (c->line != number) __builtin_trap();
    if (c->kind == K::Wait && (c->seconds < 0 || c->seconds > sim::kLongestWaitSeconds)) __builtin_trap();
    if (c->kind == K::Frames && (c->count < 0 || c->count > sim::kMostFrames)) __builtin_trap();
    if (!(std::abs(c->x) <= eng::kFarthestWindowPoint && std::abs(c->y) <= eng::kFarthestWindowPoint)) __builtin_trap();

    if (c->kind == K::Screenshot) continue;
    const long frames = c->kind == K::Wait ? sim::framesForSeconds(c->seconds) : c->kind == K::Frames ? c->count : 1;
    if (framesLeft == 0) continue;  // read, not run
    if (frames > framesLeft) {      // what is left of the input's time, as frames
      c->kind = K::Frames;
      c->count = framesLeft;
    }
    framesLeft -= std::min(frames, framesLeft);
    if (c->kind == K::Background) inBackground = true;
    if (c->kind == K::Foreground) inBackground = false;
    driver->runner.execute(*c, error);
  }
  if (inBackground) driver->game.enterForeground();
  if (!inPlay(play)) backToAFreshBoard(game, play);
  driver->out.str("");
  driver->err.str("");
  return 0;
}
