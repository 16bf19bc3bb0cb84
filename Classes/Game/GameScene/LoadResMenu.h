#pragma once
// LoadResMenu: the timed resource loading screen shown over the main menu at
// start: its bar fills over the load time, then it removes itself.
#include "Game/GameScene/MenuLayer.h"

class LoadResMenu : public MenuScreen<LoadResMenu> {
 public:
  LoadResMenu() : MenuScreen("LoadResMenu") {}
  void InitRes() override;
  void Update(float dt) override;
  // The bar moves every frame while the load time runs.
  double UpdateDue() const override { return m_LoadTime > 0 ? 0 : MenuLayer::UpdateDue(); }
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  // 0 or less: the screen stays until something removes it.
  void SetLoadTime(float seconds);
  float GetElapsed() const { return m_Elapsed; }
  float GetLoadTime() const { return m_LoadTime; }
  // The layout file for an edition identifier.
  static const char* LayoutFor(const std::string& edition);

 private:
  float m_Elapsed = 0;
  float m_LoadTime = 2.0f;
};
