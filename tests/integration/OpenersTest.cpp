// What opens by itself or from a button: the sign-in calendar with its
// reward screen, the tutorial on a new player's first board, the pause menu
// on coming back from the background and on the pause key, and the question
// before a new game replaces a saved one.
#include <filesystem>

#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/DialogMenu.h"
#include "Game/GameScene/DropMenu.h"
#include "Game/GameScene/DropPreview.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/QianDaoMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScene/SelectMenu.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"
#include "eng/platform/Application.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/ScrollView.h"

using namespace play_test;
using board_model::Rows;

namespace {

GamePlay* play() { return GamePlay::Instance(); }
int today() { return static_cast<int>(BaseUtil::TimeToDay(BaseUtil::Time())); }
std::string signInCell(int row, int column) {
  const char* s = CSVFileReader::Instance()->GetTableData(CSVTable_QianDao, row, column);
  return s ? s : "";
}
void pressKey(eng::KeyCode key) {
  eng::Director::instance().getEventDispatcher().dispatchKey(key, true);
  eng::Director::instance().getEventDispatcher().dispatchKey(key, false);
}
// A pair at the bottom left and a group far off that keeps the level going.
Rows pairAndGuard() {
  Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  rows[0].replace(8, 2, "11");
  return rows;
}

// Unlike NewPlayer, this leaves seenOpeners as the harness has it, so neither the calendar nor the
// tutorial gets in the way of these tests.
struct Openers : PlayFixture {};

}  // namespace

TEST_F(NewPlayer, TheCalendarOpensByItselfOnceADayWhenAClaimIsDue) {
  wait(3.9);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu, kLayerLoadRes}))
      << "not under the loading screen";
  wait(0.2);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu, kLayerSignIn}));
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_SignInShownDay), today());
  run("tap-node 15/btn_close");
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));

  // Started again the same day, the claim is still due but waits for the button.
  launch();
  wait(4.5);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
  run("tap-node 10/btn_qiandao");
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerSignIn));
  EXPECT_TRUE(play()->getChildByTag(kLayerSignIn)->findDescendantByName("btn_qiandao")->isVisible());
  EXPECT_FALSE(play()->getChildByTag(kLayerSignIn)->findDescendantByName("txt_come_back")->isVisible())
      << "no 'come back tomorrow' while today's claim is due";
  // Each day shows what it gives.
  auto* calendar = dynamic_cast<QianDaoMenu*>(play()->getChildByTag(kLayerSignIn));
  ASSERT_NE(calendar, nullptr);
  for (int day = 1; day <= 7; ++day) {
    const DropPreview look = PreviewDropList(signInCell(day, 2));
    eng::Node* cell = calendar->GetDayCell(day);
    ASSERT_NE(cell, nullptr) << day;
    auto* picture = dynamic_cast<eng::ImageView*>(cell->getChildByName("img_reward"));
    ASSERT_NE(picture, nullptr) << day;
    EXPECT_EQ(picture->getFileName(), look.picture) << day;
    EXPECT_EQ(textOf(cell->getChildByName("txt_reward")), look.caption) << day;
  }
}

TEST_F(NewPlayer, AClaimGrantsTheDayThenTheRewardScreenShowsItsDropList) {
  wait(4.2);
  ASSERT_TRUE(shows(state(), kLayerSignIn));
  const std::string drop = signInCell(1, 2);
  int diamonds = 0;
  // A drop list can hold several entries, so every diamond entry is added up and other types are
  // passed over.
  for (const DropMenu::Drop& d : DropMenu::ParseDropList(drop))
    if (d.type == DropMenu::DropType_Diamond) diamonds += d.value;
  // With a sum of 0 the diamond checks below would hold even if the claim granted nothing.
  ASSERT_GT(diamonds, 0) << "day 1 gives diamonds: " << drop;

  run("tap-node 15/btn_qiandao");
  wait(0.6);
  auto s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerMainMenu, kLayerSignIn, kLayerReward}));
  // The grant is checked while the reward screen is still open, in the running game and in the
  // save file: it does not wait for that screen to be closed.
  EXPECT_EQ(s["diamonds"], diamonds);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Diamond), diamonds);
  auto* reward = dynamic_cast<DropMenu*>(play()->getChildByTag(kLayerReward));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->GetDropList(), drop);
  EXPECT_NE(reward->GetTitle().find(signInCell(1, 1)), std::string::npos) << reward->GetTitle();
  EXPECT_EQ(textOf(reward->uiGetChild(1, "txt_title")), reward->GetTitle());
  EXPECT_NE(reward->getChildByName(DropMenu::kIconName), nullptr) << "the day's icons are drawn";

  // Each screen's close button closes it; the calendar shows the day taken.
  run("tap-node 16/btn_close");
  wait(0.3);
  ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu, kLayerSignIn}));
  EXPECT_FALSE(play()->getChildByTag(kLayerSignIn)->findDescendantByName("btn_qiandao")->isVisible());
  EXPECT_TRUE(play()->getChildByTag(kLayerSignIn)->findDescendantByName("txt_come_back")->isVisible());
  run("tap-node 15/btn_close");
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));

  // The HUD shows the new total when play starts.
  run("tap-node 10/btn_start");
  wait(1.0);
  EXPECT_EQ(textOf(play()->uiGetChild(kLayerHud, "txt_diamond")), std::to_string(diamonds));
}

