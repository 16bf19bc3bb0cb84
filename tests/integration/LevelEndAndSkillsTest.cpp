// The rhythm of a pair, combos in a row, the pass banner, the shuffle on
// tiny boards, where fireworks go, an empty bomb, and passing a level right
// at its target (the last level wraps round).
#include <set>

#include "Base/BaseTiledMap.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"

using namespace play_test;
using board_model::Rows;

namespace {

struct Rules : PlayFixture {
  NpcManager* board() { return NpcManager::Instance(); }
  int candyCount() { return board()->GetCount(NpcManagerTag_Candy); }
  int showPieces(int low, int high) {
    int n = 0;
    for (Npc* npc : board()->GetList(NpcManagerTag_Show)) n += npc->GetId() >= low && npc->GetId() <= high;
    return n;
  }
};

// A pair of 1s and eight candies that can never meet again.
Rows pairThenNoGroup() {
  Rows rows = emptyBoard();
  rows[9] = "1123452345";
  return rows;
}

}  // namespace

TEST_F(Rules, APairDiesOnItsRhythmAndTheBoardSettlesOnTime) {
  startNewGame();
  setBoard(pairThenNoGroup());
  eng::AudioEngine::instance().clearRecordedCalls();
  tapCell(0, 9);
  // Deaths at 0 and 0.12 s (frames 1 and 8); the survivors rise for
  // D = 0.24 s (to frame 15) and slide 0.16 s (frames 16 to 25); the drop
  // sound at D + 0.2 = 0.44 s (frame 27), the end check at D + 0.6 = 0.84 s
  // (frame 51).
  std::vector<int> count(60), drops(60);
  std::vector<bool> moving(60), finished(60);
  count[0] = candyCount();
  for (int f = 1; f < 60; ++f) {
    frames(1);
    count[f] = candyCount();
    drops[f] = played("sound_drop_down.mp3");
    moving[f] = board()->Npc_IsMove();
    finished[f] = board()->IsFinished();
  }
  EXPECT_EQ(count[0] - count[1], 1);
  EXPECT_EQ(count[7], 9);
  EXPECT_EQ(count[8], 8);
  EXPECT_TRUE(moving[24]);
  EXPECT_FALSE(moving[25]);
  EXPECT_EQ(drops[26], 0);
  EXPECT_EQ(drops[27], 1);
  EXPECT_FALSE(finished[50]);
  EXPECT_TRUE(finished[51]);
  EXPECT_EQ(played("sound_dead.mp3"), 2);
}

TEST_F(Rules, EveryClearOfFourOrMoreShowsABannerAndASmallerOneEndsTheRun) {
  startNewGame();
  // Two groups of four in the top row (nothing above them to fall) and a
  // pair lower down.
  Rows rows = noGroups();
  rows[0].replace(0, 4, "1111");
  rows[0].replace(5, 4, "1111");
  rows[3].replace(0, 2, "11");
  setBoard(rows);
  struct Step {
    int column, row;
    int combo, banners;
  };
  int comboSounds = 0;
  for (Step s : {Step{0, 0, 1, 1}, Step{5, 0, 2, 1}, Step{0, 3, 0, 0}}) {
    SCOPED_TRACE(s.column);
    tapCell(s.column, s.row);
    frames(1);
    EXPECT_EQ(board()->GetComboCount(), s.combo);
    EXPECT_EQ(showPieces(12, 14), s.banners);
    comboSounds += s.banners;
    wait(3.0);
    EXPECT_EQ(played("sound_comb.mp3"), comboSounds);
  }
}

TEST_F(Rules, ReachingTheTargetAgainShowsNoSecondPassBanner) {
  startNewGame();
  const int target = levelPoints(1);
  SaveManager::Instance()->SetNumData(SavNum_Score, target - 10);
  setBoard(pairThenNoGroup());
  tapCell(0, 9);
  // The pair's labels make the target and then 15 more; the eight end bonuses each
  // check again. The level is decided 0.84 + 8 x 0.2 + 3 = 5.44 s after the tap.
  wait(5.2);
  EXPECT_EQ(state()["score"], target + 55);
  EXPECT_EQ(played("sound_pass.mp3"), 1);
  EXPECT_EQ(showPieces(11, 11), 1);
}

