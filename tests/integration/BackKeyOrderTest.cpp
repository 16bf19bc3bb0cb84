// Escape and the phone's back key close the innermost thing first: a screen
// on top, then the scripts' dialogue and choice list (the tutorial asks
// before it goes for good), then an armed tool (its use given back), and only
// then does play go back to the main menu. On the main menu a desktop
// player's Escape asks first, where a phone's back key leaves as the
// edition says.
#include <vector>

#include "Game/GameScene/DialogMenu.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/SaveManager.h"
#include "GameLaunch.h"
#include "PlayHelpers.h"
#include "eng/platform/Application.h"

using namespace play_test;

namespace {

GamePlay* play() { return GamePlay::Instance(); }
nlohmann::json screens(std::initializer_list<int> ids) { return nlohmann::json(std::vector<int>(ids)); }

struct BackKey : PlayFixture {
  int stock(SavNumIndex slot) { return SaveManager::Instance()->GetNumData(slot); }
  std::string tip() {
    eng::Node* tips = play()->uiGetChild(kLayerHud, "show_tips");
    return tips && tips->isVisible() ? "shown" : "hidden";
  }
};

// The same on a desktop: its window says it is one.
struct DesktopBackKey : BackKey {
  void SetUp() override {
    BackKey::SetUp();
    eng::Director::instance().getView()->setDesktop(true);
    // After the harness's own, so this one hears the requests.
    ending = host::setExitRequestHandler([this](int status) { ends.push_back(status); });
  }
  std::vector<int> ends;  // the runs the game asked its host to end, by status
  Registration ending;
};

struct NewPlayerBackKey : NewPlayer {
  std::string line() {
    auto* dialog = dynamic_cast<DialogMenu*>(play()->getChildByTag(kLayerDialog));
    return dialog && dialog->isVisible() ? dialog->GetText() : "(none)";
  }
};

}  // namespace

TEST_F(BackKey, AnArmedToolIsGivenBackBeforePlayIsLeft) {
  startNewGame();
  setBoard(guardedBoard());
  run("tap-node 3/btn_bomb");
  run("tap-node 3/btn_paint");  // the brush replaces the bomb
  ASSERT_TRUE(play()->IsPaintMode());
  ASSERT_EQ(stock(SavNum_Paint), 1);
  ASSERT_EQ(tip(), "shown");

  run("key back");
  auto s = state();
  EXPECT_EQ(s["screens"], screens({})) << "still in play";
  EXPECT_EQ(board_model::candies(s["board"].get<board_model::Rows>()), 100);
  EXPECT_FALSE(play()->IsBombMode() || play()->IsPaintMode());
  EXPECT_EQ(stock(SavNum_Bomb), 2);
  EXPECT_EQ(stock(SavNum_Paint), 2);
  EXPECT_EQ(tip(), "hidden");

  run("key back");
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu})) << "nothing armed: back to the main menu";
  EXPECT_EQ(stock(SavNum_Bomb) + stock(SavNum_Paint), 4) << "given back once";
}

TEST_F(BackKey, TheColourChoiceClosesFirstAndGivesItsUseBack) {
  startNewGame();
  setBoard(guardedBoard());
  run("tap-node 3/btn_paint");
  tapCell(3, 5);
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerPaint));
  ASSERT_EQ(stock(SavNum_Paint), 1);
  run("key back");
  wait(0.3);
  EXPECT_EQ(state()["screens"], screens({}));
  EXPECT_EQ(stock(SavNum_Paint), 2) << "no colour was chosen";
  EXPECT_FALSE(play()->IsPaintMode());
  EXPECT_EQ(now(), guardedBoard()) << "the candy stays as it was";
  EXPECT_TRUE(state()["input"].get<bool>());
  run("key back");
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu}));
}

TEST_F(BackKey, AScriptTalkingInPlayEndsBeforePlayIsLeft) {
  startNewGame();
  run("key p");
  wait(0.6);
  run("tap-node 14/btn_tuijian");  // the tips script talks under the pause menu
  wait(0.5);
  ASSERT_EQ(state()["screens"], screens({kLayerDialog, kLayerPause}));
  run("key back");
  wait(0.3);
  EXPECT_EQ(state()["screens"], screens({kLayerDialog})) << "the pause menu first";
  run("key back");
  EXPECT_EQ(state()["screens"], screens({})) << "then the script, at once";
  EXPECT_TRUE(state()["input"].get<bool>());
  run("key back");
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu}));
}

TEST_F(NewPlayerBackKey, TheTutorialAsksBeforeItGoesForGood) {
  toTheTutorial();
  const std::string first = line();
  run("key back");
  wait(0.6);
  EXPECT_EQ(state()["screens"], screens({kLayerDialog, kLayerMsg})) << "a question over the first line";
  run("key back");  // cancelled
  wait(0.6);
  EXPECT_EQ(state()["screens"], screens({kLayerDialog}));
  EXPECT_EQ(line(), first) << "the tutorial goes on where it was";
  run("key enter");
  wait(0.5);
  const std::string second = line();
  EXPECT_NE(second, first) << "and on to the next line";
  run("key back");
  wait(0.6);
  run("key enter");  // the question's keys start on cancel
  wait(0.6);
  EXPECT_EQ(state()["screens"], screens({kLayerDialog}));
  EXPECT_EQ(line(), second) << "Escape and Enter in a row keep the tutorial";

  run("key back");
  wait(0.6);
  run("tap-node 17/btn_ok");  // skipped
  wait(0.6);
  auto s = state();
  EXPECT_EQ(s["screens"], screens({}));
  EXPECT_TRUE(s["input"].get<bool>()) << "the board plays";
  EXPECT_EQ(line(), "(none)");
  run("key enter");
  wait(0.5);
  EXPECT_EQ(line(), "(none)") << "no line of it comes back";

  // For good: the next board of this player starts without it.
  run("key back");
  run("tap-node 10/btn_start");
  ASSERT_GT(framesUntilInput(10), 0);
  frames(2);
  EXPECT_EQ(state()["screens"], screens({}));
}

TEST_F(DesktopBackKey, EscapeOnTheMainMenuAsksAndOkLeavesAsTheEditionSays) {
  wait(1.0);
  run("key back");
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu, kLayerLoadRes})) << "nothing under the loading screen";
  wait(3.2);
  run("key back");
  wait(0.6);
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu, kLayerExit}));
  EXPECT_EQ(state()["focus"], "btn_back") << "cancel has the focus first";
  run("key back");
  wait(0.3);
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu})) << "Escape again: cancelled";
  run("key back");
  wait(0.6);
  run("key enter");  // cancel
  wait(0.3);
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu}));
  EXPECT_EQ(ends, std::vector<int>{});

  run("key back");
  wait(0.6);
  run("key tab");
  EXPECT_EQ(state()["focus"], "btn_ok");
  run("key enter");
  EXPECT_EQ(ends, std::vector<int>{0}) << "OK: the run ends as the window's close ends it";
}

TEST_F(DesktopBackKey, InPlayEscapeGoesBackToTheMainMenuWithoutAsking) {
  startNewGame();
  run("key back");
  EXPECT_EQ(state()["screens"], screens({kLayerMainMenu}));
  EXPECT_EQ(ends, std::vector<int>{});
}
