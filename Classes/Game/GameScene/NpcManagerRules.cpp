// Board rules around the clear: the end of a level, combo and pass banners,
// fireworks, and the shuffle and bomb tools.
#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"

namespace {
constexpr int kPassBannerId = 11;
constexpr int kFirstComboBannerId = 12;
constexpr int kLastComboBannerId = 14;
constexpr int kFireworkId = 15;
constexpr float kShuffleTime = 0.2f;
constexpr float kRecheckDelay = 0.2f;  // an end check waits this long for moving candies
}  // namespace

eng::Vec2 NpcManager::BannerPosition() {
  BaseTiledMap* m = GetMap();
  if (!m) return {};
  return m->PointSwitch_MapGrid2Pos({m->m_MapSize.width / 2, 1}) + eng::Vec2(-m->m_TileSize.width / 2, 0);
}

void NpcManager::Npc_DoFinshiLater(float delay) {
  if (BoardLevel* level = GetLevel()) level->BoardStep(delay, BoardTag_CheckEnd, "null");
}

void NpcManager::Npc_DoFinshi() {
  if (m_Finished) return;
  // Cells are read from positions: the board is judged once every candy
  // stands in its cell, not on its way there.
  if (Npc_IsMove()) {
    Npc_DoFinshiLater(kRecheckDelay);
    return;
  }
  if (Npc_CheckClear()) return;
  float delay = 0;
  // Copy: nothing dies during the loop, but stay safe against list changes.
  const auto candies = GetList(NpcManagerTag_Candy);
  const std::vector<Npc*> list(candies.begin(), candies.end());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->GetState() == NpcState_Dying) continue;
    list[i]->DestoryWithBlink(delay, BoardRules::kEndBonusPerCandy);
    delay += i <= 9 ? 0.2f : 0.05f;
  }
  m_Finished = true;
  if (BoardLevel* level = GetLevel()) {
    level->BoardStep(delay + 3.0f, BoardTag_LevelEnd, "null");
    level->OnBoardEnds();
  }
}

void NpcManager::Npc_ShowComb(int cellCount) {
  if (cellCount < 4) m_ComboCount = 0;
  else ++m_ComboCount;
  if (m_ComboCount < 1) return;
  int id = BaseUtil::randNum2(kFirstComboBannerId, kLastComboBannerId, 0);
  Load(id, BannerPosition(), NpcManagerTag_Show);
}

void NpcManager::Npc_ShowPass() {
  if (m_PassShown) return;
  SaveManager* save = SaveManager::Instance();
  if (save->GetNumData(SavNum_Score) < save->GetLevelTarget()) return;
  m_PassShown = true;
  Load(kPassBannerId, BannerPosition(), NpcManagerTag_Show);
}

void NpcManager::Npc_ShowYanHua(int count, bool start) {
  if (start && count > 0) m_YanHuaLeft = count;
  if (m_YanHuaLeft < 1) return;
  --m_YanHuaLeft;
  BaseMusic::Instance()->SoundControl("sound_yanhua_1.mp3");
  BaseTiledMap* m = GetMap();
  if (m) {
    int column = BaseUtil::randNum2(1, static_cast<int>(m->m_MapSize.width) - 2, 0);
    LoadByMapGrid(kFireworkId, {float(column), -1}, NpcManagerTag_Show);
  }
  float wait = static_cast<float>(BaseUtil::randNum2(50, 500, 0)) / 1000.0f;
  if (BoardLevel* level = GetLevel()) level->BoardStep(wait, BoardTag_Firework, "null");
}

void NpcManager::Npc_DoSkillRand() {
  if (m_Finished || Npc_IsMove()) return;
  if (!SaveManager::Instance()->UseSkill(SavNum_Shuffle)) return;
  // Dying candies stay where they die: swapping one would leave a gap that
  // no fall ever closes.
  m_ShufflePool.clear();
  for (Npc* npc : GetList(NpcManagerTag_Candy))
    if (npc->GetState() != NpcState_Dying) m_ShufflePool.push_back(npc);
  BoardRules::ShufflePairs(static_cast<int>(m_ShufflePool.size()), Draws(), m_ShuffleTaken, m_ShufflePairs);
  for (const auto& [d, f] : m_ShufflePairs) {
    Npc* first = m_ShufflePool[static_cast<size_t>(d)];
    Npc* second = m_ShufflePool[static_cast<size_t>(f)];
    const eng::Vec2 firstCell = first->GetMapGrid(), secondCell = second->GetMapGrid();
    first->MoveToMapGrid(secondCell, kShuffleTime);
    second->MoveToMapGrid(firstCell, kShuffleTime);
  }
  // A shuffle may leave no group, and then the level ends as after a clear.
  Npc_DoFinshiLater(kShuffleTime + kRecheckDelay);
}

void NpcManager::Npc_DoSkillBomb(eng::Vec2 cell) {
  // A second fall started over a running one sends candies off the board.
  if (Npc_IsMove()) return;
  BoardCell square[BoardRules::kBombCells];
  BoardRules::BombSquare({static_cast<int>(cell.x), static_cast<int>(cell.y)}, square);
  m_GroupCells.clear();
  for (const BoardCell& c : square) m_GroupCells.emplace_back(float(c.column), float(c.row));
  Npc_DoClear(&m_GroupCells, cell);
}
