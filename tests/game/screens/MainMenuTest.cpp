/*
 * Drives the main menu by touches and frames, then judges it by the save slots on disk, the
 * recorded audio calls and the layers still up. Each test calls StartWithSave first: it puts a
 * save on disk, opens the game and sets the menu pointer that the button and firework helpers
 * read. Those helpers find buttons by name in layout 2, so they must not be used before it. Audio
 * counts run from the end of StartWithSave, or for a whole test if nothing clears them again.
 */
#include "Game/GameScene/MainMenu.h"
#include "Game/GameScene/MsgMenu.h"
#include "ScreenFixture.h"
#include "eng/particles/ParticleSystem.h"

namespace screen_test {
namespace {

class MainMenuTest : public ScreenFixture {
 protected:
  // Writes a save file with these values, then opens the game on its menu.
  void StartWithSave(int level, int score, bool music = true, bool sound = true) {
    SaveManager* s = SaveManager::Instance();
    s->SetNumData(SavNum_Level, level);
    s->SetNumData(SavNum_Score, score);
    s->SetNumData(SavNum_Music, music ? 1 : 0);
    s->SetNumData(SavNum_Sound, sound ? 1 : 0);
    s->WriteData();
    // Memory is emptied after the write, so what the menu shows has to come from the file and not
    // from values left over here.
    s->ResetToDefaults();
    StartAtMainMenu();
    menu = ScreenAt<MainMenu>(kLayerMainMenu);
    // Drops whatever the start itself played; the tests count from zero.
    ClearAudio();
  }
  eng::Node* Button(const char* name) { return menu->uiGetChild(2, name); }
  eng::Vec2 At(const char* name) { return CentreOf(Button(name)); }
  int Fireworks() {
    int n = 0;
    // The menu's children are layouts as well as fireworks, so the type tells them apart.
    for (eng::Node* child : menu->getChildren()) n += dynamic_cast<eng::ParticleSystem*>(child) ? 1 : 0;
    return n;
  }
  // Sums both effect files, so a check holds whichever of the two was played.
  int FireworkSounds() {
    return CountAudio(eng::AudioOp::PlayEffect, "sound_yanhua_1.mp3") +
           CountAudio(eng::AudioOp::PlayEffect, "sound_yanhua_2.mp3");
  }

  MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, ContinueIsLockedAtLevelOne) {
  StartWithSave(1, 0);
  EXPECT_TRUE(Button("btn_continue_lock")->isVisible());
  // Press and release are sent apart here, where Tap would join them, to read the button's look in
  // between.
  TouchAt(eng::TouchPhase::Began, At("btn_continue"));
  EXPECT_EQ(LookOf(Button("btn_continue")), 0) << "no pressed look";
  TouchAt(eng::TouchPhase::Ended, At("btn_continue"));
  // Forty frames would be enough for a removal to finish, so a menu still up afterwards was never
  // told to go.
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 1);
  EXPECT_EQ(TouchSounds(), 0);
}

TEST_F(MainMenuTest, StartOverASavedGameAsksFirstAndContinueKeepsIt) {
  StartWithSave(5, 300);
  EXPECT_FALSE(Button("btn_continue_lock")->isVisible());
  // ASSERT_NE leaves only the lambda, not the test, and needs it to return void.
  auto answer = [&](const char* button) {
    Tap(At("btn_start"));
    FinishPop();
    auto* ask = ScreenAt<MsgMenu>(kLayerMsg);
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->IsQuestion());
    EXPECT_EQ(Saved(SavNum_Level), 5) << "nothing is written before the answer";
    Tap(CentreOf(ask->uiGetChild(1, button)));
    FinishPop();
    EXPECT_EQ(play->MenuIsShow(kLayerMsg), 0);
  };
  answer("btn_cancel");
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 1) << "cancel keeps the save and the menu";
  EXPECT_EQ(Saved(SavNum_Score), 300);
  answer("btn_ok");
  EXPECT_EQ(Saved(SavNum_Level), 1);
  EXPECT_EQ(Saved(SavNum_Score), 0);
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 0) << "play begins";

  // Play has begun and the first menu is gone; this starts the game again and renews the menu
  // pointer.
  StartWithSave(5, 300);
  Tap(At("btn_continue"));
  EXPECT_EQ(TouchSounds(), 1);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 0);
  EXPECT_EQ(Saved(SavNum_Level), 5);
  EXPECT_EQ(Saved(SavNum_Score), 300);
}

