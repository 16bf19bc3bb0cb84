#pragma once
// HelpMenu: the rules picture, with the keys and a connected gamepad's
// buttons where there are such; any tap closes it.
#include "Game/GameScene/MenuLayer.h"

class HelpMenu : public MenuScreen<HelpMenu> {
 public:
  HelpMenu() : MenuScreen("HelpMenu", {}, BackKey::Closes) {}
  void InitRes() override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
