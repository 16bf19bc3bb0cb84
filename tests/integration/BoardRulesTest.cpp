// Group clears on real boards: points, the death rhythm, the fall and the
// column collapse against an independent model, combos and refusals.
#include "BoardModel.h"
#include "Game/GameScene/NpcManager.h"
#include "GameHarness.h"
#include "PlayHelpers.h"
#include "eng/audio/AudioEngine.h"

using board_model::Rows;

namespace {

using play_test::noGroups;

struct Board : GameHarness {
  Rows now() { return state()["board"].get<Rows>(); }
  int candyCount() { return NpcManager::Instance()->GetCount(NpcManagerTag_Candy); }
  int played(const std::string& file) {
    int n = 0;
    for (const auto& c : eng::AudioEngine::instance().recordedCalls())
      if (c.op == eng::AudioOp::PlayEffect && c.file == file) ++n;
    return n;
  }
};

}  // namespace

TEST_F(Board, AGroupOfFiveScoresAHundredOnItsRhythm) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 5, "11111");
  setBoard(rows);
  ASSERT_FALSE(board_model::anyGroupLeft(noGroups()));
  tapCell(2, 9);
  // Deaths 0, 0.12, 0.24, 0.36, 0.41 s after the tap: frames 1, 8, 15, 22, 25.
  std::vector<int> count(100);
  count[0] = candyCount();
  int drops = 0;
  Rows settled;
  for (int f = 1; f < 100; ++f) {
    frames(1);
    count[f] = candyCount();
    if (f == 39) {
      EXPECT_EQ(played("sound_drop_down.mp3"), 0);
    }
    if (f == 40) drops = played("sound_drop_down.mp3");
    if (f == 45) settled = now();  // before the end check at frame 64 empties the board
  }
  EXPECT_EQ(count[0], 100);
  for (int f : {1, 8, 15, 22, 25}) {
    EXPECT_EQ(count[f - 1] - count[f], 1) << "frame " << f;
  }
  EXPECT_EQ(count[25], 95);
  EXPECT_EQ(drops, 1);  // D + 0.2 s = 0.66 s: frame 40
  EXPECT_EQ(state()["score"], 100);
  EXPECT_EQ(settled, board_model::afterClear(rows, {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}}));
}

TEST_F(Board, PointsArriveWhenTheLabelsReachTheScore) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 3, "111");
  setBoard(rows);
  tapCell(0, 9);
  frames(83);
  EXPECT_EQ(state()["score"], 0);
  frames(1);  // 0.4 + 0.2 + 0.5 + 0.3 s after the tap
  EXPECT_EQ(state()["score"], board_model::groupPoints(3));
  EXPECT_EQ(state()["best"], 45);
}

TEST_F(Board, FallAndCollapseOfASeededBoardMatchTheModel) {
  startNewGame();
  for (int round = 0; round < 6; ++round) {
    Rows before = now();
    // The first cell (reading order) that has a group.
    int tx = -1, ty = -1;
    for (int y = 0; y < 10 && tx < 0; ++y)
      for (int x = 0; x < 10 && tx < 0; ++x)
        if (before[y][x] != '.' && board_model::group(before, x, y).size() >= 2) tx = x, ty = y;
    ASSERT_GE(tx, 0) << "no group left on round " << round;
    auto g = board_model::group(before, tx, ty);
    int score = state()["score"];
    tapCell(tx, ty);
    wait(2.0);
    EXPECT_EQ(now(), board_model::afterClear(before, g)) << "round " << round;
    EXPECT_EQ(int(state()["score"]) - score, board_model::groupPoints(int(g.size())));
    EXPECT_EQ(state()["moving"], false);
  }
}

TEST_F(Board, EmptiedColumnsCloseToTheLeft) {
  startNewGame();
  Rows rows(10, std::string(10, '.'));
  rows[8] = "3.4.52....";
  rows[9] = "11225345.2";  // clearing the 1s empties column 1; column 8 is empty already
  setBoard(rows);
  tapCell(0, 9);
  wait(2.0);
  Rows expected(10, std::string(10, '.'));
  expected[8] = ".4.52.....";
  expected[9] = "32253452..";
  EXPECT_EQ(board_model::afterClear(rows, {{0, 9}, {1, 9}}), expected);  // the model, checked by hand
  EXPECT_EQ(now(), expected);
}

TEST_F(Board, CornersDoNotJoinAndALoneCandyIsOnlyMarkedForAMoment) {
  startNewGame();
  Rows rows = noGroups();
  rows[9][0] = '1';
  rows[8][1] = '1';  // touches (0, 9) only at a corner
  setBoard(rows);
  tapCell(0, 9);
  Npc* lone = NpcManager::Instance()->GetByMapGrid({0, 9}, NpcManagerTag_Candy);
  ASSERT_NE(lone, nullptr);
  eng::Node* ring = lone->uiGetChild(1, "img_select");
  ASSERT_NE(ring, nullptr);
  // The ring shows at once, holds 0.3 s, then fades out over 0.5 s: "no
  // group here", and it does not stay until the next tap.
  EXPECT_TRUE(lone->IsSelect());
  EXPECT_TRUE(ring->isVisible());
  wait(0.3);
  EXPECT_EQ(ring->getOpacity(), 255);
  wait(0.25);
  EXPECT_GT(ring->getOpacity(), 0);
  EXPECT_LT(ring->getOpacity(), 255);
  wait(0.45);
  EXPECT_FALSE(lone->IsSelect());
  EXPECT_FALSE(ring->isVisible());
  EXPECT_EQ(now(), rows);
  EXPECT_EQ(state()["score"], 0);
  EXPECT_FALSE(NpcManager::Instance()->Npc_CheckClear());
  // A new selection while the ring fades takes it over whole.
  tapCell(0, 9);
  wait(0.5);
  lone->SetSelect(true);
  wait(1.0);
  EXPECT_TRUE(lone->IsSelect());
  EXPECT_EQ(ring->getOpacity(), 255);
}

TEST_F(Board, ATapWhileCandiesMoveDoesNothing) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  rows[0].replace(0, 2, "55");
  setBoard(rows);
  tapCell(0, 9);
  frames(5);
  ASSERT_EQ(state()["moving"], true);
  tapCell(0, 0);  // the 5s would be a group, but the board is moving
  wait(2.0);
  EXPECT_EQ(state()["score"], board_model::groupPoints(2));
}

TEST_F(Board, ClearsOfFourOrMoreShowComboBannersWithFireworks) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 4, "1111");
  setBoard(rows);
  NpcManager* board = NpcManager::Instance();
  tapCell(0, 9);
  frames(2);
  EXPECT_EQ(board->GetComboCount(), 1);
  EXPECT_EQ(board->GetCount(NpcManagerTag_Show), 1);  // the banner
  // 0.8 s after it appears it starts four fireworks, one every 50-500 ms.
  wait(0.9);
  EXPECT_EQ(played("sound_comb.mp3"), 1);
  wait(2.5);
  EXPECT_EQ(played("sound_yanhua_1.mp3"), 4);
  EXPECT_EQ(board->GetYanHuaLeft(), 0);
}
