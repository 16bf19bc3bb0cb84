#include "Game/GameScene/PauseMenu.h"

#include <string>

#include "Base/BaseMusic.h"
#include "Game/GameScript/ScriptManager.h"

void PauseMenu::InitRes() {
  uiLoad(1, "pause_menu.csb", {0, 0});
  if (eng::Node* music = Button_Get("btn_music")) uiPlay(music, BaseMusic::Instance()->m_MusicOn ? "an0" : "an1");
  UpdateUI();
}

void PauseMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const std::string hit = ReleasedButton(getTouch(touch, event));
  ScreenOwner* owner = Owner();
  if (hit == "btn_continue") {
    PlayTouchSound();
    if (owner) owner->MenuRemove(kLayerPause);
  } else if (hit == "btn_quit") {
    // Leaves the level for the title screen, as the back key does in play.
    PlayTouchSound();
    if (!owner) return;
    owner->BackToMainMenu();
    owner->MenuRemove(kLayerPause);
  } else if (hit == "btn_music") {
    // Not saved: the main menu's switch is the one that lasts.
    SwitchMusicAndSound("btn_music");
  } else if (hit == "btn_tuijian") {
    PlayTouchSound();
    ScriptManager::Instance()->StartScript("recommend_001.s");
  } else if (hit == "btn_pingjia") {
    PlayTouchSound();
  }
}
