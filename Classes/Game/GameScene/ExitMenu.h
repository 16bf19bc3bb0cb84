#pragma once
// ExitMenu: the quit confirmation.
#include "Game/GameScene/MenuLayer.h"

class ExitMenu : public MenuLayer {
 public:
  ExitMenu() : MenuLayer("ExitMenu") {}
  static ExitMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

 private:
};
