#pragma once
// Whole games on seeded boards: for every strategy, N games of L levels,
// the score carried from level to level as the game carries it (a level's
// target is the score at its start plus the level's points), no retries.
// Games run on worker threads; each game's boards and draws follow from the
// seed alone, so the results are the same on any number of workers.
#include <cstdint>
#include <vector>

#include "LevelPlay.h"
#include "Strategies.h"

namespace balance {

// What the game's resources say: each level's points (level 1 first), the
// board's size and a new player's tools.
struct GameTable {
  std::vector<int> levelPoints;
  int columns = 0, rows = 0;
  ToolStock newPlayerTools;
};

struct BalanceSettings {
  int boards = 1000;  // games per strategy: each plays one board per level
  int levels = 0;     // 0: every level of the table
  std::vector<StrategyKind> strategies{std::begin(kAllStrategies), std::end(kAllStrategies)};
  bool tools = false;
  uint64_t seed = 1;
  int jobs = 1;
  LookaheadSettings lookahead;
};

// The seed of the board of one game's level; plindor-sim --seed with it
// fills the same first board.
uint32_t BoardSeed(uint64_t seed, int game, int level);

int SaturatingAdd(int a, int b);

struct LevelOutcome {
  LevelResult result;
  bool passed = false;
};

struct StrategyResults {
  StrategyKind kind;
  // [game][level - 1]
  std::vector<std::vector<LevelOutcome>> games;
  // The level each game fails first, levels + 1 when it passes them all.
  std::vector<int> reached;
};

struct BalanceResults {
  int levels = 0;
  std::vector<StrategyResults> strategies;
  long boardsPlayed = 0;
  double seconds = 0;
};

// One game of one strategy (the strategy's instance is reused between games).
std::vector<LevelOutcome> PlayGame(Strategy& strategy, const GameTable& table, const BalanceSettings& settings,
                                   int levels, int game, StrategyKind kind);

BalanceResults RunBalance(const GameTable& table, const BalanceSettings& settings);

}  // namespace balance
