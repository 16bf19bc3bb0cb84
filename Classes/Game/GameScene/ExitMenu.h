#pragma once
// ExitMenu: the quit confirmation, which a desktop player's Escape opens on
// the main menu. OK leaves as the edition says (an edition with no way out
// there ends the process); cancel and the back key close it.
#include "Game/GameScene/MenuLayer.h"

class ExitMenu : public MenuScreen<ExitMenu> {
 public:
  ExitMenu() : MenuScreen("ExitMenu", {"btn_back", "btn_ok"}, BackKey::Closes) {}
  void InitRes() override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
