/*
 * Turns pointer, touch and key input into one aimed cell and shows there what a touch or the armed
 * tool would do. The input methods only record state; Refresh, run each frame, picks the aim and
 * updates the marks. It compares cell, tool and board signature with what was last shown, so
 * NpcManager works out a preview only after a change.
 */
#include "Game/GameScene/BoardAim.h"

#include "Base/BaseTiledMap.h"
#include "Game/GameScene/NpcManager.h"

namespace {
// The remainder of a negative number is negative in C++, hence the second step: with 8 columns, -1
// becomes 7 and 8 becomes 0.
int wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }

bool onBoard(const BaseTiledMap& map, eng::Vec2 cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < map.m_MapSize.width && cell.y < map.m_MapSize.height;
}
}  // namespace

void BoardAim::PointerMoved(eng::Vec2 point) {
  m_Pointer = point;
  m_Keys = false;
}

void BoardAim::TouchHeld(bool held) {
  m_TouchHeld = held;
  if (held) m_Keys = false;
}

void BoardAim::ResetCursor(const BaseTiledMap& map) {
  // The cast to int before halving keeps the cursor on a whole cell: 9 columns give 4, not 4.5.
  m_Cursor = {static_cast<float>(static_cast<int>(map.m_MapSize.width) / 2),
              static_cast<float>(static_cast<int>(map.m_MapSize.height) / 2)};
}

void BoardAim::MoveCursor(int columns, int rows, const BaseTiledMap& map) {
  m_Cursor = {static_cast<float>(wrap(static_cast<int>(m_Cursor.x) + columns, static_cast<int>(map.m_MapSize.width))),
              static_cast<float>(wrap(static_cast<int>(m_Cursor.y) + rows, static_cast<int>(map.m_MapSize.height)))};
}

std::optional<eng::Vec2> BoardAim::AimCell(BaseTiledMap& map) const {
  // A change of map leaves m_Cursor as it was, so it is checked against the present board.
  if (m_Keys) return onBoard(map, m_Cursor) ? std::optional(m_Cursor) : std::nullopt;
  if (!m_Pointer) return std::nullopt;
  const eng::Vec2 cell = map.PointSwitch_Screen2MapGrid(*m_Pointer);
  return onBoard(map, cell) ? std::optional(cell) : std::nullopt;
}

// Changes whenever a candy comes, goes, recolours or stands in another cell.
uint64_t BoardAim::BoardSignature() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int v) { h = (h ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 1099511628211ull; };
  for (Npc* npc : NpcManager::Instance()->GetList(NpcManagerTag_Candy)) {
    // A dying candy is left out, so the signature changes as soon as it starts to die.
    if (npc->GetState() == NpcState_Dying) continue;
    const eng::Vec2 cell = npc->GetMapGrid();
    mix(npc->GetId());
    mix(static_cast<int>(cell.x));
    mix(static_cast<int>(cell.y));
  }
  return h;
}

void BoardAim::Refresh(const Frame& frame) {
  // Attach runs even for a null map, to drop the old marks. When it has rebuilt them, m_Shown must
  // go too, or an unchanged aim would leave the new marks blank.
  if (m_Marks.Attach(frame.map)) m_Shown.reset();
  if (!frame.map) return;
  if (m_Keys && frame.boardInView) m_Marks.ShowCursor(m_Cursor);
  else m_Marks.HideCursor();

  NpcManager* board = NpcManager::Instance();
  const std::optional<eng::Vec2> aim =
      frame.boardTakesInput && !m_TouchHeld && !board->Npc_IsBusy() ? AimCell(*frame.map) : std::nullopt;
  if (!aim) {
    m_Marks.HidePreview();
    // Forgotten so that the preview is drawn again when the aim returns to the same cell.
    m_Shown.reset();
    return;
  }
  const Shown now{*aim, frame.tool, BoardSignature()};
  if (m_Shown == now) return;
  m_Shown = now;
  const NpcManager::Preview preview = frame.tool == Tool::Bomb    ? board->Npc_PreviewBomb(*aim)
                                      : frame.tool == Tool::Paint ? board->Npc_PreviewPaint(*aim)
                                                                  : board->Npc_PreviewTouch(*aim);
  // m_Shown stays set for an empty preview as well, so it is not asked for again every frame.
  if (preview.cells.empty()) m_Marks.HidePreview();
  else m_Marks.ShowPreview(preview.cells, preview.points);
}
