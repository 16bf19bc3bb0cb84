/*
 * Picks the next move by labelling the board into areas of one colour and weighing those large
 * enough to clear. Random and greedy ask PlainToolMove first and otherwise tap. The lookahead
 * tries each clear, and the best bomb and paint, on copies of the board, and adds what Value finds
 * below, down to a PlayOut at depth zero. Labels and board copies are member buffers refilled on
 * each call, so an instance can be reused from game to game but not shared between threads.
 */
#include "Strategies.h"

#include <algorithm>
#include <array>

namespace balance {
namespace {

constexpr int kShuffleAtCandies = 12;

// The clearable areas of a labelled board: their count and the largest.
struct Groups {
  int count = 0;
  int largest = -1;  // area index
};

Groups GroupsOf(const BoardAreas& areas) {
  Groups g;
  for (int a = 0; a < areas.Count(); ++a) {
    if (areas.Size(a) < BoardRules::kSmallestGroup) continue;
    ++g.count;
    if (g.largest < 0 || areas.Size(a) > areas.Size(g.largest)) g.largest = a;
  }
  return g;
}

Move TapOn(const BoardAreas& areas, int area) { return {Move::Kind::Tap, areas.TapCell(area), 0}; }

class RandomStrategy final : public Strategy {
 public:
  Move Choose(const BoardGrid& board, const ToolStock& stock, StrategyDraws& draws) override {
    m_Areas.Label(board);
    const Groups g = GroupsOf(m_Areas);
    if (auto tool = PlainToolMove(board, m_Areas, stock, m_Areas.Size(g.largest), g.count)) return *tool;
    // Below divides by the count, so there must be a group; PlayLevel checks that before each
    // call. The pick counts down over clearable areas only: with pick 1, the first lowers it to 0
    // and the second is tapped.
    int pick = draws.Below(g.count);
    for (int a = 0; a < m_Areas.Count(); ++a)
      if (m_Areas.Size(a) >= BoardRules::kSmallestGroup && pick-- == 0) return TapOn(m_Areas, a);
    return TapOn(m_Areas, g.largest);
  }

 private:
  BoardAreas m_Areas;
};

class GreedyStrategy final : public Strategy {
 public:
  Move Choose(const BoardGrid& board, const ToolStock& stock, StrategyDraws&) override {
    m_Areas.Label(board);
    const Groups g = GroupsOf(m_Areas);
    if (auto tool = PlainToolMove(board, m_Areas, stock, m_Areas.Size(g.largest), g.count)) return *tool;
    return TapOn(m_Areas, g.largest);
  }

 private:
  BoardAreas m_Areas;
};

// Depth-first over the clears, each line ended by a play-out that keeps the
// commonest colour for last (so it can join into one big group) and
// otherwise clears the largest group.
class LookaheadStrategy final : public Strategy {
 public:
  // Depth 2 gives three of each buffer: slots 2 and 1 for the searched clears, slot 0 for the
  // play-out. The other vectors take their size from m_Boards, so it has to be declared before
  // them.
  explicit LookaheadStrategy(const LookaheadSettings& s)
      : m_Settings(s),
        m_Boards(static_cast<size_t>(std::max(s.depth, 1)) + 1),
        m_Areas(m_Boards.size()),
        m_Order(m_Boards.size()) {}

  Move Choose(const BoardGrid& board, const ToolStock& stock, StrategyDraws&) override {
    const int depth = std::max(m_Settings.depth, 1);
    BoardAreas& areas = m_Areas[static_cast<size_t>(depth)];
    areas.Label(board);
    const Groups g = GroupsOf(areas);
    Move best = TapOn(areas, g.largest);
    int bestValue = -1;
    BoardGrid& child = m_Boards[static_cast<size_t>(depth)];
    for (int a = 0; a < areas.Count(); ++a) {
      if (areas.Size(a) < BoardRules::kSmallestGroup) continue;
      // Each trial needs a fresh copy because ClearArea changes the board. Value works only in the
      // slots below this depth, so the labels and the copy here survive the recursion.
      child = board;
      const int value = ClearArea(child, areas, a) + Value(child, depth - 1);
      if (value > bestValue) bestValue = value, best = TapOn(areas, a);
    }
    ToolFinder tools;
    ToolOption options[2];
    if (stock.bomb > 0) options[0] = tools.BestBomb(board);
    if (stock.paint > 0) options[1] = tools.BestPaint(board, areas);
    for (const ToolOption& o : options) {
      if (o.cells < 1) continue;
      child = board;
      // A tool is worth its own points plus the taps after it, as Value never tries a second tool.
      // On a tie with the best tap, the tap stands and the tool is saved.
      const int value = m_Maker.Apply(child, o.move, m_NoDraws) + Value(child, depth - 1);
      if (value > bestValue) bestValue = value, best = o.move;
    }
    // A shuffle's outcome is not searched, so a fixed rule decides, and only when no bomb or paint
    // has won above.
    if (stock.shuffle > 0 && g.count <= 1 && board.Count() >= kShuffleAtCandies && best.kind == Move::Kind::Tap)
      return {Move::Kind::Shuffle, {}, 0};
    return best;
  }

