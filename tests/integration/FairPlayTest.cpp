// Nothing paid for is lost and no level is left without an end: a colour
// choice closed without a colour, a tool pressed once the level's end has
// begun, a retry tapped twice, an armed tool never fired or armed as the
// level ends, a payment that may still come back; the back key on the
// result screen; and the end check after a shuffle, a recolour or a fill
// that leaves no group.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"

using namespace play_test;
using board_model::Rows;

namespace {

GamePlay* play() { return GamePlay::Instance(); }
NpcManager* rules() { return NpcManager::Instance(); }

struct FairPlay : PlayFixture {
  int stock(SavNumIndex slot) { return SaveManager::Instance()->GetNumData(slot); }
  void setStock(SavNumIndex slot, int n) { SaveManager::Instance()->SetNumData(slot, n); }
  // Taps the colour choice's piece of `colour`.
  void chooseColour(int colour) {
    auto* menu = dynamic_cast<PaintMenu*>(play()->getChildByTag(kLayerPaint));
    ASSERT_NE(menu, nullptr);
    Npc* piece = menu->GetColourPiece(colour);
    ASSERT_NE(piece, nullptr) << "colour " << colour;
    const eng::Vec2 at = piece->convertToWorldSpace({0, 0});
    run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
  }
  // The paint tool on a cell: armed, aimed, the colour choice up.
  void paintAt(int column, int row) {
    run("tap-node 3/btn_paint");
    tapCell(column, row);
    wait(0.6);
    ASSERT_TRUE(shows(state(), kLayerPaint));
  }
};

Rows bottomRow(const std::string& row) {
  Rows rows = emptyBoard();
  rows[9].replace(0, row.size(), row);
  return rows;
}

}  // namespace

TEST_F(FairPlay, AColourChoiceClosedWithoutAColourGivesItsUseBack) {
  startNewGame();
  setBoard(noGroups());
  paintAt(3, 5);
  EXPECT_EQ(stock(SavNum_Paint), 1);
  run("tap-node 9/btn_close");
  wait(0.3);
  EXPECT_EQ(stock(SavNum_Paint), 2) << "from the stock, back to the stock";
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Paint), 2);

  setStock(SavNum_Paint, 0);
  setStock(SavNum_Diamond, 15);
  paintAt(3, 5);
  EXPECT_EQ(stock(SavNum_Diamond), 5);
  run("tap-node 9/btn_close");
  wait(0.3);
  EXPECT_EQ(stock(SavNum_Diamond), 15) << "paid in diamonds, the diamonds come back";
  EXPECT_EQ(stock(SavNum_Paint), 0);

  // A colour chosen keeps the payment.
  setStock(SavNum_Paint, 2);
  paintAt(3, 5);
  chooseColour(1);
  wait(0.3);
  EXPECT_EQ(stock(SavNum_Paint), 1);
}

TEST_F(FairPlay, NoToolIsArmedOrChargedOnceTheLevelsEndHasBegun) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  setBoard(rows);
  tapCell(0, 9);
  wait(1.0);  // the end check found no group: the leftovers blink
  ASSERT_TRUE(rules()->IsFinished());
  for (bool withDiamonds : {false, true}) {
    if (withDiamonds) {
      for (SavNumIndex slot : {SavNum_Bomb, SavNum_Paint, SavNum_Shuffle}) setStock(slot, 0);
      setStock(SavNum_Diamond, 30);
    }
    const auto before = state();
    for (const char* tool : {"3/btn_bomb", "3/btn_paint", "3/btn_rand"}) run(std::string("tap-node ") + tool);
    const auto after = state();
    for (const char* field : {"bomb", "paint", "shuffle", "diamonds"}) EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_FALSE(play()->IsBombMode());
    EXPECT_FALSE(play()->IsPaintMode());
    EXPECT_FALSE(shows(after, kLayerMsg));
  }
}

