/*
 * Matches a released touch to one of two buttons; either one removes this screen through its
 * owner, and OK then goes on to leave the game.
 */
#include "Game/GameScene/ExitMenu.h"

#include "Base/BasePlatform.h"
#include "Game/GameScene/EditionLeave.h"

void ExitMenu::InitRes() {
  uiLoad(1, "exit_menu.csb", {0, 0});
  uiText(uiGetChildFChild(1, "btn_ok", "txt_name"), "确定");
  uiText(uiGetChildFChild(1, "btn_back", "txt_name"), "取消");
  UpdateUI();
}

void ExitMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const std::string hit = ReleasedButton(getTouch(touch, event));
  if (hit == "btn_back") {
    PlayTouchSound();
    if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerExit);
  } else if (hit == "btn_ok") {
    PlayTouchSound();
    // The host ends the run after this frame; the game never ends it itself.
    if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerExit);
    // False comes back only for Stays, so each OK makes one exit request, never two.
    if (!LeaveAsEditionSays()) BasePlatform::EndProcess(0);
  }
}
