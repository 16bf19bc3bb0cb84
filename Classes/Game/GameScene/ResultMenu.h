#pragma once
// ResultMenu: the failed-level screen: retry for 10 diamonds or back to the main menu.
#include "Game/GameScene/MenuLayer.h"

class ResultMenu : public MenuScreen<ResultMenu> {
 public:
  static constexpr int kRetryDiamonds = 10;
  ResultMenu() : MenuScreen("ResultMenu") {}
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
};
