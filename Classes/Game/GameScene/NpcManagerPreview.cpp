// What a tap or an armed tool would do, told before the touch: the pointer
// over the board and the keyboard cursor show it. The board rules' own
// search, square and points, as the touch itself uses them; only the
// selection marks are left alone (a lone candy's ring fades as it will), so
// a preview never changes what the touch then does.
#include "Game/GameScene/NpcManager.h"

namespace {
BoardCell gridCell(eng::Vec2 cell) { return {static_cast<int>(cell.x), static_cast<int>(cell.y)}; }
eng::Vec2 mapCell(BoardCell cell) { return {float(cell.column), float(cell.row)}; }
}  // namespace

bool NpcManager::Npc_IsBusy() {
  for (Npc* npc : GetList(NpcManagerTag_Candy))
    if (npc->IsInMove() || npc->GetState() == NpcState_Dying) return true;
  return false;
}

Npc* NpcManager::Npc_TouchableAt(eng::Vec2 cell) {
  if (m_Finished || !GetMap() || Npc_IsMove()) return nullptr;
  return GetLiveByMapGrid(cell);
}

NpcManager::Preview NpcManager::Npc_PreviewTouch(eng::Vec2 cell) {
  Preview out;
  Npc* touched = Npc_TouchableAt(cell);
  if (!touched) return out;
  m_GroupSearch.Find(MirrorBoard(false), gridCell(cell), touched->GetId(), m_Group);
  if (static_cast<int>(m_Group.size()) < BoardRules::kSmallestGroup) return out;
  for (const BoardCell& c : m_Group) out.cells.push_back(mapCell(c));
  out.points = BoardRules::ClearPoints(static_cast<int>(out.cells.size()));
  return out;
}

// As Npc_DoClear takes the square: its cells that hold a live candy, in order.
NpcManager::Preview NpcManager::Npc_PreviewBomb(eng::Vec2 cell) {
  Preview out;
  if (!Npc_TouchableAt(cell)) return out;
  BoardCell square[BoardRules::kBombCells];
  BoardRules::BombSquare(gridCell(cell), square);
  for (const BoardCell& c : square)
    if (GetLiveByMapGrid(mapCell(c))) out.cells.push_back(mapCell(c));
  out.points = BoardRules::ClearPoints(static_cast<int>(out.cells.size()));
  return out;
}

NpcManager::Preview NpcManager::Npc_PreviewPaint(eng::Vec2 cell) {
  Preview out;
  if (Npc_TouchableAt(cell)) out.cells.push_back(cell);
  return out;
}
