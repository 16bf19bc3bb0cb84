#pragma once
// RecordsMenu: the player's records (PlayerRecords), opened from the main
// menu: the ten best games with the level each reached and its day, and the
// player's statistics. Its close button, the back key (Escape, a gamepad's
// B) and, by keys, Enter on the focused close button close it.
#include "Game/GameScene/MenuLayer.h"

class RecordsMenu : public MenuScreen<RecordsMenu> {
 public:
  RecordsMenu() : MenuScreen("RecordsMenu", {"btn_close"}, BackKey::Closes) {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

 private:
  void ShowBest();
  void ShowStats();
};
