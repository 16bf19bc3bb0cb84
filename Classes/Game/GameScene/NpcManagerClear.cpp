// The heart of the rules: a tap finds the group of same-coloured candies
// joined by edges; a group of two or more dies on a short rhythm, each candy
// scoring 5 more than the one before; the survivors fall and emptied columns
// close to the left.
#include "Base/BaseStepPathFinder.h"
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/NpcManager.h"

namespace {
// Moves through the group that the search may take from the tapped candy.
constexpr int kGroupSearchSteps = 60;
}  // namespace

bool NpcManager::Npc_IsMove() {
  for (Npc* npc : GetList(NpcManagerTag_Candy))
    if (npc->IsInMove()) return true;
  return false;
}

void NpcManager::Npc_DoTouch(eng::Vec2 cell) {
  if (Npc_IsMove() || m_Finished) return;
  Npc* touched = GetLiveByMapGrid(cell);
  BaseTiledMap* m = GetMap();
  if (!touched || !m) return;
  const int colour = touched->GetId();
  MapBuffer_Refresh();

  const int columns = static_cast<int>(m->m_MapSize.width), rows = static_cast<int>(m->m_MapSize.height);
  auto* finder = BaseStepPathFinder::Instance();
  finder->InitMapData(columns, rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      Npc* npc = MapBuffer_Get({float(x), float(y)});
      finder->SetPass({float(x), float(y)}, npc && npc->GetId() == colour);
    }
  }
  std::vector<eng::Vec2> group;
  finder->FindAllPath(cell, kGroupSearchSteps, &group);
  finder->FreeMapData();

  if (group.size() < 2) {
    touched->SetSelect(true);  // a lone candy is only marked
    return;
  }
  Npc_DoClear(&group, cell);
}

void NpcManager::Npc_DoClear(std::vector<eng::Vec2>* cells, eng::Vec2 origin) {
  if (m_Finished || !cells) return;
  float delay = 0;
  int points = 10, total = 0;
  for (size_t i = 0; i < cells->size(); ++i) {
    Npc* npc = GetLiveByMapGrid((*cells)[i]);
    if (!npc) continue;
    npc->SetSelect(true);
    npc->Destory(delay, points);
    total += points;
    points += 5;
    delay += i <= 2 ? 0.12f : 0.05f;
  }
  if (total == 0) return;
  if (m_Host) m_Host->PlayMenuAddScoreShowSum(total, origin);
  Npc_DoClearMove(delay);
  Npc_ShowComb(static_cast<int>(cells->size()));
  if (m_Host) m_Host->BoardStep(delay + 0.6f, PlayTag_CheckEnd, "null");
}

void NpcManager::Npc_DoClearMove(float duration) {
  BaseTiledMap* m = GetMap();
  if (!m) return;
  MapBuffer_Refresh();
  const int columns = static_cast<int>(m->m_MapSize.width), rows = static_cast<int>(m->m_MapSize.height);
  int shift = 0;
  bool moved = false;
  for (int x = 0; x < columns; ++x) {
    int gaps = 0, count = 0;
    for (int y = rows - 1; y >= 0; --y) {
      Npc* npc = MapBuffer_Get({float(x), float(y)});
      if (!npc) {
        ++gaps;
        continue;
      }
      ++count;
      if (gaps > 0 || shift > 0) {
        npc->JumpToMapGrid({float(x - shift), float(y + gaps)}, duration);
        moved = true;
      }
    }
    if (count == 0) ++shift;
  }
  if (moved && m_Host) m_Host->BoardStep(duration + 0.2f, PlayTag_DropSound, "NpcDropDown");
}

bool NpcManager::Npc_CheckClear() {
  MapBuffer_Refresh();
  for (int y = 0; y < m_BufferRows; ++y) {
    for (int x = 0; x < m_BufferColumns; ++x) {
      Npc* npc = MapBuffer_Get({float(x), float(y)});
      if (!npc) continue;
      const eng::Vec2 around[4] = {{float(x), float(y - 1)}, {float(x), float(y + 1)},
                                   {float(x - 1), float(y)}, {float(x + 1), float(y)}};
      for (const auto& c : around) {
        Npc* other = MapBuffer_Get(c);
        if (other && other->GetId() == npc->GetId()) return true;
      }
    }
  }
  return false;
}
