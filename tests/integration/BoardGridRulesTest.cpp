// The board rules' own unit against independent answers: groups, the fall
// and the check for groups against the test model, the group's order
// against the step path finder, and the shuffle's and the fill's draws.
#include <gtest/gtest.h>

#include <random>

#include "Base/BaseStepPathFinder.h"
#include "BoardModel.h"
#include "Game/GameScene/BoardRules.h"

using board_model::Rows;

namespace {

BoardGrid GridOf(const Rows& rows) {
  BoardGrid board(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] != '.') board.Place({int(c), int(r)}, rows[r][c] - '0');
  return board;
}

Rows RowsOf(const BoardGrid& board) {
  Rows rows(static_cast<size_t>(board.Rows()), std::string(static_cast<size_t>(board.Columns()), '.'));
  for (int r = 0; r < board.Rows(); ++r)
    for (int c = 0; c < board.Columns(); ++c)
      if (int colour = board.At({c, r})) rows[size_t(r)][size_t(c)] = char('0' + colour);
  return rows;
}

// A board of few colours (so groups are large), with holes.
Rows RandomRows(std::mt19937& rng, int colours) {
  Rows rows(10, std::string(10, '.'));
  for (auto& row : rows)
    for (char& ch : row) ch = rng() % 9 == 0 ? '.' : char('1' + rng() % colours);
  return rows;
}

std::vector<BoardCell> FinderGroup(const Rows& rows, BoardCell tap) {
  const int w = int(rows[0].size()), h = int(rows.size());
  auto* finder = BaseStepPathFinder::Instance();
  finder->InitMapData(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      finder->SetPass({float(x), float(y)}, rows[size_t(y)][size_t(x)] == rows[size_t(tap.row)][size_t(tap.column)]);
  std::vector<eng::Vec2> cells;
  finder->FindAllPath({float(tap.column), float(tap.row)}, 60, &cells);
  finder->FreeMapData();
  std::vector<BoardCell> out;
  for (auto c : cells) out.push_back({int(c.x), int(c.y)});
  return out;
}

}  // namespace

TEST(BoardGridRules, GroupsFallsAndTheEndCheckMatchTheModelOnRandomBoards) {
  std::mt19937 rng(19);
  BoardGroupSearch search;
  std::vector<BoardCell> group;
  for (int round = 0; round < 300; ++round) {
    const Rows rows = RandomRows(rng, 2 + round % 4);
    BoardGrid board = GridOf(rows);
    EXPECT_EQ(BoardRules::AnyGroup(board), board_model::anyGroupLeft(rows));
    const BoardCell tap{int(rng() % 10), int(rng() % 10)};
    if (!board.At(tap)) continue;
    search.Find(board, tap, board.At(tap), group);
    // The order is the path finder's, cell for cell.
    ASSERT_EQ(group, FinderGroup(rows, tap)) << "round " << round;
    const auto model = board_model::group(rows, tap.column, tap.row);
    if (model.size() <= 61) {  // within 60 moves of any cell of it
      EXPECT_EQ(group.size(), model.size());
    }
    if (group.size() < 2) continue;
    std::vector<board_model::Cell> cleared;
    for (const BoardCell& c : group) cleared.push_back({c.column, c.row});
    EXPECT_EQ(BoardRules::Clear(board, group.data(), int(group.size())), int(group.size()));
    BoardRules::Settle(board);
    EXPECT_EQ(RowsOf(board), board_model::afterClear(rows, cleared)) << "round " << round;
    EXPECT_EQ(BoardRules::ClearPoints(int(group.size())), board_model::groupPoints(int(group.size())));
  }
}

TEST(BoardGridRules, ALongSnakeIsClearedOnlyWithinSixtyMoves) {
  // One colour winding through a wide board: full rows joined at
  // alternate ends, 104 cells in one line.
  Rows rows(9, std::string(20, '1'));
  for (int r = 1; r < 9; r += 2) {
    rows[size_t(r)] = std::string(20, '3');
    rows[size_t(r)][r % 4 == 1 ? 19 : 0] = '1';
  }
  BoardGrid board = GridOf(rows);
  BoardGroupSearch search;
  std::vector<BoardCell> group;
  search.Find(board, {0, 0}, 1, group);
  EXPECT_EQ(group, FinderGroup(rows, {0, 0}));
  EXPECT_EQ(group.size(), 61u);
  EXPECT_LT(group.size(), board_model::group(rows, 0, 0).size());
}

TEST(BoardGridRules, TheFallReportsEachMoveAndEmptyColumnsCloseLeft) {
  BoardGrid board = GridOf({"3.4.52....", "..225345.2"});
  std::vector<BoardMove> moves;
  BoardRules::Settle(board, &moves);
  // Column 1 is empty: every column right of it moves one left; the 3 and
  // the 5 above gaps fall one row.
  EXPECT_EQ(RowsOf(board), (Rows{".4.52.....", "32253452.."}));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front().from, (BoardCell{0, 0}));
  EXPECT_EQ(moves.front().to, (BoardCell{0, 1}));
  BoardRules::Settle(board, &moves);
  EXPECT_TRUE(moves.empty());
}

TEST(BoardGridRules, AShuffleSwapsPairsAndOnlyMovesCandies) {
  SeededBoardDraws draws(4);
  std::vector<uint8_t> taken;
  std::vector<std::pair<int, int>> pairs;
  BoardRules::ShufflePairs(1, draws, taken, pairs);
  EXPECT_TRUE(pairs.empty());  // one candy moves nothing
  for (int i = 0; i < 20; ++i) {
    BoardRules::ShufflePairs(2, draws, taken, pairs);
    ASSERT_EQ(pairs.size(), 1u);  // two candies always swap
  }
  BoardGrid board = GridOf({"12345", "54321"});
  const BoardGrid before = board;
  BoardRules::ShuffleWork work;
  BoardRules::Shuffle(board, draws, work);
  EXPECT_NE(board, before);
  std::string a, b;
  for (auto& r : RowsOf(before)) a += r;
  for (auto& r : RowsOf(board)) b += r;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}

TEST(BoardGridRules, ANewBoardDrawsAColourAndAHeightPerCellFromTheBottomRow) {
  // A replayed source: colours from the first draw of each pair.
  struct Replay final : BoardDraws {
    uint32_t n = 0;
    uint32_t Next() override { return n++; }
  } draws;
  std::vector<BoardRules::NewCandy> out;
  BoardRules::DrawNewBoard(3, 2, draws, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].cell, (BoardCell{0, 1}));  // bottom row first
  EXPECT_EQ(out[3].cell, (BoardCell{0, 0}));
  // Draw 0 makes colour 1, draw 1 a height of 1201, draw 2 colour 3, ...
  EXPECT_EQ(out[0].colour, 1);
  EXPECT_EQ(out[0].dropHeight, 1201);
  EXPECT_EQ(out[1].colour, 3);
  EXPECT_EQ(out[2].colour, 5);
  EXPECT_EQ(draws.n, 12u);
  // Recolouring puts the new candy last in the join order.
  BoardGrid board = GridOf({"12", "34"});
  EXPECT_TRUE(BoardRules::Recolour(board, {0, 0}, 5));
  EXPECT_FALSE(BoardRules::Recolour(board, {1, 0}, 2));
  std::vector<BoardCell> order;
  board.InJoinOrder(order);
  EXPECT_EQ(order.back(), (BoardCell{0, 0}));
}