TEST_F(MainMenuTest, StartWithNoGameToLoseBeginsWithoutAsking) {
  StartWithSave(1, 0);
  Tap(At("btn_start"));
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(play->MenuIsShow(kLayerMsg), 0);
  EXPECT_EQ(Saved(SavNum_Score), 0);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 0);
}

TEST_F(MainMenuTest, TheSoundSwitchTurnsMusicAndSoundsTogetherAndSavesBoth) {
  StartWithSave(1, 0);
  BaseMusic* music = BaseMusic::Instance();
  Tap(At("btn_sound"));
  EXPECT_FALSE(music->m_MusicOn);
  EXPECT_FALSE(music->m_SoundOn);
  EXPECT_EQ(TouchSounds(), 0) << "switched off before the touch sound";
  EXPECT_EQ(LookOf(Button("btn_sound")), 1);
  EXPECT_EQ(Saved(SavNum_Music), 0);
  EXPECT_EQ(Saved(SavNum_Sound), 0);

  // Switching on comes before the touch sound, so this tap is heard. The first tap added none,
  // hence a total of one.
  Tap(At("btn_sound"));
  EXPECT_TRUE(music->m_MusicOn && music->m_SoundOn);
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(CountAudio(eng::AudioOp::PlayMusic, "music_play_1.mp3"), 1);
  EXPECT_EQ(LookOf(Button("btn_sound")), 0);
  EXPECT_EQ(Saved(SavNum_Music), 1);
  EXPECT_EQ(Saved(SavNum_Sound), 1);
}

TEST_F(MainMenuTest, MusicOffWithSoundOnSwitchesBothOn) {
  // Turning each setting over by itself would give music on and sound off; the switch follows the
  // music setting and sets both alike.
  StartWithSave(1, 0, false, true);
  EXPECT_EQ(LookOf(Button("btn_sound")), 1) << "the switch shows the music setting";
  Tap(At("btn_sound"));
  EXPECT_TRUE(BaseMusic::Instance()->m_MusicOn);
  EXPECT_TRUE(BaseMusic::Instance()->m_SoundOn);
}

TEST_F(MainMenuTest, FireworksStartAfterTwoSecondsOnTopAndPauseUnderHelp) {
  StartWithSave(1, 0);
  // 119 frames are 1.98 s, just short of the two seconds; two more make 2.02 s. StartWithSave runs
  // no frames, so the count starts at nought.
  Frames(119);
  EXPECT_EQ(FireworkSounds(), 0);
  Frames(2);
  EXPECT_EQ(FireworkSounds(), 1);
  EXPECT_GE(Fireworks(), 1);
  for (eng::Node* child : menu->getChildren()) {
    if (!dynamic_cast<eng::ParticleSystem*>(child)) continue;
    const eng::Vec2 p = child->getPosition();
    EXPECT_GE(p.x, -350);
    EXPECT_LE(p.x, 360);
    EXPECT_GE(p.y, 200);
    EXPECT_LE(p.y, 560);
  }
  EXPECT_GE(menu->GetFireworkTimer(), 0.9f);
  EXPECT_LE(menu->GetFireworkTimer(), 2.0f);

  Tap(At("btn_help"));
  EXPECT_EQ(play->MenuIsShow(kLayerHelp), 1);
  const int before = FireworkSounds();
  // Five seconds, more than twice the first wait, so a menu that still got frames would be heard.
  Frames(300);
  EXPECT_EQ(FireworkSounds(), before) << "no fireworks while help covers the menu";
  play->MenuRemove(kLayerHelp);
  FinishPop();
  Frames(130);
  EXPECT_GT(FireworkSounds(), before);
}

TEST_F(MainMenuTest, TheKulmetEditionHasItsOwnButtonLayout) {
  // Set before the menu is built, since the edition decides which layout it loads.
  SaveManager::Instance()->SetEditionId("kulmet");
  StartWithSave(1, 0);
  ASSERT_NE(menu->uiGet(2), nullptr);
  EXPECT_EQ(menu->uiGet(2)->getName(), "main_menu_kulmet");
}

}  // namespace
}  // namespace screen_test
