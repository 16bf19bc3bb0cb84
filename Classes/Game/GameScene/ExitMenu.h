#pragma once
// ExitMenu: the quit confirmation.
#include "Game/GameScene/MenuLayer.h"

class ExitMenu : public MenuScreen<ExitMenu> {
 public:
  ExitMenu() : MenuScreen("ExitMenu") {}
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
