// What the player was shown as theirs stays theirs: a sign-in claim is in
// the save whole when its reward shows, a result under the pause menu is
// never sent under the main menu, a best score shown is in the save, a game
// carried past the last level can be continued, and a level that ended below
// its target is answered after a restart.
#include <cstdio>

#include "Base/CSVFileReader.h"
#include "Game/GameScene/DropMenu.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"
#include "SaveFileWatch.h"
#include "SaveToolRun.h"

using namespace play_test;
using board_model::Rows;

namespace {

GamePlay* play() { return GamePlay::Instance(); }

struct Kept : PlayFixture {
  void prepareSave(const std::string& assignments) { save_tool::set(saveFile(), assignments); }
  nlohmann::json dumpSave() { return save_tool::dump(saveFile()); }
  // The main menu is on top, the loading screen gone.
  void atMainMenu() {
    wait(4.2);
    ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
  }
  // From the main menu, the continue button, until the board takes input.
  void continueGame() {
    run("tap-node 10/btn_continue");
    ASSERT_GT(framesUntilInput(8), 0) << "the game did not continue";
  }
};

// What a drop list grants, counted by kind.
struct Granted {
  int diamonds = 0;
  std::vector<int> skins, boxes;
};
Granted grantOf(const std::string& dropList) {
  Granted g;
  for (const DropMenu::Drop& d : DropMenu::ParseDropList(dropList)) {
    if (d.type == DropMenu::DropType_Diamond) g.diamonds += d.value;
    if (d.type == DropMenu::DropType_Skin) g.skins.push_back(d.value);
    if (d.type == DropMenu::DropType_Box) g.boxes.push_back(d.value);
  }
  return g;
}
std::vector<int> boxIds(const nlohmann::json& dump) {
  std::vector<int> ids;
  for (const auto& box : dump["boxes"]) ids.push_back(box["id"].get<int>());
  return ids;
}

}  // namespace

// Days 3, 5 and 7 give a box, a skin, and diamonds with a box: each claim
// reaches the file in one replacement, whole, before its reward screen is
// seen, and stays through play, home, the back key and a new start.
TEST_F(Kept, ASignInClaimIsInTheSaveWholeWhenItsRewardShows) {
  const long day = 20000;
  clockNow = day * 86400 + 3600;
  for (int cycleDay : {3, 5, 7}) {
    SCOPED_TRACE("day " + std::to_string(cycleDay));
    const Granted granted = grantOf(CSVFileReader::Instance()->GetTableData(CSVTable_QianDao, cycleDay, 2));
    ASSERT_FALSE(granted.skins.empty() && granted.boxes.empty()) << "the day gives a skin or a box";
    std::remove(saveFile().c_str());  // a new player, signed in yesterday
    prepareSave("16=1 4=0 11=" + std::to_string(cycleDay) + " 12=" + std::to_string(day - 1) +
                " 17=" + std::to_string(day));
    launch();
    atMainMenu();
    run("tap-node 10/btn_qiandao");
    wait(0.6);
    ASSERT_TRUE(shows(state(), kLayerSignIn));

    SaveFileWatch watch(data.path(), "Plindor.sav");
    ASSERT_TRUE(watch.watching());
    run("tap-node 15/btn_qiandao");
    ASSERT_TRUE(shows(state(), kLayerReward));
    EXPECT_EQ(watch.replacements(), 1) << "a kill between two writes would leave half a claim";
    nlohmann::json file = dumpSave();
    EXPECT_EQ(file["numbers"][SavNum_SignInRow], cycleDay + 1);
    EXPECT_EQ(file["numbers"][SavNum_SignInDay], day);
    EXPECT_EQ(file["numbers"][SavNum_Diamond], granted.diamonds);
    EXPECT_EQ(file["unlocked"].get<std::vector<int>>(), granted.skins);
    EXPECT_EQ(boxIds(file), granted.boxes);

    // Play, home; then the back key ends the game.
    wait(0.6);
    run("tap-node 16/btn_close");
    wait(0.3);
    run("tap-node 15/btn_close");
    wait(0.3);
    startNewGame();
    run("tap-node 3/btn_back");
    wait(0.3);
    ASSERT_TRUE(shows(state(), kLayerMainMenu));
    run("key back");
    file = dumpSave();
    EXPECT_EQ(file["unlocked"].get<std::vector<int>>(), granted.skins);
    EXPECT_EQ(boxIds(file), granted.boxes);
    launch();
    atMainMenu();
    EXPECT_EQ(SaveManager::Instance()->BoxGetCount(), static_cast<int>(granted.boxes.size()));
    EXPECT_EQ(SaveManager::Instance()->SnakeIdGetCount(), static_cast<int>(granted.skins.size()));
    EXPECT_EQ(state()["diamonds"], granted.diamonds);
  }
}

