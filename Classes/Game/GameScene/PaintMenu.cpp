#include "Game/GameScene/PaintMenu.h"

#include <string>
#include <utility>
#include "Game/GameScene/Npc.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"

#include "eng/base/Log.h"

namespace {
int pieceTag(int colour) { return colour + 1; }
// After a recolour the board is checked for a group, once the menu is gone.
constexpr float kEndCheckDelay = 0.3f;
}  // namespace

void PaintMenu::InitRes() {
  uiLoad(1, "paint_menu.csb", {0, 0});
  UpdateUI();
}

void PaintMenu::SetSelectNpc(Npc* npc) {
  m_SelectNpc.reset(npc);
  m_ForCandy = npc != nullptr;
}

void PaintMenu::GiveBackUse() {
  SaveManager::Instance()->RefundSkill(SavNum_Paint, m_Paid);
  m_Paid = SkillPaid::None;
}

Npc* PaintMenu::GetColourPiece(int colour) { return dynamic_cast<Npc*>(getChildByTag(pieceTag(colour))); }

void PaintMenu::Update(float) {
  // The candy went (the board was freed) or began to die (the level ends):
  // there is nothing left to recolour.
  if (m_ForCandy && !IsClosing()) {
    const Npc* selected = m_SelectNpc.get();
    if (!selected || selected->GetState() == NpcState_Dying) {
      GiveBackUse();
      CloseSelf();
      return;
    }
  }
  if (!m_Refresh) return;
  m_Refresh = false;
  if (Npc* selected = m_SelectNpc.get()) BuildColourRow(*selected);
}

// The four other colours, in id order, 100 units apart and centred.
void PaintMenu::BuildColourRow(const Npc& selected) {
  int k = 0;
  for (int colour = 1; colour <= kColours; ++colour) {
    removeChildByTag(pieceTag(colour), true);
    if (colour == selected.GetId()) continue;
    Npc* piece = eng::create<Npc>();
    if (!piece) continue;
    piece->LoadNpc(colour);
    if (eng::Node* look = piece->uiGet(1)) look->setName("colour_" + std::to_string(colour));
    piece->setPosition(100.0f * static_cast<float>(k) - 150.0f, 0);
    addChild(piece, pieceTag(colour), pieceTag(colour));
    ++k;
  }
}

void PaintMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const eng::Vec2 point = getTouch(touch, event);
  if (ReleasedButton(point) == "btn_close") {
    PlayTouchSound();
    CloseWithoutColour();
  }
  // A candy freed meanwhile (the board was cleared under the menu) reads as
  // none here, so a colour tap can never reach it.
  Npc* selected = m_SelectNpc.get();
  if (!selected) return;
  if (Npc* piece = ColourPieceAt(point)) Recolour(*selected, piece->getTag() - 1);
}

bool PaintMenu::OnBackKey() {
  CloseWithoutColour();
  return true;
}

void PaintMenu::CloseWithoutColour() {
  if (Npc* selected = m_SelectNpc.get()) selected->SetSelect(false);
  GiveBackUse();
  if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerPaint);
}

void PaintMenu::FocusItems(std::vector<eng::Node*>& out) {
  MenuLayer::FocusItems(out);
  for (int colour = 1; colour <= kColours; ++colour)
    if (Npc* piece = GetColourPiece(colour))
      if (eng::Node* look = piece->uiGet(1)) out.push_back(look);
}

eng::Node* PaintMenu::DigitItem(int digit) {
  int k = 0;
  for (int colour = 1; colour <= kColours; ++colour)
    if (Npc* piece = GetColourPiece(colour); piece && ++k == digit) return piece->uiGet(1);
  return nullptr;
}

Npc* PaintMenu::ColourPieceAt(eng::Vec2 point) {
  for (int colour = 1; colour <= kColours; ++colour) {
    Npc* piece = GetColourPiece(colour);
    if (piece && isTouchOnNode(piece->uiGet(1), point, true)) return piece;
  }
  return nullptr;
}

// The old candy leaves without a death, sound or score; the new one stands
// in its cell at once.
void PaintMenu::Recolour(Npc& selected, int colour) {
  ENG_LOGD("PaintMenu::onTouchEnded Touch idExecl = %d", colour);
  PlayTouchSound();
  const eng::Vec2 cell = selected.GetMapGrid();
  NpcManager* board = NpcManager::Instance();
  board->Free(&selected);
  m_SelectNpc.reset();
  board->LoadByMapGrid(colour, cell, NpcManagerTag_Candy);
  // The use bought its recolour: final now, and written.
  SaveManager::Instance()->KeepSkill(SavNum_Paint, std::exchange(m_Paid, SkillPaid::None));
  board->Npc_DoFinshiLater(kEndCheckDelay);
  if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerPaint);
}

void PaintMenu::LayoutMissing() {
  if (Npc* selected = m_SelectNpc.get()) selected->SetSelect(false);
  GiveBackUse();
}
