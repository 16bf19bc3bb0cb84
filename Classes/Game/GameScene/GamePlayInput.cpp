// What the play screen does with a touch when no screen layer is up: the
// four HUD buttons (pressed and released on the same button) and the board.
#include <cstdlib>

#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"

namespace {
const char* const kButtons[] = {"btn_back", "btn_bomb", "btn_paint", "btn_rand"};
void touchSound() { BaseMusic::Instance()->SoundControl("sound_touch.mp3"); }
}  // namespace

int GamePlay::GetTouchDir(eng::Vec2 start, eng::Vec2 end) {
  const int dx = std::abs(static_cast<int>(end.x - start.x));
  const int dy = std::abs(static_cast<int>(end.y - start.y));
  if (dx > dy) {
    if (dx <= 20) return 0;
    return end.x > start.x ? 2 : 4;
  }
  if (dy <= 20) return 0;
  return end.y > start.y ? 1 : 3;
}

void GamePlay::PlayTouchBegan(eng::Vec2 point) {
  if (!m_GameInitSucc) {
    ENG_LOGD("GamePlay::TouchAllBegan, m_GameInitSucc is false!");
    return;
  }
  for (const char* name : kButtons) {
    eng::Node* button = uiGetChild(kLayerHud, name);
    if (!button || !isTouchOnNode(button, point, true)) continue;
    m_PressedTag = button->getTag();
    uiPlay(button, "an1");
    return;
  }
}

bool GamePlay::IsPlayScreenButtonReleased(const char* name, eng::Vec2 point) {
  eng::Node* button = uiGetChild(kLayerHud, name);
  return button && isTouchOnNode(button, point, true) && button->isVisible() &&
         button->getTag() == m_PressedTag;
}

void GamePlay::PlayTouchEnded(eng::Vec2 point) {
  if (!m_GameInitSucc) {
    ENG_LOGD("GamePlay::TouchAllEnded, m_GameInitSucc is false!");
    return;
  }
  for (const char* name : kButtons)
    if (eng::Node* button = uiGetChild(kLayerHud, name)) uiPlay(button, "an0");

  SaveManager* save = SaveManager::Instance();
  if (IsPlayScreenButtonReleased("btn_back", point)) {
    touchSound();
    BackToMainMenu();
  } else if (IsPlayScreenButtonReleased("btn_bomb", point)) {
    touchSound();
    if (save->UseSkill(SavNum_Bomb)) {
      m_BombMode = true;
      PlayMenuShowTips(true, "请选择要炸掉的糖果");
    }
  } else if (IsPlayScreenButtonReleased("btn_paint", point)) {
    touchSound();
    if (save->UseSkill(SavNum_Paint)) {
      m_PaintMode = true;
      PlayMenuShowTips(true, "请选择要改变颜色的糖果");
    }
  } else if (IsPlayScreenButtonReleased("btn_rand", point)) {
    touchSound();
    NpcManager::Instance()->Npc_DoSkillRand();
  } else {
    PlayBoardTouch(point);
  }
}

void GamePlay::PlayBoardTouch(eng::Vec2 point) {
  m_touchDir = GetTouchDir(m_TouchStart, point);
  ENG_LOGD("GamePlay::TouchAllEnded, m_touchDir = %d", m_touchDir);
  if (!m_Map) return;
  const eng::Vec2 cell = m_Map->PointSwitch_Screen2MapGrid(point);
  const int gid = m_Map->GetTileGID("map_tag", cell);
  ENG_LOGD("GamePlay::TouchAllEnded, grid = (%f, %f), gid = %d", cell.x, cell.y, gid);
  NpcManager* board = NpcManager::Instance();
  // No tool is aimed at a candy whose death has begun, nor while candies
  // fall: the fall was worked out from the cells they left. Such a touch
  // goes to the board, which refuses it, and the tools stay armed.
  Npc* npc = board->Npc_IsMove() ? nullptr : board->GetLiveByMapGrid(cell);

  if (m_BombMode && npc) {
    m_BombMode = false;
    PlayMenuShowTips(false, "null");
    board->Npc_DoSkillBomb(cell);
  } else if (m_PaintMode && npc) {
    const eng::Vec2 p = convertToNodeSpace(m_Map->PointSwitch_MapGrid2Screen(npc->GetMapGrid()));
    m_PaintMode = false;
    PlayMenuShowTips(false, "null");
    npc->SetSelect(true);
    if (auto* menu = dynamic_cast<PaintMenu*>(MenuShow(kLayerPaint))) {
      menu->setPosition(360, p.y + 100);
      menu->SetSelectNpc(npc);
      menu->UpdateUI();
    }
  } else {
    board->Npc_DoTouch(cell);
  }
}
