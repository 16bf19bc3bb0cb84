/*
 * Declares a two-button screen whose touch handler either removes it or ends the process.
 */
#pragma once
// ExitMenu: the quit confirmation.
#include "Game/GameScene/MenuLayer.h"

class ExitMenu : public MenuScreen<ExitMenu> {
 public:
  ExitMenu() : MenuScreen("ExitMenu", {"btn_back", "btn_ok"}) {}
  void InitRes() override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
