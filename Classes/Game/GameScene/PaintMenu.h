#pragma once
// PaintMenu: the paint tool's colour choice above the chosen candy.
#include "Game/GameScene/MenuLayer.h"
#include "eng/base/Ref.h"

class Npc;

class PaintMenu : public MenuLayer {
 public:
  PaintMenu() : MenuLayer("PaintMenu") {}
  static PaintMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  void Update(float dt) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  // The candy is observed, not owned: once it is freed the menu sees none.
  void SetSelectNpc(Npc* npc);
  Npc* GetSelectNpc() const { return m_SelectNpc.get(); }

 private:
  eng::WeakRef<Npc> m_SelectNpc;
};
