#pragma once
// One level played on the game's own board rules, with no pictures and no
// time: a strategy chooses, the rules answer, until no group is left.
#include <cstdint>
#include <vector>

#include "Game/GameScene/BoardRules.h"

namespace balance {

// The strategies' own draws (the board's come from its BoardDraws).
class StrategyDraws {
 public:
  explicit StrategyDraws(uint64_t seed) : m_State(seed) {}
  uint64_t Next();
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t m_State;
};

struct ToolStock {
  int bomb = 0, paint = 0, shuffle = 0;
};

// What a player does on a settled board.
struct Move {
  // A paint recolours the cell and taps it at once: the player paints to
  // make that group.
  enum class Kind { Tap, Bomb, Paint, Shuffle };
  Kind kind = Kind::Tap;
  BoardCell cell;
  int colour = 0;  // the paint's new colour
};

struct LevelResult {
  int points = 0;  // everything the level adds to the score, the bonus too
  int bonus = 0;
  int bombs = 0, paints = 0, shuffles = 0;
};

// Work buffers for applying moves, so playing allocates nothing once warm.
class MoveMaker {
 public:
  // The points the move makes (a paint or a shuffle makes none).
  int Apply(BoardGrid& board, const Move& move, BoardDraws& draws);
  // The group a tap clears, cleared, and the candies settled.
  int Tap(BoardGrid& board, BoardCell cell);

 private:
  BoardGroupSearch m_Search;
  std::vector<BoardCell> m_Group;
  BoardRules::ShuffleWork m_Shuffle;
};

class Strategy {
 public:
  virtual ~Strategy() = default;
  // Called on a board with at least one group; a tool only while the stock
  // has one.
  virtual Move Choose(const BoardGrid& board, const ToolStock& stock, StrategyDraws& draws) = 0;
};

// Plays until no group is left, then counts the end bonus.
LevelResult PlayLevel(BoardGrid& board, Strategy& strategy, ToolStock& stock, BoardDraws& boardDraws,
                      StrategyDraws& strategyDraws, MoveMaker& maker);

}  // namespace balance
