// Touches on the play screen: directions, the press-and-release rule of the
// HUD buttons, one armed tool at a time, and what each tool costs.
#include <limits>

#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"

using namespace play_test;
using board_model::Rows;

namespace {

struct Input : PlayFixture {
  GamePlay* play() { return GamePlay::Instance(); }
  eng::Node* button(const char* name) { return play()->uiGetChild(kLayerHud, name); }
  bool tipShown() {
    eng::Node* tip = play()->uiGetChild(kLayerHud, "show_tips");
    return tip && tip->isVisible();
  }
  std::string tipText() { return textOf(play()->uiGetChild(kLayerHud, "show_tips")); }
  int stock(SavNumIndex slot) { return SaveManager::Instance()->GetNumData(slot); }
  void setStock(SavNumIndex slot, int n) { SaveManager::Instance()->SetNumData(slot, n); }
};

// A board with a pair of 1s at the bottom left and a group of 1s at the
// bottom right that no clear on the left can undo, so the level goes on.
Rows pairAndGuard() {
  Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  rows[9].replace(8, 2, "11");
  return rows;
}

}  // namespace

TEST_F(Input, TouchDirectionsTruncateEachDifferenceThenLetTheLongerWin) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    eng::Vec2 start, end;
    int dir;
  };
  const Case cases[] = {
      {{0, 0}, {21, 0}, 2},
      {{0, 0}, {20, 0}, 0},
      {{0, 0}, {30, 30}, 1},
      {{0, 0}, {-30, -10}, 4},
      {{0, 0}, {0, -21}, 3},
      {{0, 0}, {0, 21}, 1},
      {{0, 0}, {-21, 0}, 4},
      {{0, 0}, {-30, -30}, 3},
      {{0, 0}, {0, 0}, 0},
      {{0, 0}, {20.9f, 0}, 0},
      {{0, 0}, {-20.9f, 3}, 0},
      {{100, 100}, {121.5f, 100}, 2},
      {{10.5f, 0}, {-10, 0}, 0},
      {{0, 50}, {5, 25}, 3},
      // Points no host hands on (they bound theirs), for callers that do:
      // nothing goes through an int that cannot hold it.
      {{0, 0}, {1e30f, 5}, 2},
      {{-3e9f, 0}, {3e9f, -1}, 2},
      {{0, 3e9f}, {1, -3e9f}, 3},
      {{0, 0}, {-kInf, 0}, 4},
      {{kInf, 0}, {kInf, 0}, 0},
      {{0, 0}, {kNaN, 40}, 0},
      {{kNaN, kNaN}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(play()->GetTouchDir(c.start, c.end), c.dir)
        << "(" << c.start.x << "," << c.start.y << ") to (" << c.end.x << "," << c.end.y << ")";
  }
}

TEST_F(Input, ABoardTouchRemembersTheDirectionOfItsSwipe) {
  startNewGame();
  struct Case {
    eng::Vec2 by;
    int dir;
  };
  for (Case c : {Case{{0, -40}, 3}, Case{{40, 0}, 2}, Case{{-40, 10}, 4}, Case{{0, 40}, 1}, Case{{5, 5}, 0}}) {
    const eng::Vec2 from = cellAt(5, 5);
    drag(from, from + c.by);
    EXPECT_EQ(play()->GetTouchDirection(), c.dir) << c.by.x << "," << c.by.y;
  }
}

