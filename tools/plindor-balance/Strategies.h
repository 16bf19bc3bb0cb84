#pragma once
// The players the balance is measured with: random (any clearable group,
// uniformly), greedy (the largest group) and lookahead (a search over the
// next few clears for the highest final score of the level, bonus included).
//
// With tools, every strategy spends them the same plain way: a bomb or a
// paint when it clears more candies than any group on the board, and a
// shuffle when one group is left on a board of a dozen candies or more. The
// lookahead weighs the bomb and the paint in its search instead.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelPlay.h"

namespace balance {

enum class StrategyKind { Random, Greedy, Lookahead };
inline constexpr StrategyKind kAllStrategies[] = {StrategyKind::Random, StrategyKind::Greedy, StrategyKind::Lookahead};

const char* StrategyName(StrategyKind kind);
std::optional<StrategyKind> StrategyByName(const std::string& name);

struct LookaheadSettings {
  int depth = 2;  // clears searched before a quick play-out ends the level
  int width = 6;  // groups tried below the first clear, the largest first (0: all)
};

std::unique_ptr<Strategy> MakeStrategy(StrategyKind kind, const LookaheadSettings& settings = {});

// A tool use and the candies it would clear.
struct ToolOption {
  Move move;
  int cells = 0;
};

// The best bomb and the best paint on a board (cells 0 when there is none).
class ToolFinder {
 public:
  ToolOption BestBomb(const BoardGrid& board) const;
  // Recolouring one candy to a neighbour's colour joins it to every area of
  // that colour around it: the largest such group.
  ToolOption BestPaint(const BoardGrid& board, const BoardAreas& areas) const;
};

// The plain tool rule of the strategies, given the largest group's size and
// the number of groups; nothing when no tool helps.
std::optional<Move> PlainToolMove(const BoardGrid& board, const BoardAreas& areas, const ToolStock& stock, int largest,
                                  int groups);

}  // namespace balance
