#pragma once
// PaintMenu: the paint tool's colour choice above the chosen candy: the other
// four colours in a row; tapping one replaces the candy by one of that colour.
// It carries the use of the paint tool that was paid for it: closed without a
// colour (its close button, leaving play, its candy gone), it gives it back.
#include "Game/GameScene/MenuLayer.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Ref.h"

class Npc;

class PaintMenu : public MenuScreen<PaintMenu> {
 public:
  static constexpr int kColours = 5;
  PaintMenu() : MenuScreen("PaintMenu", {"btn_close"}) {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  // Closes as its close button does: the candy loses its mark and the use
  // goes back.
  bool OnBackKey() override;
  // The candy is observed, not owned: once it is freed the menu sees none.
  void SetSelectNpc(Npc* npc);
  Npc* GetSelectNpc() const { return m_SelectNpc.get(); }
  // The row piece of a colour id (1 to 5), or null.
  Npc* GetColourPiece(int colour);
  // The paint's use, held by the save data until a colour makes it final.
  void SetPaid(SkillPaid paid) { m_Paid = paid; }
  SkillPaid GetPaid() const { return m_Paid; }
  // The paid use goes back to the player (once).
  void GiveBackUse();
  // The keys choose among the close button and the colours, in the order a
  // touch tests them; 1 to 4 take the colours from the left.
  void FocusItems(std::vector<eng::Node*>& out) override;
  eng::Node* DigitItem(int digit) override;

 protected:
  // The use paid for when the tool was armed comes back, and the candy
  // loses its mark.
  void LayoutMissing() override;

 private:
  void BuildColourRow(const Npc& selected);
  void CloseWithoutColour();
  // The first row piece under the point, or null.
  Npc* ColourPieceAt(eng::Vec2 point);
  void Recolour(Npc& selected, int colour);

  eng::WeakRef<Npc> m_SelectNpc;
  bool m_ForCandy = false;  // a candy was handed in
  SkillPaid m_Paid = SkillPaid::None;
};