// The level fails while the pause menu is up (opened by the pause key, or
// by coming back from the background): the result opens beneath it. The
// pause's quit then leaves the result on top of play, never under the main
// menu, so its retry restarts a level the player can see.
TEST_F(Kept, QuittingFromPauseWithAResultDueLeavesTheResultOverPlay) {
  for (bool byBackground : {false, true}) {
    SCOPED_TRACE(byBackground ? "background and back" : "pause key");
    prepareSave("8=3 10=200 4=30");
    launch();
    atMainMenu();
    continueGame();
    Rows rows = emptyBoard();
    rows[9] = "1123452345";
    setBoard(rows);
    tapCell(0, 9);
    wait(1.0);  // the level's end has begun
    if (byBackground) {
      run("background");
      run("foreground");
    } else {
      run("key p");
    }
    wait(6.0);
    ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerResult, kLayerPause}));
    run("tap-node 14/btn_quit");
    wait(0.5);
    auto s = state();
    EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerResult})) << "the result stays, over play";
    EXPECT_EQ(s["level"], 3);
    run("tap-node 13/btn_continue");
    EXPECT_GT(framesUntilInput(8), 0) << "the retry restarts the level in sight";
    s = state();
    EXPECT_EQ(s["screens"], nlohmann::json::array());
    EXPECT_EQ(s["diamonds"], 20);
    EXPECT_EQ(s["level"], 3);
  }
}

// Frame by frame, the best the HUD shows is the one in the save file; and a
// level left unfinished keeps none of its points: the best stays, the score
// goes back.
TEST_F(Kept, ABestScoreShownIsInTheSave) {
  prepareSave("9=100");
  launch();
  startNewGame();
  Rows rows = guardedBoard();
  rows[9] = "1111111111";  // 10 + 15 + ... + 55 = 325
  setBoard(rows);
  tapCell(0, 9);
  for (long frame = 0; frame < sim::framesForSeconds(3.0); ++frame) {
    frames(1);
    ASSERT_EQ(textOf(play()->uiGetChild(kLayerHud, "txt_score_max")),
              std::to_string(save_bytes::slot(saveFile(), SavNum_BestScore)))
        << "frame " << frame;
  }
  EXPECT_EQ(state()["best"], 325);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_BestScore), 325);
  run("tap-node 3/btn_back");
  wait(0.3);
  auto s = state();
  ASSERT_TRUE(shows(s, kLayerMainMenu));
  EXPECT_EQ(s["best"], 325);
  EXPECT_EQ(s["score"], 0) << "the level left unfinished";
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Score), 0);
}

// After the last level the game goes on at level 1 with its score: it can
// be continued, and start asks before it wipes it.
TEST_F(Kept, AGameCarriedPastTheLastLevelCanBeContinuedAndStartAsksFirst) {
  prepareSave("8=1 10=1234");
  launch();
  atMainMenu();
  EXPECT_FALSE(play()->getChildByTag(kLayerMainMenu)->findDescendantByName("btn_continue_lock")->isVisible());
  continueGame();
  auto s = state();
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["score"], 1234);
  run("tap-node 3/btn_back");
  wait(0.3);
  run("tap-node 10/btn_start");
  wait(0.6);
  ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu, kLayerMsg})) << "start asks first";
  run("tap-node 17/btn_cancel");
  wait(0.3);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Score), 1234);
  run("tap-node 10/btn_start");
  wait(0.6);
  run("tap-node 17/btn_ok");
  ASSERT_GT(framesUntilInput(8), 0);
  EXPECT_EQ(state()["score"], 0);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Score), 0);
}

// The game closed (or ended by the phone) on the result screen: the next
// start shows the result again over the level, with its two choices, and
// continue is no free retry.
TEST_F(Kept, ALevelEndedBelowItsTargetIsAnsweredAfterARestart) {
  prepareSave("8=3 10=200 4=30");
  launch();
  atMainMenu();
  continueGame();
  failLevel();
  const auto ended = state();
  EXPECT_EQ(dumpSave()["numbers"][SavNum_EndedBelowTarget], ended["target"]) << "the save tool shows it";

  launch();  // nothing is written when the window closes
  wait(4.2);
  auto s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerResult})) << "the result again, not the main menu";
  for (const char* field : {"level", "score", "target", "diamonds"}) EXPECT_EQ(s[field], ended[field]) << field;
  EXPECT_EQ(textOf(play()->uiGetChild(kLayerHud, "txt_level")), "3");
  run("tap-node 13/btn_continue");
  ASSERT_GT(framesUntilInput(8), 0);
  s = state();
  EXPECT_EQ(s["diamonds"], 20);
  EXPECT_EQ(s["level"], 3);
  EXPECT_EQ(dumpSave()["numbers"][SavNum_EndedBelowTarget], 0);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), 20);

  // Failed again and closed on the result: its close ends the game.
  failLevel();
  launch();
  wait(4.2);
  ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerResult}));
  run("tap-node 13/btn_close");
  wait(0.5);
  s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerMainMenu}));
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(dumpSave()["numbers"][SavNum_EndedBelowTarget], 0);
}
