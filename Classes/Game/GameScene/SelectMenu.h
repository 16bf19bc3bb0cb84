#pragma once
// SelectMenu: the scripts' scrolling choice list; tapping an item carries
// out its action. Items are 96 units apart from the top of a list area at
// least 400 units high; a touch that moved more than 14 units up or down
// scrolled and picks nothing.
#include <string>

#include "Game/GameScene/MenuLayer.h"

namespace eng {
class ScrollView;
}

class SelectMenu : public MenuScreen<SelectMenu> {
 public:
  static constexpr float kItemHeight = 96;
  static constexpr float kMinListHeight = 400;
  static constexpr int kScrollThreshold = 14;

  SelectMenu() : MenuScreen("SelectMenu") {}
  void InitRes() override;
  void Update(float dt) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void ScrollView_Init();
  void ScrollView_AddItem(const std::string& text, const std::string& action, bool hot, bool lock, bool isNew,
                          bool wanjie);
  void ScrollView_Update();
  void UpdateUI(int) { UpdateUI(); }
  using MenuLayer::UpdateUI;
  void DoScriptAction(const std::string& action);
  // The list's scroll view, or null when the layout has none.
  eng::ScrollView* GetScrollView();
  // The keys move over the items ("item_1", "item_2", ...), top first.
  void FocusItems(std::vector<eng::Node*>& out) override;

 private:
  // The first visible item under the point, or null.
  eng::Node* ItemAt(eng::Vec2 point);
};
