#pragma once
// Runs the whole game in-process the way the sim host does: an engine of its
// own for each launch, the project's resources, a fresh writable folder, the
// silent audio back-end keeping what it is asked, a seed, a fixed frame time
// of 1/60 second. Also lays out boards for rule tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Base/Registration.h"
#include "EngineScope.h"
#include "GameScope.h"
#include "PlindorGame.h"
#include "SimRunner.h"
#include "TestSupport.h"

class GameHarness : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override { launch(); }
  void TearDown() override { endEngine(); }

  // Starts the game afresh (the director, the save data in memory, the board).
  void launch(const std::string& edition = "pelby", std::optional<uint32_t> seed = 7);
  void frames(long n);
  void wait(double seconds) { frames(sim::framesForSeconds(seconds)); }
  // Runs sim commands, one a line; fails the test on a bad line.
  void run(const std::string& script);
  nlohmann::json state();
  // The game goes (the scene ends, the board lets go of its pieces), then the engine.
  void endEngine();
  std::vector<std::string> board() { return sim::PlindorGame::boardRows(); }

  // From the main menu: the start button (agreeing when the game asks about
  // a saved game), then frames until the board takes touches (fails when it
  // does not within `limit` seconds).
  void startNewGame(double limit = 10);
  int framesUntilInput(double limit);
  // Replaces the board's candies with `rows` (row 0 first; digits 1-5, '.'
  // empty) at once, every candy standing in its cell.
  void setBoard(const std::vector<std::string>& rows);
  void tapCell(int column, int row);

  std::string saveFile() const { return data.file("Plindor.sav"); }
  // When set, every launch's clock reads it (Unix seconds; a test may move it).
  std::optional<long> clockNow;
  // Before a launch with no save file, one is written for a player who has
  // seen the tutorial and signed in today, so that neither opens by itself:
  // tests of something else start at the main menu. Tests of the openers
  // clear this in their fixture's constructor.
  bool seenOpeners = true;
  // A resource root of the test's own (a copy with a changed map); empty
  // for the project's resources.
  std::string resourceRoot;
  static void WriteSeenOpenersSave();
  // The next launch plays on these resources (changed ones, for a test of
  // damaged files).
  void useResources(const testing_support::ResourceCopy& copy) { resourceRoot = copy.root(); }

  std::optional<testing_support::EngineScope> engine;     // one per launch
  std::optional<testing_support::GameScope> gameContext;  // one per launch, inside the engine
  testing_support::TempDir data;
  std::unique_ptr<sim::PlindorGame> game;
  std::ostringstream out, err;
  std::unique_ptr<sim::SimRunner> runner;
  Registration m_exitHandler;  // the game ending the run stops the runner
};