 private:
  // Neither a bomb nor a paint draws anything.
  class NoDraws final : public BoardDraws {
   public:
    uint32_t Next() override { return 0; }
  };

  // The labels must describe this very board as it stands. Settling moves the candies, so they are
  // stale afterwards and have to be made again before the next clear.
  int ClearArea(BoardGrid& board, const BoardAreas& areas, int area) {
    // An area within the search's reach clears whole; a longer one as the
    // game's search finds it from the tap.
    if (areas.Size(area) > BoardRules::kGroupSearchSteps + 1) return m_Maker.Tap(board, areas.TapCell(area));
    int n = 0;
    for (int row = 0; row < board.Rows(); ++row)
      for (int column = 0; column < board.Columns(); ++column)
        if (areas.AreaAt(board, {column, row}) == area) {
          board.Place({column, row}, 0);
          ++n;
        }
    BoardRules::Settle(board);
    return BoardRules::ClearPoints(n);
  }

  // The most points found from this board on, without those already made, so callers add their own
  // clear. With no group left that is the end bonus alone.
  int Value(const BoardGrid& board, int depth) {
    if (depth <= 0) return PlayOut(board);
    BoardAreas& areas = m_Areas[static_cast<size_t>(depth)];
    areas.Label(board);
    auto& order = m_Order[static_cast<size_t>(depth)];
    order.clear();
    for (int a = 0; a < areas.Count(); ++a)
      if (areas.Size(a) >= BoardRules::kSmallestGroup) order.push_back(a);
    if (order.empty()) return BoardRules::EndBonus(board);
    if (m_Settings.width > 0 && static_cast<int>(order.size()) > m_Settings.width) {
      // Stable, so equal areas keep their label order and the same ones survive the cut: with
      // width 6 and nine groups, the six largest are tried.
      std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return areas.Size(x) > areas.Size(y); });
      order.resize(static_cast<size_t>(m_Settings.width));
    }
    BoardGrid& child = m_Boards[static_cast<size_t>(depth)];
    int best = 0;
    for (int a : order) {
      child = board;
      best = std::max(best, ClearArea(child, areas, a) + Value(child, depth - 1));
    }
    return best;
  }

  int PlayOut(const BoardGrid& start) {
    BoardGrid& board = m_Boards[0];
    board = start;
    std::array<int, BoardRules::kColours + 1> counts{};
    for (int row = 0; row < board.Rows(); ++row)
      for (int column = 0; column < board.Columns(); ++column) ++counts[static_cast<size_t>(board.At({column, row}))];
    // Index 0 counts the empty cells, so the search for the commonest colour starts at 1. On a tie
    // the lower colour is kept.
    int keep = 1;
    for (int c = 2; c <= BoardRules::kColours; ++c)
      if (counts[static_cast<size_t>(c)] > counts[static_cast<size_t>(keep)]) keep = c;
    BoardAreas& areas = m_Areas[0];
    int points = 0;
    for (;;) {
      areas.Label(board);
      int pick = -1, fallback = -1;
      for (int a = 0; a < areas.Count(); ++a) {
        if (areas.Size(a) < BoardRules::kSmallestGroup) continue;
        // Groups of the kept colour go to the fallback, used only when no other colour has a
        // group. With a kept group of 7 and others of 4 and 3, the 4 goes first.
        int& slot = areas.Colour(a) == keep ? fallback : pick;
        if (slot < 0 || areas.Size(a) > areas.Size(slot)) slot = a;
      }
      if (pick < 0) pick = fallback;
      if (pick < 0) break;
      points += ClearArea(board, areas, pick);
    }
    return points + BoardRules::EndBonus(board);
  }

