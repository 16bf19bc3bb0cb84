#pragma once
// ResultMenu: the failed-level screen: retry for 10 diamonds or back to the main menu.
#include "Game/GameScene/MenuLayer.h"

class ResultMenu : public MenuScreen<ResultMenu> {
 public:
  static constexpr int kRetryDiamonds = 10;
  ResultMenu() : MenuScreen("ResultMenu", {"btn_continue", "btn_close"}) {}
  void InitRes() override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