TEST_F(Input, APressThatDoesNotEndOnItsOwnVisibleButtonIsABoardTouch) {
  startNewGame();
  setBoard(pairAndGuard());
  eng::AudioEngine::instance().clearRecordedCalls();
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    bool hidden;
    int candiesLeft;
  };
  const Case cases[] = {
      {"bomb released on paint", "btn_bomb", "btn_paint", false, 100},
      {"hidden bomb pressed and released", "btn_bomb", "btn_bomb", true, 100},
      {"bomb released on the pair", "btn_bomb", nullptr, false, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Vec2 from = nodeAt(std::string("3/") + c.from);
    const eng::Vec2 to = c.to ? nodeAt(std::string("3/") + c.to) : cellAt(0, 9);
    if (c.hidden) button(c.from)->setVisible(false);
    touch(eng::TouchPhase::Began, from);
    EXPECT_EQ(lookOf(button(c.from)), 1) << "pressed, hidden or not";
    frames(1);
    touch(eng::TouchPhase::Ended, to);
    button(c.from)->setVisible(true);
    EXPECT_EQ(lookOf(button(c.from)), 0);
    EXPECT_FALSE(play()->IsBombMode());
    EXPECT_FALSE(play()->IsPaintMode());
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(stock(SavNum_Bomb), 2);
    EXPECT_EQ(stock(SavNum_Paint), 2);
    EXPECT_EQ(played("sound_touch.mp3"), 0);
    EXPECT_EQ(play()->GetTouchDirection(), play()->GetTouchDir(from, to)) << "taken as a board touch";
    frames(1);
    EXPECT_EQ(board_model::candies(now()), c.candiesLeft);
  }
}

TEST_F(Input, AnArmedToolIsPaidOnceAndOneBoardTouchUsesIt) {
  startNewGame();
  setBoard(pairAndGuard());
  // A second press on an armed tool buys nothing, so it costs nothing.
  run("tap-node 3/btn_bomb");
  run("tap-node 3/btn_bomb");
  EXPECT_EQ(stock(SavNum_Bomb), 1);
  EXPECT_TRUE(play()->IsBombMode());
  EXPECT_TRUE(tipShown());
  Rows before = now();
  tapCell(4, 4);
  EXPECT_FALSE(play()->IsBombMode());
  EXPECT_FALSE(tipShown());
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Bomb), 1) << "written as it fires";
  wait(2.0);
  std::vector<board_model::Cell> square;
  for (int x = 3; x <= 5; ++x)
    for (int y = 3; y <= 5; ++y) square.push_back({x, y});
  before = board_model::afterClear(before, square);
  ASSERT_EQ(now(), before);
  // Disarmed: the next touch on the pair is an ordinary clear.
  tapCell(0, 9);
  wait(2.0);
  EXPECT_EQ(now(), board_model::afterClear(before, {{0, 9}, {1, 9}}));
}

// One tool is armed at a time: the other's press replaces it and gives its
// use back, the tip names the one that will fire, and it is the one that fires.
TEST_F(Input, ArmingOneToolWhileTheOtherIsArmedReplacesItAndGivesItsUseBack) {
  startNewGame();
  setBoard(pairAndGuard());
  run("tap-node 3/btn_bomb");
  run("tap-node 3/btn_paint");
  run("tap-node 3/btn_paint");
  EXPECT_FALSE(play()->IsBombMode());
  EXPECT_TRUE(play()->IsPaintMode());
  EXPECT_EQ(stock(SavNum_Bomb), 2);
  EXPECT_EQ(stock(SavNum_Paint), 1);
  ASSERT_TRUE(tipShown());
  EXPECT_EQ(tipText(), "请选择要改变颜色的糖果");
  tapCell(4, 4);
  wait(0.6);
  EXPECT_TRUE(shows(state(), kLayerPaint)) << "the brush fires";
  EXPECT_EQ(board_model::candies(now()), 100);
  EXPECT_FALSE(play()->IsBombMode() || play()->IsPaintMode());
  run("tap-node 9/btn_close");
  wait(0.6);
  EXPECT_EQ(stock(SavNum_Paint), 2);

  run("tap-node 3/btn_paint");
  run("tap-node 3/btn_bomb");
  EXPECT_TRUE(play()->IsBombMode());
  EXPECT_FALSE(play()->IsPaintMode());
  EXPECT_EQ(stock(SavNum_Paint), 2);
  EXPECT_EQ(stock(SavNum_Bomb), 1);
  EXPECT_EQ(tipText(), "请选择要炸掉的糖果");
  tapCell(4, 4);
  wait(1.0);
  EXPECT_FALSE(shows(state(), kLayerPaint));
  EXPECT_EQ(board_model::candies(now()), 91) << "the bomb fires";
  EXPECT_FALSE(play()->IsBombMode() || play()->IsPaintMode());
  EXPECT_FALSE(tipShown());
}

