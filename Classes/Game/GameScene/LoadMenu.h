#pragma once
// LoadMenu: the counted busy overlay: it blocks every touch while at least
// one caller has it shown (the registry keeps the show count on it).
#include "Game/GameScene/MenuLayer.h"

class LoadMenu : public MenuScreen<LoadMenu> {
 public:
  LoadMenu() : MenuScreen("LoadMenu") {}
  void InitRes() override;
  void onTouchMoved(eng::Touch*, eng::Event*) override {}
  void onTouchEnded(eng::Touch*, eng::Event*) override {}
};