TEST_F(Rules, AShuffleMovesNothingForOneCandyAndAlwaysSwapsTwo) {
  startNewGame();
  Rows one = emptyBoard();
  one[9][4] = '3';
  setBoard(one);
  run("tap-node 3/btn_rand");
  EXPECT_EQ(state()["shuffle"], 1) << "paid all the same";
  EXPECT_FALSE(board()->Npc_IsMove());
  wait(0.3);  // before the end check that follows a shuffle
  EXPECT_EQ(now(), one);

  // A pair of one colour keeps the level going; the two candies trade cells.
  SaveManager::Instance()->SetNumData(SavNum_Shuffle, 20);
  Rows pair = emptyBoard();
  pair[9].replace(0, 2, "11");
  setBoard(pair);
  Npc* left = board()->GetList(NpcManagerTag_Candy)[0];
  for (int round = 0; round < 10; ++round) {
    const float was = left->GetMapGrid().x;
    run("tap-node 3/btn_rand");
    wait(0.5);
    ASSERT_EQ(left->GetMapGrid().x, 1 - was) << "round " << round;
    ASSERT_EQ(now(), pair) << "round " << round;
  }
}

TEST_F(Rules, FireworksGoOneRowAboveTheBoardAndNeverInAnEdgeColumn) {
  startNewGame();
  const int columns = static_cast<int>(GamePlay::Instance()->GetMap()->m_MapSize.width);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    board()->Npc_ShowYanHua(1, true);
    Npc* firework = board()->GetList(NpcManagerTag_Show).back();
    ASSERT_EQ(firework->GetId(), 15);
    const eng::Vec2 cell = firework->GetMapGrid();
    ASSERT_EQ(cell.y, -1);
    ASSERT_GE(cell.x, 1);
    ASSERT_LE(cell.x, columns - 2);
    seen.insert(static_cast<int>(cell.x));
  }
  EXPECT_EQ(seen.size(), size_t(columns - 2)) << "every inner column is drawn";
}

TEST_F(Rules, ABombWithNoCandyInItsSquareDoesNothingAtAll) {
  startNewGame();
  Rows rows = emptyBoard();
  rows[0][0] = '1';
  rows[9][9] = '2';
  setBoard(rows);
  board()->Npc_DoSkillBomb({5, 5});
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Show), 0);
  // No end check follows: two lone candies would otherwise end the level.
  wait(2.0);
  EXPECT_FALSE(board()->IsFinished());
  EXPECT_EQ(now(), rows);
  // Armed and aimed at an empty cell, the bomb stays armed.
  run("tap-node 3/btn_bomb");
  tapCell(5, 5);
  EXPECT_TRUE(GamePlay::Instance()->IsBombMode());
  tapCell(9, 9);
  EXPECT_FALSE(GamePlay::Instance()->IsBombMode());
  EXPECT_EQ(candyCount(), 2);
  wait(0.2);
  EXPECT_EQ(board_model::candies(now()), 1);
}

TEST_F(Rules, AScoreExactlyAtTheTargetPassesAndTheLastLevelWrapsToTheFirst) {
  const int levels = CSVFileReader::Instance()->GetTableRowCount(CSVTable_MapLevel);
  ASSERT_GT(levels, 1);
  const int firstLevelPoints = CSVFileReader::Instance()->GetTableDataInt(CSVTable_MapLevel, 1, 2);
  struct Case {
    int level, next;
  };
  for (Case c : {Case{1, 2}, Case{levels - 1, levels}, Case{levels, 1}}) {
    SCOPED_TRACE(c.level);
    launch();
    startNewGame();
    SaveManager* save = SaveManager::Instance();
    save->SetNumData(SavNum_Level, c.level);
    save->SetNumData(SavNum_Score, 1000);
    GamePlay::Instance()->Map_Restart();
    ASSERT_GT(framesUntilInput(8), 0);
    const int target = save->GetLevelTarget();
    ASSERT_GT(target, 1000);
    // A lone pair on the board brings the score to the target exactly,
    // with nothing left for an end bonus.
    save->SetNumData(SavNum_Score, target - 25);
    Rows rows = emptyBoard();
    rows[9].replace(0, 2, "11");
    setBoard(rows);
    tapCell(0, 9);
    // The end check (0.84 s) finds an empty board; 3 s later the decision.
    wait(3.9);
    auto s = state();
    EXPECT_FALSE(shows(s, kLayerResult));
    EXPECT_EQ(s["score"], target);
    EXPECT_EQ(s["level"], c.next);
    EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), c.next);
    if (c.next == 1) {
      // The game says all levels are done; level 1 starts once that is read.
      EXPECT_TRUE(shows(s, kLayerMsg));
      run("tap 360 640");
      wait(0.1);
      EXPECT_EQ(state()["target"], target + firstLevelPoints);
    }
  }
}
