#pragma once
// MainMenu: the title screen: new game, continue, help, the player's records,
// sound switch and fireworks.
#include "Game/GameScene/MenuLayer.h"

class MainMenu : public MenuScreen<MainMenu> {
 public:
  MainMenu();
  void InitRes() override;
  void Update(float dt) override;
  // Due when the next firework goes up.
  double UpdateDue() const override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  float GetFireworkTimer() const { return m_FireworkTimer; }

 protected:
  // Everything returns to the main menu: there is nothing to give way to.
  bool ClosesWithoutItsButtons() const override { return false; }

 private:
  void LaunchFirework();
  void SwitchSound();

  float m_FireworkTimer = 2.0f;
};
