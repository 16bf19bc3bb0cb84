#pragma once
// The board registry: creates every piece, keeps it in a list by its
// registry tag, finds candies by cell through a grid buffer, frees pieces,
// fills a new board, and carries the board rules (clear, fall, collapse,
// level end, combos, fireworks and the bomb and shuffle tools).
//
// Rules live in three files: NpcManager.cpp (registry and grid buffer),
// NpcManagerClear.cpp (tap, clear, fall and collapse), NpcManagerRules.cpp
// (level end, combos, pass banner, fireworks, skills).
#include <array>
#include <vector>

#include "Game/GameScene/Npc.h"

class NpcManager {
 public:
  static NpcManager* Instance();

  Npc* Load(int id, eng::Vec2 position, NpcManagerTag tag);
  Npc* LoadByMapGrid(int id, eng::Vec2 cell, NpcManagerTag tag);
  void Free(Npc* npc);
  void FreeByMapGrid(eng::Vec2 cell, NpcManagerTag tag);
  void FreeAll();
  Npc* GetByMapGrid(eng::Vec2 cell, NpcManagerTag tag);
  // The first board candy at the cell whose death has not begun, or null.
  // Taps, clears and tools act on these only: a dying candy has been
  // scored already and is on its way out.
  Npc* GetLiveByMapGrid(eng::Vec2 cell);
  int GetCount(NpcManagerTag tag) const;
  const std::vector<Npc*>& GetList(NpcManagerTag tag) const { return m_Lists[tag]; }
  void Update(float dt);
  bool TouchPressed(eng::Vec2 point);
  bool TouchReleased(eng::Vec2 point);

  void MapBuffer_Init(eng::Size size);
  void MapBuffer_Free();
  void MapBuffer_Refresh();
  Npc* MapBuffer_Get(eng::Vec2 cell);
  void MapBuffer_Set(eng::Vec2 cell, Npc* npc);
  void MapBuffer_Clear();

  void Npc_InitShow();
  void Npc_DoTouch(eng::Vec2 cell);
  void Npc_DoClear(std::vector<eng::Vec2>* cells, eng::Vec2 origin);
  void Npc_DoClearMove(float duration);
  bool Npc_CheckClear();
  bool Npc_IsMove();

  void Npc_DoFinshi();
  void Npc_ShowComb(int cellCount);
  void Npc_ShowPass();
  void Npc_ShowYanHua(int count, bool start);
  void Npc_DoSkillRand();
  void Npc_DoSkillBomb(eng::Vec2 cell);

  int GetComboCount() const { return m_ComboCount; }
  bool IsPassShown() const { return m_PassShown; }
  bool IsFinished() const { return m_Finished; }
  int GetYanHuaLeft() const { return m_YanHuaLeft; }
  bool HasMapBuffer() const { return m_MapBuffer != nullptr; }

 private:
  NpcManager() = default;
  void Release(Npc* npc);
  eng::Vec2 BannerPosition();

  std::array<std::vector<Npc*>, NpcManagerTag_Count> m_Lists;  // one reference each
  Npc*** m_MapBuffer = nullptr;  // [row][column], BaseUtil block array
  int m_BufferColumns = 0, m_BufferRows = 0;
  int m_ComboCount = 0;
  bool m_PassShown = false;
  bool m_Finished = false;
  int m_YanHuaLeft = 0;
};