TEST_F(Input, PaintAndShuffleTakeOneFromStockElseTenDiamonds) {
  startNewGame();
  struct Case {
    const char* button;
    SavNumIndex slot;
    int stock, diamonds;
    bool acts;
    int stockAfter, diamondsAfter;
  };
  // A failing case first: an armed brush stays armed.
  const Case cases[] = {
      {"btn_paint", SavNum_Paint, 0, 9, false, 0, 9},   {"btn_paint", SavNum_Paint, 1, 0, true, 0, 0},
      {"btn_paint", SavNum_Paint, 0, 10, true, 0, 0},   {"btn_paint", SavNum_Paint, 0, 25, true, 0, 15},
      {"btn_rand", SavNum_Shuffle, 1, 0, true, 0, 0},   {"btn_rand", SavNum_Shuffle, 0, 10, true, 0, 0},
      {"btn_rand", SavNum_Shuffle, 0, 25, true, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.stock) + "/" + std::to_string(c.diamonds));
    if (play()->IsPaintMode()) {  // an armed brush takes no second payment: a new game
      run("tap-node 3/btn_back");
      startNewGame();
    }
    setStock(c.slot, c.stock);
    setStock(SavNum_Diamond, c.diamonds);
    const Rows before = now();
    run(std::string("tap-node 3/") + c.button);
    EXPECT_EQ(stock(c.slot), c.stockAfter);
    EXPECT_EQ(stock(SavNum_Diamond), c.diamondsAfter);
    EXPECT_EQ(shows(state(), kLayerMsg), !c.acts) << "what cannot be paid is said";
    if (!c.acts) {
      run("tap 360 640");  // the message goes, and takes no touch while it scales out
      wait(0.3);
    }
    if (c.acts && c.slot == SavNum_Shuffle) {
      // Spent and written at once (an armed brush's use is held until it
      // fires: FairPlay.APaymentThatCanComeBackIsWrittenOnlyWithWhatItBought).
      EXPECT_EQ(save_bytes::slot(saveFile(), c.slot), c.stockAfter);
      EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), c.diamondsAfter);
    }
    if (c.slot == SavNum_Paint) {
      EXPECT_EQ(play()->IsPaintMode(), c.acts);
      EXPECT_EQ(tipShown(), c.acts);
    } else {
      EXPECT_EQ(state()["moving"], c.acts);
      wait(0.5);
      EXPECT_EQ(now() != before, c.acts);
    }
  }
}

TEST_F(Input, ButtonsKeepTheirLookUntilTheBoardTakesInput) {
  wait(4.2);
  run("tap-node 10/btn_start");
  eng::Node* bomb = button("btn_bomb");
  ASSERT_NE(bomb, nullptr);
  const int look = lookOf(bomb);
  for (double at : {1.0, 2.5}) {  // the level intro, then the drop-in
    wait(at);
    ASSERT_FALSE(play()->IsGameInitSucc());
    touch(eng::TouchPhase::Began, nodeAt("3/btn_bomb"));
    EXPECT_EQ(lookOf(bomb), look);
    frames(1);
    touch(eng::TouchPhase::Ended, nodeAt("3/btn_bomb"));
    EXPECT_EQ(lookOf(bomb), look);
    EXPECT_FALSE(play()->IsBombMode());
    EXPECT_EQ(stock(SavNum_Bomb), 2);
  }
  ASSERT_GT(framesUntilInput(5), 0);
  // A press the engine cancels keeps its look until a touch ends on the
  // play screen; a cancelled press fires nothing.
  touch(eng::TouchPhase::Began, nodeAt("3/btn_bomb"));
  EXPECT_EQ(lookOf(bomb), 1);
  touch(eng::TouchPhase::Cancelled, nodeAt("3/btn_bomb"));
  frames(5);
  EXPECT_EQ(lookOf(bomb), 1);
  EXPECT_FALSE(play()->IsBombMode());
  tapCell(5, 5);
  EXPECT_EQ(lookOf(bomb), 0);
  EXPECT_EQ(stock(SavNum_Bomb), 2);
}
