// The heart of the rules: a tap finds the group of same-coloured candies
// joined by edges; a group of two or more dies on a short rhythm, each candy
// scoring 5 more than the one before; the survivors fall and emptied columns
// close to the left.
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PlayerRecords.h"

bool NpcManager::Npc_IsMove() {
  for (Npc* npc : GetList(NpcManagerTag_Candy))
    if (npc->IsInMove()) return true;
  return false;
}

void NpcManager::Npc_DoTouch(eng::Vec2 cell) {
  if (Npc_IsMove() || m_Finished) return;
  Npc* touched = GetLiveByMapGrid(cell);
  if (!touched || !GetMap()) return;
  m_GroupSearch.Find(MirrorBoard(), {static_cast<int>(cell.x), static_cast<int>(cell.y)}, touched->GetId(), m_Group);
  if (static_cast<int>(m_Group.size()) < BoardRules::kSmallestGroup) {
    touched->ShowNoGroup();  // a lone candy is only marked, for a moment
    return;
  }
  m_GroupCells.clear();
  for (const BoardCell& c : m_Group) m_GroupCells.emplace_back(float(c.column), float(c.row));
  PlayerRecords::Instance()->GroupCleared(static_cast<int>(m_Group.size()));
  Npc_DoClear(&m_GroupCells, cell);
}

void NpcManager::Npc_DoClear(std::vector<eng::Vec2>* cells, eng::Vec2 origin) {
  if (m_Finished || !cells) return;
  float delay = 0;
  int hits = 0, total = 0;
  for (size_t i = 0; i < cells->size(); ++i) {
    Npc* npc = GetLiveByMapGrid((*cells)[i]);
    if (!npc) continue;
    npc->SetSelect(true);
    npc->Destory(delay, BoardRules::CandyPoints(hits));
    total += BoardRules::CandyPoints(hits);
    ++hits;
    delay += i <= 2 ? 0.12f : 0.05f;
  }
  if (total == 0) return;
  PlayerRecords::Instance()->CandiesCleared(hits);
  if (BoardPoints* points = GetPoints()) points->ShowGroupSum(total, origin);
  Npc_DoClearMove(delay);
  Npc_ShowComb(static_cast<int>(cells->size()));
  if (BoardLevel* level = GetLevel()) level->BoardStep(delay + 0.6f, BoardTag_CheckEnd, "null");
}

void NpcManager::Npc_DoClearMove(float duration) {
  if (!GetMap()) return;
  // The mirror settles as the board will; each candy that moves there jumps.
  BoardRules::Settle(MirrorBoard(), &m_Moves);
  for (const BoardMove& move : m_Moves) {
    Npc* npc = MapBuffer_Get({float(move.from.column), float(move.from.row)});
    if (npc) npc->JumpToMapGrid({float(move.to.column), float(move.to.row)}, duration);
  }
  BoardLevel* level = GetLevel();
  if (level && !m_Moves.empty()) level->BoardStep(duration + 0.2f, BoardTag_DropSound, "NpcDropDown");
}

bool NpcManager::Npc_CheckClear() { return BoardRules::AnyGroup(MirrorBoard()); }