TEST_F(FairPlay, AnArmedToolThatNeverFiredIsGivenBackWhenPlayIsLeft) {
  struct Case {
    const char* button;
    SavNumIndex slot;
    int stock, diamonds;
  };
  for (const Case& c : {Case{"3/btn_bomb", SavNum_Bomb, 0, 10}, Case{"3/btn_paint", SavNum_Paint, 2, 0}}) {
    SCOPED_TRACE(c.button);
    startNewGame();
    setStock(c.slot, c.stock);
    setStock(SavNum_Diamond, c.diamonds);
    SaveManager::Instance()->WriteData();
    run(std::string("tap-node ") + c.button);
    ASSERT_TRUE(play()->IsBombMode() || play()->IsPaintMode());
    EXPECT_EQ(stock(c.slot) + stock(SavNum_Diamond), c.stock + c.diamonds - (c.stock > 0 ? 1 : 10));
    run("tap-node 3/btn_back");
    ASSERT_TRUE(shows(state(), kLayerMainMenu));
    for (SavNumIndex slot : {c.slot, SavNum_Diamond}) {
      EXPECT_EQ(stock(slot), slot == c.slot ? c.stock : c.diamonds);
      EXPECT_EQ(save_bytes::slot(saveFile(), slot), stock(slot));
    }
  }
}

// The last clear leaves no group, and before the end check finds that, a
// tool is armed: it can never fire, and its use comes back as the level ends,
// in the coin it was paid, whatever the player does next.
TEST_F(FairPlay, AToolArmedAsTheLevelEndsIsGivenBackWhenItEnds) {
  struct Case {
    const char* button;
    SavNumIndex slot;
    int stock, diamonds;
  };
  for (const Case& c : {Case{"3/btn_bomb", SavNum_Bomb, 2, 0}, Case{"3/btn_bomb", SavNum_Bomb, 0, 10},
                        Case{"3/btn_paint", SavNum_Paint, 1, 0}}) {
    SCOPED_TRACE(std::string(c.button) + " stock " + std::to_string(c.stock));
    launch();
    startNewGame();
    setStock(c.slot, c.stock);
    setStock(SavNum_Diamond, c.diamonds);
    SaveManager::Instance()->WriteData();
    Rows rows = noGroups();
    rows[9].replace(0, 2, "11");
    setBoard(rows);
    tapCell(0, 9);
    run(std::string("tap-node ") + c.button);
    ASSERT_TRUE(play()->IsBombMode() || play()->IsPaintMode()) << "armed while the pair dies";
    wait(1.0);
    ASSERT_TRUE(rules()->IsFinished());
    EXPECT_FALSE(play()->IsBombMode() || play()->IsPaintMode());
    EXPECT_EQ(stock(c.slot), c.stock);
    EXPECT_EQ(stock(SavNum_Diamond), c.diamonds);
    EXPECT_EQ(save_bytes::slot(saveFile(), c.slot), c.stock);
    EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), c.diamonds);
  }
}

// A use that can still be given back (the colour choice open, a tool armed)
// is not in the file until it is final: a process that dies meanwhile loses
// nothing, and what it bought is written with it.
TEST_F(FairPlay, APaymentThatCanComeBackIsWrittenOnlyWithWhatItBought) {
  startNewGame();
  setBoard(guardedBoard());
  setStock(SavNum_Paint, 0);
  setStock(SavNum_Diamond, 20);
  SaveManager::Instance()->WriteData();
  paintAt(3, 5);
  EXPECT_EQ(stock(SavNum_Diamond), 10);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), 20);
  launch();  // the process dies with the colour choice open
  wait(4.2);
  EXPECT_EQ(state()["diamonds"], 20);

  startNewGame();
  setBoard(guardedBoard());
  paintAt(3, 5);
  chooseColour(1);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), 10) << "written with the recolour";
  wait(0.6);
  setStock(SavNum_Bomb, 0);
  run("tap-node 3/btn_bomb");
  EXPECT_EQ(stock(SavNum_Diamond), 0);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), 10) << "armed, not fired";
  tapCell(4, 4);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), 0) << "written as it fires";
}

TEST_F(FairPlay, TheRetryIsTakenOnceWhenTappedAgainWhileItsScreenCloses) {
  startNewGame();
  failLevel();
  setStock(SavNum_Diamond, 30);
  const eng::Vec2 retry = nodeAt("13/btn_continue");
  const std::string tap = "tap " + std::to_string(retry.x) + " " + std::to_string(retry.y);
  run(tap);  // a quick second tap lands while the screen scales out
  ASSERT_TRUE(shows(state(), kLayerResult)) << "still scaling out";
  run(tap);
  wait(0.5);
  auto s = state();
  EXPECT_EQ(s["diamonds"], 20);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), 20);
  EXPECT_EQ(s["screens"], nlohmann::json::array());
}

