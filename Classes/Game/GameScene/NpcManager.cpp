// The board registry: creating, finding and freeing pieces, the grid buffer
// and the filling of a new board.
#include "Game/GameScene/NpcManager.h"

#include <algorithm>

#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/FrameEndRelease.h"
#include "GameContext.h"
#include "eng/base/Log.h"

// Keeps the pieces of the board in one list per tag, where the list's reference keeps a piece
// registered until Unregister or FreeAll takes it out. Load is the way in, and Npc_InitShow uses
// it to drop a drawn board into place. Positions in the lists are the truth; the grid buffer is a
// snapshot of plain pointers that MapBuffer_Rebuild derives from them. MirrorBoard rebuilds that
// snapshot and copies it as colour ids into the grid that BoardRules decides on. MapBuffer_Init
// must have sized the buffer first, and FreeAll drops it again.
NpcManager* NpcManager::Instance() { return &GameContext::Get().Board(); }

BaseTiledMap* NpcManager::GetMap() const {
  BoardLevel* level = GetLevel();
  return level ? level->GetMap() : nullptr;
}

Npc* NpcManager::Load(int id, eng::Vec2 position, NpcManagerTag tag) {
  BaseTiledMap* m = GetMap();
  // The tag indexes m_Lists below, so it is checked before anything is created.
  if (!m || tag < 0 || tag >= NpcManagerTag_Count) return nullptr;
  Npc* npc = eng::create<Npc>();
  if (!npc) return nullptr;
  npc->LoadNpc(id);
  npc->setPosition(position);
  npc->SetRegistryTag(tag);
  m->addChild(npc, tag + 100);
  m_Lists[tag].emplace_back(npc);  // the registry's reference
  return npc;
}

Npc* NpcManager::LoadByMapGrid(int id, eng::Vec2 cell, NpcManagerTag tag) {
  BaseTiledMap* m = GetMap();
  if (!m) return nullptr;
  return Load(id, m->PointSwitch_MapGrid2Pos(cell), tag);
}

void NpcManager::Detach(Npc& npc) {
  // No pending call-back of a freed piece may fire.
  npc.stopAllActions();
  npc.FreeNpc();
  npc.removeFromParentAndCleanup(true);
}

// Free and FreeAtFrameEnd share this and differ only in how long they hold the result. A null,
// unregistered or already freed piece gives an empty reference. The grid buffer is not touched, so
// its entry for the piece stays until the next rebuild.
eng::RefPtr<Npc> NpcManager::Unregister(Npc* npc) {
  if (!npc) return {};
  const int tag = npc->GetRegistryTag();
  if (tag < 0 || tag >= NpcManagerTag_Count) return {};
  auto& list = m_Lists[tag];
  auto it = std::find_if(list.begin(), list.end(), [npc](const eng::RefPtr<Npc>& p) { return p.get() == npc; });
  if (it == list.end()) return {};
  // Held here before the erase, so the piece outlives both its list entry and its place in the
  // tree while Detach works on it.
  eng::RefPtr<Npc> piece = std::move(*it);
  list.erase(it);
  Detach(*piece);
  return piece;
}

// Dropping the returned reference at the end of this statement is what lets the piece go at once.
void NpcManager::Free(Npc* npc) { Unregister(npc); }

// The piece leaves its list and the map now; only its destruction waits.
void NpcManager::FreeAtFrameEnd(Npc* npc) { ReleaseAtFrameEnd(Unregister(npc)); }

void NpcManager::FreeByMapGrid(eng::Vec2 cell, NpcManagerTag tag) {
  if (Npc* npc = GetByMapGrid(cell, tag)) Free(npc);
}

void NpcManager::FreeAll() {
  for (int tag = 1; tag < NpcManagerTag_Count; ++tag) {
    std::vector<eng::RefPtr<Npc>> list;
    // Swapped out first, so the loop walks a list that no registry call can change, and a lookup
    // made meanwhile finds none of these pieces.
    list.swap(m_Lists[tag]);
    for (const eng::RefPtr<Npc>& npc : list) Detach(*npc);
  }
  // Its plain pointers name candies that were just let go. Until the next MapBuffer_Init, reads
  // give null and rebuilds do nothing.
  MapBuffer_Free();
  m_ComboCount = 0;
  m_PassShown = false;
  m_Finished = false;
  m_YanHuaLeft = 0;
  // Told last, when the lists are empty and the flags are reset.
  if (BoardLevel* level = GetLevel()) level->OnBoardFreed();
}

// Dying pieces count here too, unlike in GetLiveByMapGrid; if several share the cell, the first
// registered wins.
Npc* NpcManager::GetByMapGrid(eng::Vec2 cell, NpcManagerTag tag) {
  if (tag < 0 || tag >= NpcManagerTag_Count) return nullptr;
  for (Npc* npc : GetList(tag))
    if (npc->GetMapGrid() == cell) return npc;
  return nullptr;
}

Npc* NpcManager::GetLiveByMapGrid(eng::Vec2 cell) {
  for (Npc* npc : GetList(NpcManagerTag_Candy))
    if (npc->GetState() != NpcState_Dying && npc->GetMapGrid() == cell) return npc;
  return nullptr;
}

int NpcManager::GetCount(NpcManagerTag tag) const {
  if (tag < 0 || tag >= NpcManagerTag_Count) return 0;
  return static_cast<int>(m_Lists[tag].size());
}

void NpcManager::Update(float dt) {
  // By index, re-reading the list: a candy's update may free pieces, and a
  // frame should not allocate a copy of the board.
  const auto& candies = m_Lists[NpcManagerTag_Candy];
  for (size_t i = 0; i < candies.size(); ++i)
    if (candies[i]->GetState() != NpcState_Dying) candies[i]->Update(dt);
}

