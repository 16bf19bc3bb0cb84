#include "Game/GameScene/MainMenu.h"

#include <algorithm>
#include <string>

#include "Base/BaseMusic.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SaveManager.h"

namespace {
// A game to continue: beyond level 1, or at level 1 with a score (carried
// past the last level, which goes on at level 1 with the score kept).
bool canContinue() {
  const SaveManager* save = SaveManager::Instance();
  return save->GetNumData(SavNum_Level) > 1 || save->GetNumData(SavNum_Score) > 0;
}

// Level 1, score 0, written; the menu goes and play begins.
void startNewGame() {
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Score, 0);
  save->SetNumData(SavNum_Level, 1);
  save->WriteData();
  PlayerRecords::Instance()->GameBegins();
  PlayerRecords::Instance()->WriteIfChanged();
  if (ScreenOwner* owner = MenuLayer::Owner()) owner->MenuRemove(kLayerMainMenu);
}
}  // namespace

// The buttons are in the second layout, over the background. The continue
// button takes no press while it is locked.
MainMenu::MainMenu()
    : MenuScreen("MainMenu", {"btn_start",
                              {"btn_continue", true, canContinue},
                              "btn_help",
                              "btn_records",
                              {"btn_sound", false},
                              "btn_qiandao"}) {
  m_ButtonLayout = 2;
}

void MainMenu::InitRes() {
  SaveManager::Instance()->ReadData();
  BaseMusic::Instance()->MusicControl();
  uiLoad(1, "main_menu_bg.csb", {0, 0});
  const bool kulmet = SaveManager::Instance()->GetEditionId() == "kulmet";
  uiLoad(2, kulmet ? "main_menu_kulmet.csb" : "main_menu.csb", {0, 0});
  if (canContinue())
    if (eng::Node* lock = Button_Get("btn_continue_lock")) lock->setVisible(false);
  if (eng::Node* sound = Button_Get("btn_sound")) uiPlay(sound, BaseMusic::Instance()->m_MusicOn ? "an0" : "an1");
  UpdateUI();
}

void MainMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const std::string hit = ReleasedButton(getTouch(touch, event));
  SaveManager* save = SaveManager::Instance();
  if (hit == "btn_start") {
    PlayTouchSound();
    // A saved game is not overwritten without asking.
    const int level = save->GetNumData(SavNum_Level);
    const std::string progress =
        level > 1 ? "第" + std::to_string(level) + "关" : std::to_string(save->GetNumData(SavNum_Score)) + "分";
    MsgMenu* ask =
        canContinue() ? MsgMenu::Open("开始新游戏会清除" + progress + "的进度，\n确定要从第1关重新开始吗？") : nullptr;
    if (ask) ask->SetQuestion(startNewGame);
    else startNewGame();
  } else if (hit == "btn_continue") {
    if (!canContinue()) return;
    PlayTouchSound();
    if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerMainMenu);
  } else if (hit == "btn_help") {
    PlayTouchSound();
    if (ScreenOwner* owner = Owner()) owner->MenuShow(kLayerHelp);
  } else if (hit == "btn_sound") {
    SwitchSound();
  } else if (hit == "btn_records") {
    PlayTouchSound();
    if (ScreenOwner* owner = Owner()) owner->MenuShow(kLayerRecords);
  } else if (hit == "btn_qiandao") {
    PlayTouchSound();
    if (ScreenOwner* owner = Owner()) owner->MenuShow(kLayerSignIn);
  }
}

// One switch for music and sounds together, kept in the save file.
void MainMenu::SwitchSound() {
  const bool on = SwitchMusicAndSound("btn_sound");
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Music, on ? 1 : 0);
  save->SetNumData(SavNum_Sound, on ? 1 : 0);
  save->WriteData();
}

void MainMenu::Update(float dt) {
  MenuLayer::Update(dt);
  // The timer is set anew, not added to, so an overshoot is dropped: 0.01 left and a dt of 0.05
  // give -0.04, then a fresh draw. An even number launches one firework, an odd one two, each with
  // its own sound.
  m_FireworkTimer -= dt;
  if (m_FireworkTimer > 0) return;
  m_FireworkTimer = static_cast<float>(BaseUtil::randNum2(1, 2, 0));
  if (BaseUtil::randNum(0) % 2 == 0) {
    BaseMusic::Instance()->SoundControl("sound_yanhua_1.mp3");
    LaunchFirework();
  } else {
    BaseMusic::Instance()->SoundControl("sound_yanhua_2.mp3");
    LaunchFirework();
    LaunchFirework();
  }
}

// With no refresh pending and 1.5 seconds left this gives 1.5; a pending refresh gives 0, and so
// does a timer already below zero.
double MainMenu::UpdateDue() const { return std::min(MenuLayer::UpdateDue(), std::max(0.0, double(m_FireworkTimer))); }

// Anywhere across the width, 200 to 560 units above the screen centre.
void MainMenu::LaunchFirework() {
  // A draw of 10 gives x = -350 and a draw of 720 gives 360, measured from the centre.
  const float x = static_cast<float>(BaseUtil::randNum2(10, 720, 0) - 360);
  const float y = static_cast<float>(BaseUtil::randNum2(200, 560, 0));
  ParticleCreate(3, "Particle_YanHua.plist", {x, y});
}