// The back key on the result screen is its close, asked first: a phone's
// back key is pressed without thinking, and close ends the saved game.
TEST_F(FairPlay, TheBackKeyOnTheResultScreenAsksBeforeItClosesIt) {
  startNewGame();
  SaveManager::Instance()->SetNumData(SavNum_Level, 3);
  failLevel();
  setStock(SavNum_Diamond, 30);
  run("key back");
  wait(0.6);
  auto s = state();
  ASSERT_EQ(s["screens"], nlohmann::json::array({kLayerResult, kLayerMsg}));
  auto* ask = dynamic_cast<MsgMenu*>(play()->getChildByTag(kLayerMsg));
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(ask->IsQuestion());
  EXPECT_EQ(ask->GetMessage(), "放弃本局？");
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 3) << "nothing is wiped before the answer";
  run("tap-node 17/btn_cancel");
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerResult})) << "cancel keeps the result screen";
  run("key back");
  wait(0.6);
  run("key back");  // the back key cancels the question too
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerResult}));
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 3);

  run("key back");
  wait(0.6);
  run("tap-node 17/btn_ok");
  wait(0.6);
  s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerMainMenu}));
  EXPECT_EQ(s["diamonds"], 30);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 1);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Score), 0);
  // The main menu is on top and answers.
  run("tap-node 10/btn_help");
  wait(0.6);
  EXPECT_TRUE(shows(state(), kLayerHelp));
}

TEST_F(FairPlay, AShuffleThatLeavesNoGroupEndsTheLevel) {
  startNewGame();
  setBoard(bottomRow("12"));
  run("tap-node 3/btn_rand");
  wait(0.6);
  EXPECT_TRUE(rules()->IsFinished());
  wait(4.0);  // two leftovers blink away, then the decision
  EXPECT_TRUE(shows(state(), kLayerResult));
}

TEST_F(FairPlay, ARecolourEndsTheLevelOnlyWhenItLeavesNoGroup) {
  startNewGame();
  setBoard(bottomRow("12"));
  paintAt(0, 9);
  chooseColour(2);  // "22": a group, play goes on
  wait(1.0);
  EXPECT_EQ(now(), bottomRow("22"));
  EXPECT_FALSE(rules()->IsFinished());
  paintAt(0, 9);
  chooseColour(3);  // "32": nothing left to clear
  wait(1.0);
  EXPECT_TRUE(rules()->IsFinished());
}

namespace {

// A copy of the resources whose board is a single cell, so every fill deals
// a board with no group.
struct OneCellBoard : FairPlay {
  OneCellBoard() {
    namespace fs = std::filesystem;
    fs::copy(testing_support::resourceRootDir(), root.path(), fs::copy_options::recursive);
    const std::string map = root.file("res_game/map/map_1001.tmx");
    std::stringstream text;
    text << std::ifstream(map).rdbuf();
    std::string tmx =
        std::regex_replace(text.str(), std::regex(R"re(width="10" height="10")re"), R"(width="1" height="1")");
    tmx = std::regex_replace(tmx, std::regex(R"re(<data encoding="csv">[^<]*</data>)re"),
                             R"(<data encoding="csv">@cell@</data>)");
    // One cell a layer: the background's first tile, the tag layer's marker.
    const size_t first = tmx.find("@cell@"), second = tmx.find("@cell@", first + 1);
    if (second != std::string::npos) {
      tmx.replace(second, 6, "3");
      tmx.replace(first, 6, "1");
    }
    std::ofstream(map, std::ios::trunc) << tmx;
    resourceRoot = root.path();
  }
  testing_support::TempDir root;
};

}  // namespace

TEST_F(OneCellBoard, AFillThatDealsNoGroupEndsTheLevel) {
  startNewGame();
  ASSERT_EQ(rules()->GetCount(NpcManagerTag_Candy), 1);
  frames(1);
  EXPECT_TRUE(rules()->IsFinished()) << "no group: the level ends at once";
  wait(5.0);
  auto s = state();
  EXPECT_TRUE(shows(s, kLayerResult));
  EXPECT_EQ(s["score"], 5) << "the lone candy's end bonus";
}
