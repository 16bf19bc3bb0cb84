#pragma once
// PauseMenu: the pause screen: continue, quit, music switch, recommendation, rating.
#include "Game/GameScene/MenuLayer.h"

class PauseMenu : public MenuScreen<PauseMenu> {
 public:
  PauseMenu() : MenuScreen("PauseMenu") {}
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
