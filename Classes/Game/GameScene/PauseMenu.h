#pragma once
// PauseMenu: the pause screen: continue, quit, music switch, recommendation, rating.
#include "Game/GameScene/MenuLayer.h"

class PauseMenu : public MenuScreen<PauseMenu> {
 public:
  PauseMenu()
      : MenuScreen("PauseMenu", {"btn_continue", "btn_quit", {"btn_music", false}, "btn_tuijian", "btn_pingjia"},
                   BackKey::Closes) {}  // as "btn_continue": play goes on
  void InitRes() override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