bool NpcManager::TouchPressed(eng::Vec2) { return GetMap() != nullptr; }
bool NpcManager::TouchReleased(eng::Vec2) { return false; }

// ---- grid buffer ---------------------------------------------------------------

void NpcManager::MapBuffer_Init(eng::Size size) {
  MapBuffer_Free();
  int columns = static_cast<int>(size.width), rows = static_cast<int>(size.height);
  if (columns <= 0 || rows <= 0) return;
  m_MapBuffer = BaseUtil::BaseMallocXX<Npc*>(rows, columns);
  // The sizes are still 0 from MapBuffer_Free, so a failed allocation leaves a consistent empty
  // buffer.
  if (!m_MapBuffer) return;
  m_BufferColumns = columns;
  m_BufferRows = rows;
}

void NpcManager::MapBuffer_Free() {
  if (m_MapBuffer) BaseUtil::BaseFreeXX<Npc*>(m_MapBuffer);
  m_MapBuffer = nullptr;
  m_BufferColumns = m_BufferRows = 0;
}

Npc* NpcManager::MapBuffer_Get(eng::Vec2 cell) {
  int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
  if (!m_MapBuffer || x < 0 || y < 0 || x >= m_BufferColumns || y >= m_BufferRows) return nullptr;
  return m_MapBuffer[y][x];
}

void NpcManager::MapBuffer_Set(eng::Vec2 cell, Npc* npc) {
  int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
  if (!m_MapBuffer || x < 0 || y < 0 || x >= m_BufferColumns || y >= m_BufferRows) return;
  m_MapBuffer[y][x] = npc;
}

void NpcManager::MapBuffer_Clear() {
  if (!m_MapBuffer) return;
  for (int y = 0; y < m_BufferRows; ++y)
    for (int x = 0; x < m_BufferColumns; ++x) m_MapBuffer[y][x] = nullptr;
}

void NpcManager::MapBuffer_Refresh() { MapBuffer_Rebuild(true); }

void NpcManager::MapBuffer_Rebuild(bool clearMarks) {
  if (!m_MapBuffer) return;
  MapBuffer_Clear();
  for (Npc* npc : GetList(NpcManagerTag_Candy)) {
    // A dying candy is still registered, but its cell must read as empty for the survivors to fall
    // into it.
    if (npc->GetState() == NpcState_Dying) continue;
    eng::Vec2 cell = npc->GetMapGrid();
    int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    // The sign is tested on the floats: -0.5 would truncate to 0 and pass as the first column or
    // row.
    if (cell.x < 0 || cell.y < 0 || x >= m_BufferColumns || y >= m_BufferRows) continue;
    // The first registered candy keeps a shared cell; the later one is left out and keeps its
    // selection mark.
    if (m_MapBuffer[y][x]) {
      ENG_LOGD("Error: NpcManager::MapBuffer_Refresh, has none ...\n");
      continue;
    }
    m_MapBuffer[y][x] = npc;
    if (clearMarks) npc->SetSelect(false);
  }
}

// ---- a new board -----------------------------------------------------------------

void NpcManager::Npc_InitShow() {
  BaseTiledMap* m = GetMap();
  if (!m) return;
  const int columns = static_cast<int>(m->m_MapSize.width), rows = static_cast<int>(m->m_MapSize.height);
  BoardRules::DrawNewBoard(columns, rows, Draws(), m_NewCandies);
  // The bottom row drops in first, each row above 0.08 s later.
  float delay = 0;
  size_t next = 0;
  for (int row = rows - 1; row >= 0; --row) {
    delay += 0.08f;
    // One cursor runs through the whole list, which therefore has to be ordered from the bottom
    // row up; an entry out of order would stop it for all later rows.
    for (; next < m_NewCandies.size() && m_NewCandies[next].cell.row == row; ++next) {
      const BoardRules::NewCandy& c = m_NewCandies[next];
      const eng::Vec2 cell(float(c.cell.column), float(row));
      const eng::Vec2 start = m->PointSwitch_MapGrid2Pos(cell) + eng::Vec2(0, static_cast<float>(c.dropHeight));
      if (Npc* npc = Load(c.colour, start, NpcManagerTag_Candy)) npc->InitShow(delay, cell);
    }
  }
  MapBuffer_Init(m->m_MapSize);
  // With ten rows the top one starts at 0.8 s, so the board is ready at 1.8 s.
  if (BoardLevel* level = GetLevel()) level->BoardStep(delay + 1.0f, BoardTag_Ready, "null");
}

// ---- the rules' view of the board --------------------------------------------------

BoardGrid& NpcManager::MirrorBoard(bool clearMarks) {
  MapBuffer_Rebuild(clearMarks);
  if (m_Mirror.Columns() != m_BufferColumns || m_Mirror.Rows() != m_BufferRows)
    m_Mirror.Resize(m_BufferColumns, m_BufferRows);
  for (int y = 0; y < m_BufferRows; ++y)
    for (int x = 0; x < m_BufferColumns; ++x) {
      Npc* npc = m_MapBuffer[y][x];
      // Id 0 stands for an empty cell.
      m_Mirror.Place({x, y}, npc ? npc->GetId() : 0);
    }
  return m_Mirror;
}

uint32_t NpcManager::SharedDraws::Next() { return static_cast<uint32_t>(BaseUtil::randNum(0)); }

BoardDraws& NpcManager::Draws() {
  if (m_SeededDraws) return *m_SeededDraws;
  return m_SharedDraws;
}

// No seed returns to the shared source; giving the same seed again restarts its sequence.
void NpcManager::SeedBoardDraws(std::optional<uint32_t> seed) {
  m_SeededDraws.reset();
  if (seed) m_SeededDraws.emplace(*seed);
}