  LookaheadSettings m_Settings;
  std::vector<BoardGrid> m_Boards;  // one per depth; 0 for the play-out
  std::vector<BoardAreas> m_Areas;
  // The areas being walked at each depth; one shared list would be overwritten by the recursive
  // call.
  std::vector<std::vector<int>> m_Order;
  MoveMaker m_Maker;
  NoDraws m_NoDraws;
};

}  // namespace

const char* StrategyName(StrategyKind kind) {
  switch (kind) {
    case StrategyKind::Random: return "random";
    case StrategyKind::Greedy: return "greedy";
    case StrategyKind::Lookahead: return "lookahead";
  }
  return "";
}

std::optional<StrategyKind> StrategyByName(const std::string& name) {
  for (StrategyKind k : kAllStrategies)
    if (name == StrategyName(k)) return k;
  return std::nullopt;
}

std::unique_ptr<Strategy> MakeStrategy(StrategyKind kind, const LookaheadSettings& settings) {
  switch (kind) {
    case StrategyKind::Random: return std::make_unique<RandomStrategy>();
    case StrategyKind::Greedy: return std::make_unique<GreedyStrategy>();
    case StrategyKind::Lookahead: return std::make_unique<LookaheadStrategy>(settings);
  }
  return nullptr;
}

ToolOption ToolFinder::BestBomb(const BoardGrid& board) const {
  ToolOption best;
  BoardCell square[BoardRules::kBombCells];
  for (int row = 0; row < board.Rows(); ++row) {
    for (int column = 0; column < board.Columns(); ++column) {
      if (!board.At({column, row})) continue;  // the bomb is aimed at a candy
      BoardRules::BombSquare({column, row}, square);
      int hits = 0;
      for (const BoardCell& c : square) hits += board.At(c) != 0;
      // Only a strictly higher count replaces the best, so the first cell in row order wins a tie,
      // and cells stays 0 on an empty board.
      if (hits > best.cells) best = {{Move::Kind::Bomb, {column, row}, 0}, hits};
    }
  }
  return best;
}

ToolOption ToolFinder::BestPaint(const BoardGrid& board, const BoardAreas& areas) const {
  ToolOption best;
  constexpr int kAround[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (int row = 0; row < board.Rows(); ++row) {
    for (int column = 0; column < board.Columns(); ++column) {
      const int own = board.At({column, row});
      if (!own) continue;
      int seen[4];
      int seenCount = 0;
      for (const auto& d : kAround) {
        const BoardCell n{column + d[0], row + d[1]};
        const int area = areas.AreaAt(board, n);
        if (area < 0 || areas.Colour(area) == own) continue;
        // One area can touch the candy on two sides and must be counted once.
        if (std::find(seen, seen + seenCount, area) != seen + seenCount) continue;
        seen[seenCount++] = area;
      }
      for (int i = 0; i < seenCount; ++i) {
        const int colour = areas.Colour(seen[i]);
        // The 1 is the recoloured candy itself. With areas of 3 and 2 in one colour and a 4 in
        // another around it, the first gives 1 + 3 + 2 = 6 and beats 1 + 4 = 5.
        int size = 1;
        for (int j = 0; j < seenCount; ++j)
          if (areas.Colour(seen[j]) == colour) size += areas.Size(seen[j]);
        if (size > best.cells) best = {{Move::Kind::Paint, {column, row}, colour}, size};
      }
    }
  }
  return best;
}

std::optional<Move> PlainToolMove(const BoardGrid& board, const BoardAreas& areas, const ToolStock& stock, int largest,
                                  int groups) {
  ToolFinder tools;
  ToolOption pick;
  if (stock.bomb > 0) pick = tools.BestBomb(board);
  if (stock.paint > 0) {
    const ToolOption paint = tools.BestPaint(board, areas);
    if (paint.cells > pick.cells) pick = paint;
  }
  // With a largest group of 5, a tool that clears 5 is saved and one that clears 6 is used.
  // Between equal tools the bomb stays, as the paint has to beat it.
  if (pick.cells > largest) return pick.move;
  if (stock.shuffle > 0 && groups <= 1 && board.Count() >= kShuffleAtCandies) return Move{Move::Kind::Shuffle, {}, 0};
  return std::nullopt;
}

}  // namespace balance
