#pragma once
// LoadMenu: the counted busy overlay: it blocks every touch while at least
// one caller has it shown (the play layer keeps the count).
#include "Game/GameScene/MenuLayer.h"

class LoadMenu : public MenuScreen<LoadMenu> {
 public:
  LoadMenu() : MenuScreen("LoadMenu") {}
  void InitRes() override;
  void onTouchMoved(eng::Touch*, eng::Event*) override {}
  void onTouchEnded(eng::Touch*, eng::Event*) override {}
  int GetShowCount() const { return m_ShowCount; }
  void SetShowCount(int n) { m_ShowCount = n; }

 private:
  int m_ShowCount = 0;
};
