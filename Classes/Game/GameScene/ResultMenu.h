#pragma once
// ResultMenu: the failed-level screen: retry for 10 diamonds or back to the main menu.
#include "Game/GameScene/MenuLayer.h"

class ResultMenu : public MenuLayer {
 public:
  ResultMenu() : MenuLayer("ResultMenu") {}
  static ResultMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

 private:
};
