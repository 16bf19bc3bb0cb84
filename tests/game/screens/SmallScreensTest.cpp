// Result, pause, help, exit and message screens, opened through the play
// layer's registry over the main menu.
#include "Base/BasePlatform.h"
#include "Game/GameScene/ExitMenu.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/PauseMenu.h"
#include "Game/GameScene/ResultMenu.h"
#include "ScreenFixture.h"
#include "eng/ui/Text.h"

namespace screen_test {
namespace {

// Drives the play layer's small screens with simulated taps and drags, then checks what a player
// would notice: which screens are registered, which sounds played and what was saved. Each test
// starts at the main menu, opens one screen through Open and aims its touches with At. Closing
// takes time, so a test calls FinishPop before it expects a screen to be gone. The play layer,
// save and music are shared objects, which the tests set and read directly.
class SmallScreensTest : public ScreenFixture {
 protected:
  // Clears the audio last, so the counts a test takes afterwards start from zero and leave out the
  // sounds of opening.
  MenuLayer* Open(int id) {
    auto* screen = dynamic_cast<MenuLayer*>(play->MenuShow(id));
    FinishPop();
    ClearAudio();
    return screen;
  }
  eng::Vec2 At(MenuLayer* screen, const char* name) { return CentreOf(screen->uiGetChild(1, name)); }
};

TEST_F(SmallScreensTest, ResultContinueCostsTenDiamondsAndNeedsThem) {
  StartAtMainMenu();
  SaveManager* save = SaveManager::Instance();
  // One below the price of 10, the largest stock that must still be refused.
  save->SetNumData(SavNum_Diamond, 9);
  MenuLayer* result = Open(kLayerResult);
  Tap(At(result, "btn_continue"));
  FinishPop();
  EXPECT_EQ(save->GetNumData(SavNum_Diamond), 9);
  EXPECT_EQ(play->MenuIsShow(kLayerResult), 1) << "too few diamonds: the screen stays";
  auto* msg = ScreenAt<MsgMenu>(kLayerMsg);
  ASSERT_NE(msg, nullptr) << "and a message says why";
  EXPECT_NE(msg->GetMessage().find("10颗钻石"), std::string::npos) << msg->GetMessage();
  // The message lies over the result screen and has to go before the button below is tapped again.
  Tap({360, 640});
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerMsg), 0);

  ClearAudio();
  // Exactly the price is enough: 10 - 10 leaves the 0 expected below.
  save->SetNumData(SavNum_Diamond, 10);
  Tap(At(result, "btn_continue"));
  EXPECT_EQ(TouchSounds(), 1);
  // Read before FinishPop, so the payment must be stored at the tap and not when the screen has
  // gone.
  EXPECT_EQ(Saved(SavNum_Diamond), 0);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerResult), 0);
}

TEST_F(SmallScreensTest, ResultCloseResetsTheSaveAndReturnsToTheMainMenu) {
  StartAtMainMenu();
  // With the main menu gone, finding it shown later proves that closing the result brought it
  // back.
  play->MenuRemove(kLayerMainMenu);  // playing
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Level, 4);
  save->SetNumData(SavNum_Score, 250);
  save->SetNumData(SavNum_Diamond, 30);
  MenuLayer* result = Open(kLayerResult);

  // Begun on close, released on continue: nothing.
  Drag(At(result, "btn_close"), At(result, "btn_continue"));
  // A continue would have left 20 diamonds, and a close would have put the level back to 1.
  EXPECT_EQ(save->GetNumData(SavNum_Diamond), 30);
  EXPECT_EQ(save->GetNumData(SavNum_Level), 4);

  Tap(At(result, "btn_close"));
  // The drag above falls into this count too, so it must have been silent.
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 1);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerResult), 0);
  EXPECT_EQ(Saved(SavNum_Level), 1);
  EXPECT_EQ(Saved(SavNum_Score), 0);
  EXPECT_TRUE(ScreenAt<MenuLayer>(kLayerMainMenu)->uiGetChild(2, "btn_continue_lock")->isVisible());
}

TEST_F(SmallScreensTest, PauseMusicSwitchIsHeardOnlyWhenTurnedOnAndIsNotSaved) {
  StartAtMainMenu();
  MenuLayer* pause = Open(kLayerPause);
  BaseMusic* music = BaseMusic::Instance();
  Tap(At(pause, "btn_music"));
  EXPECT_FALSE(music->m_MusicOn || music->m_SoundOn);
  // The switch acts before the touch sound would play, so turning off is silent and turning on is
  // heard.
  EXPECT_EQ(TouchSounds(), 0);
  EXPECT_EQ(LookOf(pause->uiGetChild(1, "btn_music")), 1);
  EXPECT_EQ(CountAudio(eng::AudioOp::StopMusic), 1);

  Tap(At(pause, "btn_music"));
  EXPECT_TRUE(music->m_MusicOn && music->m_SoundOn);
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(CountAudio(eng::AudioOp::PlayMusic, "music_play_1.mp3"), 1);

  Tap(At(pause, "btn_music"));  // off again, in memory only
  // The third tap matters: memory now says off while the save still holds 1. After two taps both
  // would say on, and the check would prove nothing.
  EXPECT_EQ(Saved(SavNum_Music), 1);
  EXPECT_EQ(Saved(SavNum_Sound), 1);
}

