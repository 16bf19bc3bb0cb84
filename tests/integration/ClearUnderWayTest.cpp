// Touches while a clear is under way. A cleared candy is scored when its
// death begins and stays in its cell until it dies; a clear in the top rows
// moves nothing, so taps and tools are taken meanwhile, and none of them may
// count, revive or move a dying candy. While candies fall no tool is aimed.
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "PlayHelpers.h"

using namespace play_test;
using board_model::Rows;

namespace {

struct UnderWay : PlayFixture {
  // Five 1s along the top left begin to die (the last at 0.41 s), with a
  // pair at the bottom right so the level goes on afterwards.
  void clearTopRow() {
    Rows rows = noGroups();
    rows[0].replace(0, 5, "11111");
    rows[9].replace(8, 2, "11");
    setBoard(rows);
    tapCell(0, 0);
    ASSERT_EQ(state()["moving"], false);
  }
  int liveCandies() {
    int n = 0;
    for (Npc* npc : NpcManager::Instance()->GetList(NpcManagerTag_Candy)) n += npc->GetState() != NpcState_Dying;
    return n;
  }
};

}  // namespace

TEST_F(UnderWay, ABombScoresOnlyTheCandiesItKills) {
  startNewGame();
  clearTopRow();
  run("tap-node 3/btn_bomb");
  // The square around (2, 1): three dying 1s in row 0, six live candies below.
  tapCell(2, 1);
  wait(2.0);
  EXPECT_EQ(state()["score"], board_model::groupPoints(5) + board_model::groupPoints(6));
}

TEST_F(UnderWay, ToolsAimedAtADyingCandyStayArmed) {
  startNewGame();
  clearTopRow();
  run("tap-node 3/btn_bomb");
  tapCell(4, 0);  // dies at 0.41 s
  EXPECT_TRUE(GamePlay::Instance()->IsBombMode());
  run("tap-node 3/btn_paint");  // the brush in the bomb's place
  tapCell(4, 0);
  EXPECT_TRUE(GamePlay::Instance()->IsPaintMode());
  wait(2.0);
  EXPECT_FALSE(shows(state(), kLayerPaint)) << "no colour choice for a candy on its way out";
  EXPECT_EQ(state()["score"], board_model::groupPoints(5));
  EXPECT_EQ(now()[0].substr(0, 5), ".....");
}

TEST_F(UnderWay, ATapOnADyingCandyReachesNoLiveNeighbour) {
  startNewGame();
  Rows rows = noGroups();
  rows[1].replace(0, 2, "11");
  rows[9].replace(8, 2, "11");
  setBoard(rows);
  // The bomb kills (1, 1) 0.12 s after it goes off; its partner (0, 1)
  // lies outside the square and is left alone.
  run("tap-node 3/btn_bomb");
  tapCell(2, 1);
  tapCell(1, 1);
  wait(2.0);
  EXPECT_EQ(state()["score"], board_model::groupPoints(9));
  EXPECT_EQ(now()[1][0], '1');
}

TEST_F(UnderWay, AShuffleDuringTheDeathsMovesOnlyLiveCandiesAndLeavesNoGap) {
  startNewGame();
  clearTopRow();
  const Rows before = now();
  run("tap-node 3/btn_rand");
  wait(1.0);
  const Rows after = now();
  EXPECT_EQ(after[0].substr(0, 5), ".....");
  EXPECT_EQ(board_model::candies(after), board_model::candies(before));
  for (int x = 0; x < 10; ++x) {
    bool above = false;
    for (int y = 0; y < 10; ++y) {
      if (after[y][x] != '.') above = true;
      EXPECT_FALSE(above && after[y][x] == '.') << "a gap at (" << x << ", " << y << ")";
    }
  }
  EXPECT_NE(after, before);
}

TEST_F(UnderWay, NoToolIsAimedWhileCandiesFall) {
  for (const char* tool : {"btn_bomb", "btn_paint"}) {
    SCOPED_TRACE(tool);
    launch();
    startNewGame();
    Rows rows = noGroups();
    rows[9].replace(0, 5, "11111");
    rows[0].replace(8, 2, "11");
    setBoard(rows);
    tapCell(2, 9);
    run(std::string("tap-node 3/") + tool);
    auto armed = [] { return GamePlay::Instance()->IsBombMode() || GamePlay::Instance()->IsPaintMode(); };
    ASSERT_TRUE(armed());
    ASSERT_EQ(state()["moving"], true);
    tapCell(2, 6);
    EXPECT_TRUE(armed());
    EXPECT_FALSE(shows(state(), kLayerPaint));
    wait(2.0);
    // The fall ends as it was planned, every live candy in a cell of its own.
    const Rows settled = board_model::afterClear(rows, {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}});
    EXPECT_EQ(now(), settled);
    EXPECT_EQ(liveCandies(), board_model::candies(settled));
    // On a still board the tool is aimed.
    tapCell(2, 6);
    EXPECT_FALSE(armed());
    wait(0.6);
    if (std::string(tool) == "btn_bomb") {
      EXPECT_EQ(liveCandies(), board_model::candies(settled) - 9);
    } else {
      EXPECT_TRUE(shows(state(), kLayerPaint));
    }
  }
}

TEST_F(UnderWay, AnEndCheckDuringALaterFallWaitsForTheBoardToRest) {
  startNewGame();
  Rows rows = noGroups();
  rows[0].replace(0, 2, "11");                            // a clear that moves nothing
  for (int r = 4; r <= 9; ++r) rows[size_t(r)][5] = '1';  // six 1s in column 5
  rows[3][5] = '5';                                       // falls next to the 5 below
  rows[9][4] = '5';
  setBoard(rows);
  tapCell(0, 0);
  wait(0.3);
  tapCell(5, 9);
  // The first clear's end check (0.84 s) comes while the column still falls
  // (until about 0.97 s): mid-fall no group shows, yet the 5s meet on landing.
  wait(1.2);
  EXPECT_FALSE(NpcManager::Instance()->IsFinished());
  const Rows settled = now();
  EXPECT_EQ(settled[9].substr(4, 2), "55");
  tapCell(4, 9);
  wait(2.0);  // every label has landed; the end bonus has not begun
  EXPECT_EQ(state()["score"], board_model::groupPoints(2) + board_model::groupPoints(6) + board_model::groupPoints(2));
}
