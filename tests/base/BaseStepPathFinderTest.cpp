/*
 * Checks the grid path finder, a singleton that keeps a template of open and blocked cells and a
 * working table in which a search notes the steps left at each cell. A test draws its grid as rows
 * of text, then asks for the cells within a step budget or for a shortest walk. Both searches
 * return the number of cells written to the output, start included, and 0 when they refuse or find
 * nothing. The grid is freed after each test because the singleton survives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/BaseStepPathFinder.h"

namespace {

using Cells = std::vector<eng::Vec2>;

// Sets up the singleton from rows of text: '#' blocked, anything else open.
struct Finder : ::testing::Test {
  BaseStepPathFinder* f = BaseStepPathFinder::Instance();
  // The first row sets the width, so there must be at least one row and all rows should have equal
  // length. The row index is y.
  void grid(const std::vector<std::string>& rows) {
    f->InitMapData(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x)
        f->SetPass({static_cast<float>(x), static_cast<float>(y)}, rows[y][x] != '#');
  }
  void TearDown() override { f->FreeMapData(); }
};

TEST_F(Finder, ReachableCellsComeInDepthFirstNeighbourOrder) {
  grid({".....", ".....", ".....", ".....", "....."});
  Cells out;
  EXPECT_EQ(f->FindAllPath({2, 2}, 1, &out), 5);
  // Neighbours are tried in the order x - 1, x + 1, y + 1, y - 1. A budget of 1 reaches the start
  // and its four neighbours.
  EXPECT_EQ(out, (Cells{{2, 2}, {1, 2}, {3, 2}, {2, 3}, {2, 1}}));
  EXPECT_EQ(f->FindAllPath({2, 2}, 60, &out), 25);
}

TEST_F(Finder, ReachableCellsStopAtBlockedCellsButNotAtABlockedStart) {
  grid({".#."});
  Cells out;
  EXPECT_EQ(f->FindAllPath({0, 0}, 60, &out), 1);
  grid({"#..", "##."});
  EXPECT_EQ(f->FindAllPath({0, 0}, 60, &out), 4);  // start treated as open
  EXPECT_FALSE(f->IsPass({0, 0}));                 // the template keeps it blocked
}

TEST_F(Finder, CellFirstReachedByADetourIsListedOnce) {
  // (0, 1) is first reached the long way round, then again from (0, 0).
  grid({"..", ".."});
  Cells out;
  EXPECT_EQ(f->FindAllPath({0, 0}, 60, &out), 4);
  // The walk goes right to (1, 0) with 59 steps left, on to (1, 1) with 58 and back to (0, 1) with
  // 57. The start then reaches (0, 1) directly with 59, which is more, so it is expanded again but
  // not listed twice.
  EXPECT_EQ(out, (Cells{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(f->GetMapData({0, 1}), 59);  // re-expanded with the larger budget
}

TEST_F(Finder, SearchesRefuseBadArguments) {
  grid({"..."});
  Cells out{{9, 9}};
  EXPECT_EQ(f->FindAllPath({0, 0}, 0, &out), 0);
  EXPECT_EQ(out.size(), 1u);  // left unchanged
  // The grid is 3 wide, so x 3 is the first column outside.
  EXPECT_EQ(f->FindAllPath({3, 0}, 5, &out), 0);
  EXPECT_EQ(f->FindAllPath({-1, 0}, 5, &out), 0);
  EXPECT_EQ(f->FindAllPath({0, 0}, 5, nullptr), 0);
  EXPECT_EQ(f->FindPath({0, 0}, {5, 0}, 5, &out), 0);
  EXPECT_EQ(f->FindAllPath({std::nanf(""), 0}, 5, &out), 0);
}

TEST_F(Finder, ShortestWalkPrefersTheFirstNeighbour) {
  grid({"...", "...", "..."});
  Cells out;
  // The result counts cells and not moves: four moves visit five cells, which is why a limit of 3
  // fails below.
  ASSERT_EQ(f->FindPath({0, 0}, {2, 2}, 10, &out), 5);
  EXPECT_EQ(out, (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(f->FindPath({0, 0}, {2, 2}, 3, &out), 0);  // 4 moves needed
  EXPECT_EQ(f->FindPath({1, 1}, {1, 1}, 3, &out), 1);
}

TEST_F(Finder, ShortestWalkOpensBlockedEndpointsForThatSearchOnly) {
  grid({"#.#"});
  Cells out;
  EXPECT_EQ(f->FindPath({0, 0}, {2, 0}, 5, &out), 3);
  EXPECT_FALSE(f->IsPass({0, 0}));
  EXPECT_FALSE(f->IsPass({2, 0}));
  grid({".#."});
  // Only the two ends are opened for a search; a blocked cell between them still bars the way.
  EXPECT_EQ(f->FindPath({0, 0}, {2, 0}, 5, &out), 0);
}

TEST_F(Finder, CellOperationsIgnoreCellsOutsideAndAnEmptyGrid) {
  f->FreeMapData();
  EXPECT_EQ(f->GetMapData({0, 0}), -1);
  EXPECT_FALSE(f->IsPass({0, 0}));
  f->SetPass({0, 0}, true);
  f->MapDataClear();
  Cells out;
  EXPECT_EQ(f->FindAllPath({0, 0}, 5, &out), 0);
  f->InitMapData(0, 3);
  EXPECT_EQ(f->GetWidth(), 0);
  grid({".."});
  f->SetMapData({1, 0}, 7);
  EXPECT_EQ(f->GetMapData({1, 0}), 7);
  EXPECT_EQ(f->GetMapData({1, 1}), -1);
  // Changes the working table only, so the template read by IsPass still says open.
  f->MapDataSetPass({1, 0}, false);
  EXPECT_FALSE(f->MapDataIsPass({1, 0}));
  EXPECT_TRUE(f->IsPass({1, 0}));
  EXPECT_TRUE(f->IsPass({0.9f, 0.5f}));  // truncated to (0, 0)
}

TEST_F(Finder, StepLimitAtOrAboveTheUnvisitedMarkIsCapped) {
  std::string row(1, '.');
  grid({row});
  Cells out;
  // The start cell stores the whole budget, which shows the cap: kMaxStep instead of 5000.
  EXPECT_EQ(f->FindAllPath({0, 0}, 5000, &out), 1);
  EXPECT_EQ(f->GetMapData({0, 0}), BaseStepPathFinder::kMaxStep);
}

TEST_F(Finder, DebugPrintShowsBothTables) {
  grid({".#", ".."});
  Cells out;
  // With a budget of 2 the start holds 2, (0, 1) holds 1 and (1, 1) holds 0. These are the 02, 01
  // and 00 of the value table, and X marks the blocked cell.
  f->FindAllPath({0, 0}, 2, &out);
  testing::internal::CaptureStdout();
  f->DebugPrintMapData();
  const std::string text = testing::internal::GetCapturedStdout();
  EXPECT_EQ(text,
            "BaseStepPathFinder->DebugPrintMapData, Start \n"
            "----------------------------------------  \n"
            "0001\n"
            "pMapDataInit Table: \n"
            "00 @ X \n"
            "01 @ @ \n"
            "pMapData Table: value \n"
            "00 02X \n"
            "01 0100\n"
            "pMapData Table: (通行能力, O 表示可以行走点) \n"
            "00 * X \n"
            "01 * * \n"
            "BaseStepPathFinder->DebugPrintMapData, End \n\n\n");
}

}  // namespace