TEST_F(SmallScreensTest, PauseRecommendationStartsItsScriptAndStays) {
  StartAtMainMenu();
  play->MenuRemove(kLayerMainMenu);
  FinishPop();
  MenuLayer* pause = Open(kLayerPause);
  Tap(At(pause, "btn_tuijian"));
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(ScriptManager::Instance()->GetScriptName(), "recommend_001.s");
  EXPECT_EQ(play->MenuIsShow(kLayerDialog), 1) << "the script speaks";
  FinishPop();
  // The dialogue opened later but lies under the pause menu, so the next tap still reaches the
  // pause menu's button.
  EXPECT_EQ(play->TopScreen(), pause);

  Tap(At(pause, "btn_continue"));
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerPause), 0);
}

TEST_F(SmallScreensTest, PauseQuitLeavesTheLevelForTheMainMenu) {
  StartAtMainMenu();
  play->MenuRemove(kLayerMainMenu);
  FinishPop();
  MenuLayer* pause = Open(kLayerPause);
  Tap(At(pause, "btn_quit"));
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerPause), 0);
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 1);
  EXPECT_EQ(NpcManager::Instance()->GetCount(NpcManagerTag_Candy), 0);
}

TEST_F(SmallScreensTest, HelpClosesOnATapAnywhereWithTheTouchSound) {
  StartAtMainMenu();
  Open(kLayerHelp);
  // A point in the corner, to show that closing needs no button.
  Tap({5, 5});
  EXPECT_EQ(TouchSounds(), 1);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerHelp), 0);
}

TEST_F(SmallScreensTest, ExitBackClosesSilentlyWhenSoundIsOffAndAMixedTouchDoesNothing) {
  StartAtMainMenu();
  MenuLayer* exitMenu = Open(kLayerExit);
  auto* ok = dynamic_cast<eng::Text*>(exitMenu->uiGetChildFChild(1, "btn_ok", "txt_name"));
  auto* back = dynamic_cast<eng::Text*>(exitMenu->uiGetChildFChild(1, "btn_back", "txt_name"));
  ASSERT_TRUE(ok && back);
  EXPECT_EQ(ok->getString(), "确定");
  EXPECT_EQ(back->getString(), "取消");

  // Pressed on one button and released on the other, the touch must trigger neither.
  Drag(At(exitMenu, "btn_ok"), At(exitMenu, "btn_back"));
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerExit), 1);

  BaseMusic::Instance()->m_SoundOn = false;
  Tap(At(exitMenu, "btn_back"));
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerExit), 0);
  EXPECT_EQ(TouchSounds(), 0);
}

// OK never ends the process itself: it asks the host to end the run, the
// way the edition leaves (an edition with no way out ends it with 0).
TEST_F(SmallScreensTest, ExitOkAsksTheHostToEndTheRunAsTheEditionSays) {
  struct Case {
    const char* edition;
    // Statuses in the order the host received them; an empty list means the process end was never
    // requested.
    std::vector<int> ends;
    int closeRequests;
  };
  for (const Case& c : {Case{"pelby", {0}, 0}, Case{"kulmet", {}, 1}, Case{"no-such-edition", {0}, 0}}) {
    SCOPED_TRACE(c.edition);
    // Declared before the registrations, whose lambdas hold references to them, so they are
    // destroyed after those. Being local to the loop, they start afresh for each edition.
    std::vector<int> ends;
    int closeRequests = 0;
    const Registration ending = HostMethods::SetProcessEnd([&ends](int status) { ends.push_back(status); });
    const Registration closing =
        HostMethods::Register(kHostActivityClass, "jniExitApp", "()V", [&closeRequests](const HostMethods::Call&) {
          ++closeRequests;
          return HostMethods::Result{};
        });
    SaveManager::Instance()->SetEditionId(c.edition);
    StartAtMainMenu();
    MenuLayer* exitMenu = Open(kLayerExit);
    Tap(At(exitMenu, "btn_ok"));
    // Checked before FinishPop: the host is asked at the tap, without waiting for the screen to
    // close.
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(closeRequests, c.closeRequests);
    FinishPop();
    EXPECT_EQ(play->MenuIsShow(kLayerExit), 0) << "the question goes, whatever the host does";
  }
}

TEST_F(SmallScreensTest, MessageBoxShowsItsTextAndClosesOnAnyTouchSilently) {
  StartAtMainMenu();
  auto* msg = dynamic_cast<MsgMenu*>(Open(kLayerMsg));
  msg->SetMessage("first");
  // Set twice before a frame passes: the later text must replace the first, not join it or queue
  // behind it.
  msg->SetMessage("second");
  Frames(1);
  auto* label = dynamic_cast<eng::Text*>(msg->uiGetChild(1, "txt_msg"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "second");
  EXPECT_EQ(msg->GetMessage(), "second");
  // Aimed at the text itself, which must not keep the touch from closing the box.
  Tap(CentreOf(label));
  EXPECT_EQ(TouchSounds(), 0);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerMsg), 0);
}

}  // namespace
}  // namespace screen_test
