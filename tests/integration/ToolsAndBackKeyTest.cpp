// The three tools and their costs, the back key, and steps of an abandoned
// board that must not reach the next one.
#include <algorithm>

#include "BoardModel.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "GameHarness.h"
#include "PlayHelpers.h"

using board_model::Rows;

namespace {

using play_test::noGroups;

bool shows(const nlohmann::json& s, int id) {
  const auto& v = s["screens"];
  return std::find(v.begin(), v.end(), id) != v.end();
}

struct Tools : GameHarness {
  Rows now() { return state()["board"].get<Rows>(); }
  void setStock(SavNumIndex slot, int n) { SaveManager::Instance()->SetNumData(slot, n); }
};

}  // namespace

TEST_F(Tools, BombCostsStockThenDiamondsAndClearsTheSquare) {
  startNewGame();
  setBoard(noGroups());
  struct Case {
    int stock, diamonds;
    bool arms;
    int stockAfter, diamondsAfter;
  };
  for (Case c : {Case{2, 0, true, 1, 0}, Case{0, 25, true, 0, 15}, Case{0, 10, true, 0, 0}, Case{0, 9, false, 0, 9}}) {
    setStock(SavNum_Bomb, c.stock);
    setStock(SavNum_Diamond, c.diamonds);
    run("tap-node 3/btn_bomb");
    auto s = state();
    EXPECT_EQ(GamePlay::Instance()->IsBombMode(), c.arms) << c.stock << "/" << c.diamonds;
    EXPECT_EQ(s["bomb"], c.stockAfter);
    EXPECT_EQ(s["diamonds"], c.diamondsAfter);
    if (c.arms) {
      Rows before = now();
      tapCell(4, 4);
      wait(2.5);
      std::vector<board_model::Cell> square;
      for (int x = 3; x <= 5; ++x)
        for (int y = 3; y <= 5; ++y) square.push_back({x, y});
      EXPECT_EQ(now(), board_model::afterClear(before, square));
      EXPECT_FALSE(GamePlay::Instance()->IsBombMode());
      setBoard(noGroups());
    }
  }
  // A full square scores 10 + 15 + ... + 50.
  EXPECT_EQ(state()["score"], 3 * 270);
}

TEST_F(Tools, ABombAtACornerHitsFourAndStillCountsAsACombo) {
  startNewGame();
  setBoard(noGroups());
  run("tap-node 3/btn_bomb");
  tapCell(0, 9);
  frames(2);
  EXPECT_EQ(NpcManager::Instance()->GetComboCount(), 1);
  wait(1.5);  // the labels land 1.4 s after the bomb, before any end bonus
  EXPECT_EQ(state()["score"], board_model::groupPoints(4));
}

TEST_F(Tools, PaintRecoloursTheChosenCandyOnly) {
  startNewGame();
  Rows rows = noGroups();
  rows[0].replace(8, 2, "11");  // a group far off keeps the level going
  setBoard(rows);
  run("tap-node 3/btn_paint");
  EXPECT_EQ(state()["paint"], 1);
  tapCell(3, 5);
  wait(0.6);
  ASSERT_TRUE(shows(state(), 9));
  auto* menu = dynamic_cast<PaintMenu*>(GamePlay::Instance()->getChildByTag(9));
  ASSERT_NE(menu, nullptr);
  // The row holds the four other colours; choose the first one offered.
  eng::Node* choice = nullptr;
  int colour = 0;
  for (int tag = 2; tag <= 6 && !choice; ++tag)
    if ((choice = menu->getChildByTag(tag))) colour = tag - 1;
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(colour, rows[5][3] - '0');
  eng::Vec2 p = choice->convertToWorldSpace({0, 0});
  run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  wait(0.5);
  Rows expected = rows;
  expected[5][3] = char('0' + colour);
  auto s = state();
  EXPECT_FALSE(shows(s, 9));
  EXPECT_EQ(now(), expected);
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(NpcManager::Instance()->GetCount(NpcManagerTag_Candy), 100);
}

TEST_F(Tools, ShuffleOnlyMovesCandiesAndPaysFromStockThenDiamonds) {
  startNewGame();
  Rows before = now();
  run("tap-node 3/btn_rand");
  wait(0.5);
  Rows after = now();
  std::string a, b;
  for (auto& r : before) a += r;
  for (auto& r : after) b += r;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  EXPECT_NE(after, before);
  EXPECT_EQ(state()["shuffle"], 1);
  setStock(SavNum_Shuffle, 0);
  setStock(SavNum_Diamond, 9);
  run("tap-node 3/btn_rand");
  wait(0.5);
  EXPECT_EQ(now(), after);  // neither stock nor diamonds enough
}

TEST_F(Tools, BackKeyInPlayFreesTheBoardAndShowsTheMainMenu) {
  startNewGame();
  run("key back");
  auto s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({10}));
  EXPECT_EQ(board_model::candies(s["board"].get<Rows>()), 0);
  EXPECT_EQ(s["input"], false);
  // The HUD and the map stay below; start begins a new game.
  run("tap-node 10/btn_start");
  EXPECT_EQ(framesUntilInput(8), 300);
}

TEST_F(Tools, AnAbandonedClearNeverReachesTheNextGame) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 5, "11111");
  setBoard(rows);
  tapCell(0, 9);  // labels fly, the fall and the end check are pending
  frames(5);
  run("key back");
  run("tap-node 10/btn_start");
  // Nothing of the old board: no points, no early input, no end check.
  const int ready = framesUntilInput(8);
  EXPECT_EQ(ready, 300);
  auto s = state();
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(board_model::candies(s["board"].get<Rows>()), 100);
  wait(5.0);
  EXPECT_FALSE(shows(state(), 13));
}

TEST_F(Tools, AnAbandonedLevelEndNeverOpensTheResultScreenLater) {
  startNewGame();
  setBoard({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "1123452345"});
  tapCell(0, 9);
  wait(1.5);  // leftovers blinking, the decision pending
  run("key back");
  run("tap-node 10/btn_start");
  wait(8.0);
  auto s = state();
  EXPECT_FALSE(shows(s, 13));
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["input"], true);
}

TEST_F(Tools, AnAbandonedFillNeverEnablesInputEarly) {
  wait(4.2);
  run("tap-node 10/btn_start");
  wait(3.5);  // the board is dropping in; its ready step is pending
  run("key back");
  run("tap-node 10/btn_start");
  EXPECT_EQ(framesUntilInput(8), 300);
}

// The back key closes the colour choice by itself first (BackKeyOrderTest);
// left open under the pause menu, it goes with the board when the pause's
// quit leaves play.
TEST_F(Tools, LeavingPlayClosesTheColourChoiceWithTheBoardAndGivesItsUseBack) {
  startNewGame();
  setBoard(noGroups());
  run("tap-node 3/btn_paint");
  tapCell(3, 5);
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerPaint));
  ASSERT_EQ(state()["paint"], 1);
  run("key p");
  wait(0.6);
  ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerPaint, kLayerPause}));
  run("tap-node 14/btn_quit");
  wait(0.3);
  auto s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerMainMenu})) << "nothing of the game waits below";
  EXPECT_EQ(s["paint"], 2) << "no colour was chosen";
  // The next game's board takes its touches.
  run("tap-node 10/btn_start");
  ASSERT_GT(framesUntilInput(8), 0);
  EXPECT_FALSE(shows(state(), kLayerPaint));
  Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  setBoard(rows);
  tapCell(0, 9);
  wait(2.0);
  EXPECT_EQ(state()["score"], 25);
}