TEST_F(Openers, EveryEditionsMainMenuOpensTheCalendarAndTheBackKeyClosesIt) {
  for (const char* edition : {"pelby", "kulmet", "sorvane2", "vomarek1", "miltrop55", "rendaq", "other"}) {
    SCOPED_TRACE(edition);
    // Each pass starts the game afresh under another edition, so nothing left open by the one
    // before carries over.
    launch(edition);
    wait(4.5);
    ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu})) << "signed in today already";
    run("tap-node 10/btn_qiandao");
    wait(0.6);
    ASSERT_TRUE(shows(state(), kLayerSignIn));
    run("key back");  // closes the calendar; the game goes on
    wait(0.3);
    EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
  }
}

TEST_F(NewPlayer, TheTutorialRunsOnTheFirstBoardReadsWellAndLeavesTheBoardUsable) {
  toTheTutorial();
  EXPECT_FALSE(state()["input"].get<bool>()) << "the dialogue takes the touches";
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_TeachStarted), 1);
  const Rows rows = pairAndGuard();
  setBoard(rows);

  auto* dialog = dynamic_cast<DialogMenu*>(play()->getChildByTag(kLayerDialog));
  ASSERT_NE(dialog, nullptr);
  eng::Node* box = dialog->uiGetChild(1, "img_box");
  int lines = 0;
  while (!shows(state(), kLayerSelect) && lines < 40) {
    wait(0.5);  // the box's pop has settled
    SCOPED_TRACE(dialog->GetText());
    eng::Node* desc = dialog->uiGetChild(1, "txt_desc");
    const eng::Rect inner = box->getBoundingBox(), text = desc->getBoundingBox();
    EXPECT_GE(text.minX(), inner.minX() + 20) << "the line runs out of its box";
    EXPECT_LE(text.maxX(), inner.maxX() - 20) << "the line runs out of its box";
    EXPECT_EQ(textOf(desc), dialog->GetText());
    ++lines;
    const eng::Vec2 at = box->convertToWorldSpace(box->getAnchorPointInPoints());
    run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    frames(2);
  }
  EXPECT_GE(lines, 10);
  EXPECT_EQ(now(), rows) << "no touch reached the board";

  // The choice list: each item is drawn in its slot, and a tap where it is
  // drawn picks it.
  wait(0.5);
  auto* list = dynamic_cast<SelectMenu*>(play()->getChildByTag(kLayerSelect));
  ASSERT_NE(list, nullptr);
  eng::Node* understood = nullptr;
  for (eng::Node* item : list->GetScrollView()->getInnerContainer()->getChildren()) {
    eng::Node* background = item->getChildByName("img_item_bg");
    ASSERT_NE(background, nullptr);
    const eng::Vec2 drawn = background->convertToWorldSpace(background->getAnchorPointInPoints());
    const eng::Vec2 slot = item->convertToWorldSpace(item->getAnchorPointInPoints());
    EXPECT_NEAR(drawn.x, slot.x, 1);
    EXPECT_NEAR(drawn.y, slot.y, 1);
    if (textOf(item->getChildByName("txt_desc")) == "明白了") understood = background;
  }
  ASSERT_NE(understood, nullptr);
  const eng::Vec2 at = understood->convertToWorldSpace(understood->getAnchorPointInPoints());
  run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
  wait(0.6);
  EXPECT_FALSE(shows(state(), kLayerSelect)) << "the choice was taken";
  ASSERT_TRUE(shows(state(), kLayerDialog)) << "the last line";
  run("tap 360 300");
  wait(0.2);
  auto s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array());
  EXPECT_TRUE(s["input"].get<bool>());
  tapCell(0, 9);
  wait(2.0);
  EXPECT_EQ(state()["score"], 25) << "the board plays after the tutorial";

  // Once per save: the next board starts without it.
  launch();
  startNewGame();
  frames(2);
  EXPECT_EQ(state()["screens"], nlohmann::json::array());
}

