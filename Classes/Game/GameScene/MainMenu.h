#pragma once
// MainMenu: the title screen: new game, continue, help, sound switch and fireworks.
#include "Game/GameScene/MenuLayer.h"

class MainMenu : public MenuLayer {
 public:
  MainMenu() : MenuLayer("MainMenu") {}
  static MainMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  void Update(float dt) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

 private:
  float m_FireworkTimer = 2.0f;
};
