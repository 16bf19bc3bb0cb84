// What the play screen does with a touch when no screen layer is up: the
// five HUD buttons (pressed and released on the same button) and the board.
#include <cmath>
#include <utility>

#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"

namespace {
const char* const kButtons[] = {"btn_back", "btn_pause", "btn_bomb", "btn_paint", "btn_rand"};
const char* const kBombTip = "请选择要炸掉的糖果";
const char* const kPaintTip = "请选择要改变颜色的糖果";
void touchSound() { BaseMusic::Instance()->SoundControl("sound_touch.mp3"); }

void sayCannotPay() {
  MsgMenu::Open(MsgMenu::NotEnoughDiamonds("道具用完了，再用一次", SaveManager::kSkillDiamondCost));
}
}  // namespace

int GamePlay::GetTouchDir(eng::Vec2 start, eng::Vec2 end) {
  // Each difference truncated as an int cast would, but kept a float: a
  // point however far out (or not a number) never passes through an int.
  const float dx = std::trunc(std::fabs(end.x - start.x));
  const float dy = std::trunc(std::fabs(end.y - start.y));
  if (std::isnan(dx) || std::isnan(dy)) return 0;
  if (dx > dy) {
    if (dx <= 20) return 0;
    return end.x > start.x ? 2 : 4;
  }
  if (dy <= 20) return 0;
  return end.y > start.y ? 1 : 3;
}

