#pragma once
// One piece on the board: a candy, a death burst, a firework or a banner.
// Its row in Npc.csv (the id) chooses what it shows and how it behaves; its
// timed steps are a small state machine of action tags (see actCallFun).
#include <string>

#include "Base/BaseLayer.h"

enum NpcState { NpcState_Constructed = 0, NpcState_Alive = 1, NpcState_Dying = 4 };

// Where the registry keeps a piece; z-order on the map node is tag + 100.
enum NpcManagerTag {
  NpcManagerTag_0 = 0,
  NpcManagerTag_1 = 1,
  NpcManagerTag_Candy = 2,
  NpcManagerTag_Burst = 3,
  NpcManagerTag_Show = 4,
  NpcManagerTag_Count = 5,
};

// A cell that is none; compared exactly.
inline const eng::Vec2 kNoCell(-100, -100);

class Npc : public BaseLayer {
 public:
  Npc();
  // A piece keeps a zero content size (the layer's own initialisation gives
  // the window's): it is placed by its centre.
  bool init() override { return true; }

  void Update(float dt) override;
  void actCallFun(eng::Node* node, int tag, const std::string& name) override;
  virtual void LoadNpc(int id);
  virtual void FreeNpc();
  virtual void ToStatus(NpcState state);

  void SetSelect(bool selected);
  // The answer to a tap on a lone candy: the ring shows, fades and goes.
  void ShowNoGroup();
  bool IsSelect() const { return m_Select; }
  // A finger or the mouse is down on the candy: its picture sinks a little
  // and darkens, as a pressed button does; false brings it back.
  void SetPressed(bool pressed);
  bool IsPressed() const { return m_Pressed; }
  eng::Vec2 GetMapGrid();
  void SetMapGrid(eng::Vec2 cell);
  eng::Vec2 GetLogicGrid();
  void MoveToMapGrid(eng::Vec2 cell, float duration);
  void MoveToPos(eng::Vec2 position, float duration);
  void JumpToMapGrid(eng::Vec2 cell, float duration);
  bool IsInMove() const;
  void InitShow(float delay, eng::Vec2 cell);
  void Destory();
  void Destory(float delay, int score);
  void DestoryWithBlink(float delay, int bonus);
  void SetIcon(Npc* other);
  void SetIconByName(const std::string& name);
  eng::Rect GetCollision();
  eng::Rect GetCollision(const std::string& name);
  bool IsCollision(Npc* other);
  Npc* CreateClone();
  void SetNpcName(const std::string& text, eng::Color4B color);
  std::string GetNpcName();
  std::string GetRandName();

  int GetId() const { return m_Id; }
  int GetKind() const { return m_Kind; }
  int GetState() const { return m_State; }
  void SetState(int state) { m_State = state; }
  int GetRegistryTag() const { return m_RegistryTag; }
  void SetRegistryTag(int tag) { m_RegistryTag = tag; }
  const std::string& GetIconName() const { return m_IconName; }
  eng::Vec2 GetMoveTarget() const { return m_MoveTarget; }

 private:
  void CreateDeathBurst();
  void StartEntryMove();

  int m_Id = 0;
  int m_RegistryTag = 0;
  std::string m_IconName;
  bool m_Select = false;
  bool m_Pressed = false;
  int m_Kind = 0;
  int m_State = NpcState_Constructed;
  eng::Vec2 m_MoveTarget = kNoCell;
  eng::Vec2 m_LogicGrid = kNoCell;
  eng::Vec2 m_EntryGrid;
  float m_BlinkDelay = 0;
  float m_EndBonus = 0;
};
