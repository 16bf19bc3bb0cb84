#pragma once
// LoadMenu: the counted busy overlay.
#include "Game/GameScene/MenuLayer.h"

class LoadMenu : public MenuLayer {
 public:
  LoadMenu() : MenuLayer("LoadMenu") {}
  static LoadMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  int GetShowCount() const { return m_ShowCount; }
  void SetShowCount(int n) { m_ShowCount = n; }

 private:
  int m_ShowCount = 0;
};