void GamePlay::PlayTouchBegan(eng::Vec2 point) {
  if (!IsGameInitSucc()) {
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
  PressCandyAt(point);
}

bool GamePlay::IsPlayScreenButtonReleased(const char* name, eng::Vec2 point) {
  eng::Node* button = uiGetChild(kLayerHud, name);
  return button && isTouchOnNode(button, point, true) && button->isVisible() && button->getTag() == m_PressedTag;
}

void GamePlay::PlayTouchEnded(eng::Vec2 point) {
  if (!IsGameInitSucc()) {
    ENG_LOGD("GamePlay::TouchAllEnded, m_GameInitSucc is false!");
    return;
  }
  for (const char* name : kButtons)
    if (eng::Node* button = uiGetChild(kLayerHud, name)) uiPlay(button, "an0");

  if (IsPlayScreenButtonReleased("btn_back", point)) {
    touchSound();
    BackToMainMenu();
  } else if (IsPlayScreenButtonReleased("btn_pause", point)) {
    touchSound();
    MenuShow(kLayerPause);
  } else if (IsPlayScreenButtonReleased("btn_bomb", point)) {
    touchSound();
    ArmTool(SavNum_Bomb);
  } else if (IsPlayScreenButtonReleased("btn_paint", point)) {
    touchSound();
    ArmTool(SavNum_Paint);
  } else if (IsPlayScreenButtonReleased("btn_rand", point)) {
    touchSound();
    UseShuffle();
  } else {
    PlayBoardTouch(point);
  }
}

void GamePlay::ArmTool(SavNumIndex slot) {
  if (m_Armed == slot || NpcManager::Instance()->IsFinished()) return;
  // The other tool's use comes back first, and may pay for this one; when
  // this one still cannot be paid, the other is armed again as it was.
  const std::optional<SavNumIndex> other = m_Armed;
  DisarmTool();
  if (HoldTool(slot)) return;
  if (other) HoldTool(*other);
  sayCannotPay();
}

bool GamePlay::HoldTool(SavNumIndex slot) {
  const SkillPaid paid = SaveManager::Instance()->HoldSkill(slot);
  if (paid == SkillPaid::None) return false;
  m_Armed = slot;
  m_ArmedPaid = paid;
  m_Hud.ShowTips(true, slot == SavNum_Bomb ? kBombTip : kPaintTip);
  return true;
}

void GamePlay::DisarmTool() {
  if (m_Armed) SaveManager::Instance()->RefundSkill(*m_Armed, m_ArmedPaid);
  m_Armed.reset();
  m_ArmedPaid = SkillPaid::None;
  m_Hud.ShowTips(false, "null");
}

void GamePlay::UseShuffle() {
  NpcManager* board = NpcManager::Instance();
  // While candies move or the level ends, the shuffle does nothing and costs nothing.
  if (board->IsFinished() || board->Npc_IsMove()) return;
  if (!SaveManager::Instance()->CanUseSkill(SavNum_Shuffle)) {
    sayCannotPay();
    return;
  }
  board->Npc_DoSkillRand();
}

SkillPaid GamePlay::TakeArmedPayment() {
  const SkillPaid paid = std::exchange(m_ArmedPaid, SkillPaid::None);
  m_Armed.reset();
  m_Hud.ShowTips(false, "null");
  return paid;
}

void GamePlay::GiveBackUnusedTools() {
  DisarmTool();
  if (auto* paint = dynamic_cast<PaintMenu*>(getChildByTag(kLayerPaint))) {
    paint->GiveBackUse();
    removeChildByTag(kLayerPaint, true);
  }
}

float GamePlay::PaintMenuY(BaseLayer& menu, float candyY) {
  constexpr float kGap = 8;            // between the candy and the menu's plate
  constexpr float kPopLargest = 1.1f;  // the menu's pop-in overshoots to 1.1
  const eng::Rect box = BaseUtil::ChildrenBox(menu.uiGet(1));
  const BaseTiledMap* map = GetMap();
  const float candyHalf = map ? map->m_TileSize.height / 2 : 0;
  const float above = candyY + candyHalf + kGap - box.minY() * kPopLargest;
  const float hudEdge = convertToNodeSpace({0, m_Level.HudEdgeAboveBoard()}).y;
  if (above + box.maxY() * kPopLargest <= hudEdge) return above;
  return candyY - candyHalf - kGap - box.maxY() * kPopLargest;
}

void GamePlay::PlayBoardTouch(eng::Vec2 point) {
  m_touchDir = GetTouchDir(m_TouchStart, point);
  ENG_LOGD("GamePlay::TouchAllEnded, m_touchDir = %d", m_touchDir);
  BaseTiledMap* map = GetMap();
  if (!map) return;
  const eng::Vec2 cell = map->PointSwitch_Screen2MapGrid(point);
  const int gid = map->GetTileGID("map_tag", cell);
  ENG_LOGD("GamePlay::TouchAllEnded, grid = (%f, %f), gid = %d", cell.x, cell.y, gid);
  NpcManager* board = NpcManager::Instance();
  // No tool is aimed at a candy whose death has begun, nor while candies
  // fall: the fall was worked out from the cells they left. Such a touch
  // goes to the board, which refuses it, and the tools stay armed.
  Npc* npc = board->Npc_IsMove() ? nullptr : board->GetLiveByMapGrid(cell);

  if (IsBombMode() && npc) {
    const SkillPaid paid = TakeArmedPayment();
    SaveManager::Instance()->KeepSkill(SavNum_Bomb, paid);  // it fires: the use is final
    board->Npc_DoSkillBomb(cell);
  } else if (IsPaintMode() && npc) {
    const eng::Vec2 p = convertToNodeSpace(map->PointSwitch_MapGrid2Screen(npc->GetMapGrid()));
    npc->SetSelect(true);
    // The colour choice carries the payment, still held: a colour makes it
    // final, closed without one it gives it back.
    const SkillPaid paid = TakeArmedPayment();
    if (auto* menu = dynamic_cast<PaintMenu*>(MenuShow(kLayerPaint))) {
      menu->setPosition(360, PaintMenuY(*menu, p.y));
      menu->SetSelectNpc(npc);
      menu->SetPaid(paid);
      menu->UpdateUI();
    } else {
      SaveManager::Instance()->RefundSkill(SavNum_Paint, paid);
    }
  } else {
    board->Npc_DoTouch(cell);
  }
}
