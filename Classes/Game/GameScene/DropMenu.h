#pragma once
// DropMenu: rewards written as drop lists, "type-value-type-value...": type 1
// diamonds, 2 a skin id, 3 a box kind. DoDrop grants a list to the player's
// data and writes it, all in one write; the screen shows a title and a row of
// icons for a list.
#include <string>
#include <vector>

#include "Game/GameScene/MenuLayer.h"

class DropMenu : public MenuScreen<DropMenu> {
 public:
  enum DropType { DropType_Diamond = 1, DropType_Skin = 2, DropType_Box = 3 };
  struct Drop {
    int type = 0;
    int value = 0;
  };
  static constexpr int kMaxParts = 32;
  static constexpr int kMaxNumberLen = 31;
  static constexpr float kIconStep = 122;
  static constexpr const char* kIconName = "drop_icon";

  // The pairs of a list, in order; `partCount` (when given) gets the number
  // of parts read. A "null" list has none. A pair with a number longer than
  // the format allows reads as an unknown type.
  static std::vector<Drop> ParseDropList(const std::string& dropList, int* partCount = nullptr);
  static void DoDrop(const std::string& dropList);
  // Grants a list in memory only, for a caller that writes it together with
  // what it goes with (a sign-in claim).
  static void Grant(const std::string& dropList);

  DropMenu() : MenuScreen("DropMenu", {"btn_close"}, BackKey::Closes) {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void SetTitle(const std::string& title);
  void SetDropList(const std::string& dropList);
  const std::string& GetTitle() const { return m_Title; }
  const std::string& GetDropList() const { return m_DropList; }

 private:
  void DrawDrops();
  static eng::Node* CreateIcon(const Drop& drop);

  std::string m_Title;
  std::string m_DropList;
};
