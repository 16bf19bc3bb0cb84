// What the player is told before and after paying: an empty tool's price on
// its button, the failed level's score, target and retry price, the message
// for what cannot be paid, and the message after the last level.
#include "Base/CSVFileReader.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"

using namespace play_test;
using board_model::Rows;

namespace {

GamePlay* play() { return GamePlay::Instance(); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct ClearSpending : PlayFixture {
  // Writes the stock straight into the save and then asks for a UI update, so a test reaches an
  // empty tool without spending anything first.
  void setStock(SavNumIndex slot, int n) {
    SaveManager::Instance()->SetNumData(slot, n);
    SaveManager::Instance()->UpdateUI();
  }
  // The cast gives null both when no message is open and when the child is of another type. The
  // placeholder holds no digits, so a failed text check prints it instead of crashing.
  std::string message() {
    auto* box = dynamic_cast<MsgMenu*>(play()->getChildByTag(kLayerMsg));
    return box ? box->GetMessage() : "<no message>";
  }
};

}  // namespace

TEST_F(ClearSpending, AnEmptyToolShowsItsPriceWhereItsCountWas) {
  startNewGame();
  for (const char* tool : {"btn_bomb", "btn_paint", "btn_rand"}) {
    SCOPED_TRACE(tool);
    eng::Node* button = play()->uiGetChild(kLayerHud, tool);
    ASSERT_NE(button, nullptr);
    eng::Node* count = button->getChildByName("txt_num");
    eng::Node* price = button->getChildByName("price_tag");
    ASSERT_NE(price, nullptr);
    // The name is wrapped in std::string because comparing two char pointers with == would compare
    // addresses, not letters.
    const SavNumIndex slot = std::string(tool) == "btn_bomb"    ? SavNum_Bomb
                             : std::string(tool) == "btn_paint" ? SavNum_Paint
                                                                : SavNum_Shuffle;
    setStock(slot, 1);
    frames(1);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(textOf(count), "x1");
    EXPECT_FALSE(price->isVisible());
    // Going from 1 to 0 on the same button checks that count and price swap places, not just that
    // one of them starts hidden.
    setStock(slot, 0);
    frames(1);
    EXPECT_FALSE(count->isVisible());
    EXPECT_TRUE(price->isVisible());
    EXPECT_EQ(textOf(price->getChildByName("txt_price")), std::to_string(SaveManager::kSkillDiamondCost));
  }
}

TEST_F(ClearSpending, AToolThatCannotBePaidSaysWhy) {
  startNewGame();
  setStock(SavNum_Bomb, 0);
  // Nine has to stay below kSkillDiamondCost, or the bomb could be paid for and no message would
  // be due.
  setStock(SavNum_Diamond, 9);
  run("tap-node 3/btn_bomb");
  wait(0.6);
  EXPECT_TRUE(shows(state(), kLayerMsg));
  EXPECT_TRUE(has(message(), std::to_string(SaveManager::kSkillDiamondCost) + "颗钻石")) << message();
  EXPECT_FALSE(play()->IsBombMode());
  run("tap 360 100");  // a touch anywhere closes it
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array());
  EXPECT_TRUE(state()["input"].get<bool>());
}

TEST_F(ClearSpending, TheResultScreenShowsTheScoreTheTargetAndTheRetrysPrice) {
  startNewGame();
  SaveManager::Instance()->SetNumData(SavNum_Diamond, 3);
  failLevel();
  const auto s = state();
  const int score = s["score"], target = s["target"];
  // Also keeps target - score positive for the shortfall looked up in txt_msg below.
  ASSERT_LT(score, target);
  eng::Node* result = play()->getChildByTag(kLayerResult);
  ASSERT_NE(result, nullptr);
  const std::string shown = textOf(result->findDescendantByName("txt_score"));
  EXPECT_TRUE(has(shown, std::to_string(score)) && has(shown, std::to_string(target))) << shown;
  EXPECT_TRUE(has(textOf(result->findDescendantByName("txt_msg")), std::to_string(target - score)));
  EXPECT_EQ(textOf(result->findDescendantByName("txt_cost")), "10");
  const std::string hint = textOf(result->findDescendantByName("txt_hint"));
  // The counter character after the number ties the match to an amount of diamonds; a bare 3 could
  // be found inside some other figure.
  EXPECT_TRUE(has(hint, "10颗") && has(hint, "3颗")) << "the price and what the player has: " << hint;

  // Three diamonds do not pay the retry: a message says so and the screen stays.
  run("tap-node 13/btn_continue");
  wait(0.6);
  // Comparing the whole array checks the order too: the message lies over the result screen, and
  // nothing else is open.
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerResult, kLayerMsg}));
  EXPECT_TRUE(has(message(), "10颗钻石")) << message();
  EXPECT_EQ(state()["diamonds"], 3);
}

TEST_F(ClearSpending, PassingTheLastLevelSaysAllAreDoneThenLevelOneFollows) {
  const int levels = CSVFileReader::Instance()->GetTableRowCount(CSVTable_MapLevel);
  // With a single level, going back to level 1 would look the same as staying put.
  ASSERT_GT(levels, 1);
  startNewGame();
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Level, levels);
  play()->Map_Restart();
  ASSERT_GT(framesUntilInput(8), 0);
  const int target = save->GetLevelTarget();
  // A pair pays 5 * 2 * (2 + 3) / 2 = 25, so this one tap lands exactly on the target. It also
  // empties the board, leaving no candy to pay an end bonus, which is why the final score can be
  // compared with the target itself.
  save->SetNumData(SavNum_Score, target - 25);
  Rows rows = emptyBoard();
  rows[9].replace(0, 2, "11");
  setBoard(rows);
  tapCell(0, 9);
  wait(3.9);
  auto s = state();
  ASSERT_EQ(s["screens"], nlohmann::json::array({kLayerMsg}));
  EXPECT_TRUE(has(message(), std::to_string(levels))) << message();
  // The save already says level 1 while the message is still up, although the target below stays
  // the old one until the touch.
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 1);
  wait(3.0);
  EXPECT_EQ(state()["target"], target) << "the next level waits for the message";
  run("tap 360 640");
  ASSERT_GT(framesUntilInput(8), 0);
  s = state();
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["score"], target) << "the score is kept";
  // Level 1's points are added to the target just reached, in step with the score that was kept.
  EXPECT_EQ(s["target"], target + levelPoints(1));
}