// The dialogue box's corner says how the tutorial goes on: a tap (or, with
// a keyboard, Enter) on a line, a choice from the list above it when one is up.
TEST_F(NewPlayer, TheTutorialsCornerSaysHowItGoesOn) {
  struct Case {
    bool keyboard;
    const char* line;
    const char* choice;
  };
  for (const Case& c :
       {Case{true, "点击或按回车继续 ▶", "↑↓ 选择，回车确定 ▲"}, Case{false, "点击继续 ▶", "在上面选一项 ▲"}}) {
    SCOPED_TRACE(c.keyboard ? "with a keyboard" : "a phone");
    std::filesystem::remove(saveFile());
    launch();
    eng::Director::instance().getView()->setHasKeyboard(c.keyboard);
    wait(4.2);
    run("tap-node 15/btn_close");
    wait(0.3);
    run("tap-node 10/btn_start");
    ASSERT_GT(framesUntilInput(10), 0);
    frames(2);
    auto* dialog = dynamic_cast<DialogMenu*>(play()->getChildByTag(kLayerDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog->uiGetChild(1, "txt_tap")), c.line);
    for (int i = 0; i < 30 && !shows(state(), kLayerSelect); ++i) {
      run("tap 360 300");
      wait(0.4);
    }
    ASSERT_TRUE(shows(state(), kLayerSelect));
    frames(1);
    EXPECT_EQ(textOf(dialog->uiGetChild(1, "txt_tap")), c.choice);
    run("tap-node 7/item_1");  // understood: the last line
    wait(0.6);
    EXPECT_EQ(textOf(dialog->uiGetChild(1, "txt_tap")), c.line);
  }
}

TEST_F(Openers, ComingBackFromTheBackgroundDuringPlayPausesTheGame) {
  startNewGame();
  const Rows rows = pairAndGuard();
  setBoard(rows);
  run("background");
  run("foreground");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerPause}));
  EXPECT_FALSE(state()["input"].get<bool>());
  // This is the same tap that clears the pair once the game goes on, so an unchanged board can
  // only come from the pause.
  tapCell(0, 9);
  wait(1.0);
  EXPECT_EQ(now(), rows) << "the board waits under the pause menu";
  run("tap-node 14/btn_continue");
  wait(0.3);
  EXPECT_TRUE(state()["input"].get<bool>());
  tapCell(0, 9);
  wait(2.0);
  EXPECT_EQ(state()["score"], 25);

  // Not over a screen that is up (the result), nor on the main menu.
  failLevel();
  run("background");
  run("foreground");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerResult}));
  // Closing the result leads to the main menu, the second place where no pause may open.
  run("tap-node 13/btn_close");
  wait(0.3);
  run("background");
  run("foreground");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
}

TEST_F(Openers, ThePauseKeyOpensAndClosesThePauseAndItsButtonsWork) {
  // Nothing is checked here; a pause opened by this press would turn up in the empty screen list
  // expected after startNewGame().
  pressKey(eng::KeyCode::P);  // on the loading screen: nothing
  startNewGame();
  EXPECT_EQ(state()["screens"], nlohmann::json::array());
  pressKey(eng::KeyCode::P);
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerPause}));
  pressKey(eng::KeyCode::P);
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array());

  pressKey(eng::KeyCode::P);
  wait(0.6);
  run("tap-node 14/btn_tuijian");  // the tips script talks under the open pause menu
  wait(0.5);
  // The dialogue comes first although it opened second, so the list does not follow the order of
  // opening.
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerDialog, kLayerPause}));
  run("tap-node 14/btn_quit");  // as the back key in play
  wait(0.3);
  auto s = state();
  // Quitting must take the dialogue away along with the pause menu, and the board is emptied as
  // well.
  EXPECT_EQ(s["screens"], nlohmann::json::array({kLayerMainMenu}));
  EXPECT_EQ(board_model::candies(s["board"].get<Rows>()), 0);
}

// A phone has no pause key: the HUD's pause button opens the pause menu in
// play, and its tips talk in the dialogue box with the script's own lines.
TEST_F(Openers, TheHudsPauseButtonOpensThePauseWhoseTipsShowTheScriptsLines) {
  startNewGame();
  setBoard(pairAndGuard());
  run("tap-node 3/btn_pause");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerPause}));
  run("tap-node 14/btn_tuijian");
  wait(0.5);
  ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerDialog, kLayerPause}));
  auto* dialog = dynamic_cast<DialogMenu*>(play()->getChildByTag(kLayerDialog));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog->uiGetChild(1, "txt_desc")), dialog->GetText()) << "the script's line, not the layout's";
  EXPECT_NE(dialog->GetText().find("小窍门"), std::string::npos) << dialog->GetText();
  run("tap-node 14/btn_continue");
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerDialog}));
}

TEST_F(Openers, ANewGameOverASavedOneAsksFirst) {
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Level, 4);
  save->SetNumData(SavNum_Score, 300);
  // launch() starts the game again, so the level and score have to be in the file to be found as a
  // saved game.
  save->WriteData();
  launch();
  wait(4.2);
  run("tap-node 10/btn_start");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu, kLayerMsg}));
  run("tap-node 17/btn_cancel");
  wait(0.3);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
  // Read from the file, since the question must not touch the save before it is answered.
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 4) << "cancel keeps the save";
  run("tap-node 10/btn_start");
  wait(0.6);
  run("tap-node 17/btn_ok");
  ASSERT_GT(framesUntilInput(8), 0);
  auto s = state();
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["score"], 0);
  // Confirming overwrites the saved level 4 in the file by the time the new board takes input, not
  // only in the running game.
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 1);
}
