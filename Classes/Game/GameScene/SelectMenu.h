#pragma once
// SelectMenu: the scripts' scrolling choice list; tapping an item carries
// out its action.
#include <string>

#include "Game/GameScene/MenuLayer.h"

class SelectMenu : public MenuLayer {
 public:
  SelectMenu() : MenuLayer("SelectMenu") {}
  static SelectMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  void Update(float dt) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void ScrollView_Init();
  void ScrollView_AddItem(const std::string& text, const std::string& action, bool hot, bool lock,
                          bool isNew, bool wanjie);
  void ScrollView_Update();
  void UpdateUI(int) { UpdateUI(); }
  using MenuLayer::UpdateUI;
  void DoScriptAction(const std::string& action);
};
