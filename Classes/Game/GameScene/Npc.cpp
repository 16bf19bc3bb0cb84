/*
 * Sets up a board piece from its table row and carries it through moves, entry, death and banner
 * steps. A step starts an engine action with a tag; when it ends, actCallFun receives the tag and
 * starts the next step or finishes the chain. m_MoveTarget holds the destination while a move runs
 * and is kNoCell otherwise. Deaths set the dying state at once, but the piece stays until its last
 * step hands it to the registry for freeing.
 */
#include "Game/GameScene/Npc.h"

#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/NpcManager.h"
#include "eng/actions/Actions.h"
#include "eng/base/Log.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Text.h"

namespace {

// Npc.csv columns.
constexpr int kColKind = 2;
constexpr int kColFile = 3;
constexpr int kColLoopAnim = 4;
constexpr int kColPicture = 5;
constexpr int kColBurst = 6;

// Kinds 2 and 5 are handled alike.
enum NpcKind { kKindCandy = 1, kKindBurst = 2, kKindPassBanner = 3, kKindComboBanner = 4, kKindBurst2 = 5 };

// Tags that follow one another: 3 then 1 (jump, then move), 5 then 6 (blink), 7 then 8 (entry), 9
// then 10 (combo banner), 11 then 12 (pass banner), 13 then 14 (a lone candy's ring).
enum NpcTag {
  kTagNone = 0,  // a step that ends in nothing: no call-back follows
  kTagMoved = 1,
  kTagMovedToPos = 2,
  kTagJumped = 3,
  kTagDie = 4,
  kTagBlinked = 5,
  kTagDieAfterBlink = 6,
  kTagEntryStart = 7,
  kTagEntryLanded = 8,
  kTagComboShown = 9,
  kTagComboDone = 10,
  kTagPassShown = 11,
  kTagPassSettle = 12,
  kTagNoGroupHeld = 13,
  kTagNoGroupFaded = 14,
};

// A lone candy's ring: shown a moment, then faded out.
constexpr float kNoGroupHold = 0.3f;
constexpr float kNoGroupFade = 0.5f;

// Gives "" for a missing cell, so callers can build a std::string from the result.
const char* cell(int row, int col) {
  const char* s = CSVFileReader::Instance()->GetTableData(CSVTable_Npc, row, col);
  return s ? s : "";
}

NpcManager* board() { return NpcManager::Instance(); }
// Null while the board has no map; callers check before converting cells.
BaseTiledMap* map() { return board()->GetMap(); }

void sound(const char* file) { BaseMusic::Instance()->SoundControl(file); }

}  // namespace

Npc::Npc() = default;

void Npc::Update(float) {}
void Npc::FreeNpc() {}
void Npc::ToStatus(NpcState) {}

void Npc::LoadNpc(int id) {
  m_Id = id;
  // An id below 1 has no row: the piece keeps kind 0 and the constructed state.
  if (id < 1) return;
  m_Kind = CSVFileReader::Instance()->GetTableDataInt(CSVTable_Npc, id, kColKind);
  m_State = NpcState_Alive;
  switch (m_Kind) {
    case kKindCandy: {
      // The layout must be loaded before the icon and the ring are set, since both are looked up
      // inside it.
      eng::Node* layout = uiLoad(1, cell(id, kColFile), {0, 0});
      if (!BaseUtil::strIsNULL(cell(id, kColLoopAnim)) && layout) uiPlay(layout, cell(id, kColLoopAnim), true);
      if (!BaseUtil::strIsNULL(cell(id, kColPicture))) SetIconByName(cell(id, kColPicture));
      SetSelect(false);
      break;
    }
    case kKindBurst:
    case kKindBurst2:
      ParticleCreate(3, cell(id, kColFile), {0, 0});
      // A burst removes itself after one second. Score 0 shows no points, and since its kind is
      // not candy, its death makes no sound and no further burst.
      Destory(1.0f, 0);
      break;
    case kKindPassBanner:
    case kKindComboBanner: {
      eng::Node* picture = uiImgLoad(1, cell(id, kColPicture), {0, 0});
      // Rise, fade in and shrink into place together; a relative rise, so it
      // starts from wherever the registry places the banner.
      runAction(eng::MoveBy::create(0.3f, {0, 120}));
      if (picture) {
        picture->setOpacity(10);
        actFadeIn(picture, 0.3f, kTagNone);
      }
      // Starts ten times too large and shrinks within 0.3 seconds. The end of this scaling, not of
      // the rise or the fade, carries the tag that leads to the next step.
      setScale(10.0f);
      const bool pass = m_Kind == kKindPassBanner;
      actScale(this, 0.3f, pass ? 1.0f : 1.5f, pass ? kTagPassShown : kTagComboShown, "null");
      break;
    }
    default: break;
  }
}

// ---- selection, cells and moves ------------------------------------------

void Npc::SetSelect(bool selected) {
  m_Select = selected;
  if (eng::Node* mark = uiGetChild(1, "img_select")) {
    // A ring fading as a lone candy's answer gives way to any new selection.
    mark->stopActionByTag(kTagNoGroupHeld);
    // A fade left running would end in SetSelect(false) and take away the new selection.
    mark->stopActionByTag(kTagNoGroupFaded);
    mark->setOpacity(255);
    mark->setVisible(selected);
  }
}

void Npc::ShowNoGroup() {
  // This also resets a ring still fading from an earlier tap. IsSelect stays true for the 0.3
  // seconds of holding and the 0.5 of fading, until kTagNoGroupFaded clears it.
  SetSelect(true);
  if (eng::Node* mark = uiGetChild(1, "img_select")) actDelayTime(mark, kNoGroupHold, kTagNoGroupHeld, "null");
}

void Npc::SetPressed(bool pressed) {
  m_Pressed = pressed;
  eng::Node* icon = uiGetChild(1, "img_icon");
  if (!icon) return;
  icon->setScale(pressed ? 0.86f : 1.0f);
  icon->setColor(pressed ? eng::Color3B(215, 205, 215) : eng::Color3B::white());
}

eng::Vec2 Npc::GetMapGrid() {
  BaseTiledMap* m = map();
  return m ? m->PointSwitch_Pos2MapGrid(getPosition()) : kNoCell;
}

void Npc::SetMapGrid(eng::Vec2 c) {
  if (BaseTiledMap* m = map()) setPosition(m->PointSwitch_MapGrid2Pos(c));
}

// The cell where the last MoveToMapGrid or MoveToPos ended. While a later move runs this is still
// the old cell; before any has ended, the cell comes from the current position.
eng::Vec2 Npc::GetLogicGrid() { return m_LogicGrid != kNoCell ? m_LogicGrid : GetMapGrid(); }

bool Npc::IsInMove() const { return m_MoveTarget != kNoCell; }

void Npc::MoveToMapGrid(eng::Vec2 c, float duration) {
  BaseTiledMap* m = map();
  if (!m) return;
  m_MoveTarget = c;
  // Zero or a negative duration means the default of half a second.
  if (duration <= 0) duration = 0.5f;
  actMoveTo(this, duration, m->PointSwitch_MapGrid2Pos(c), kTagMoved, "Npc_MoveToMapGrid");
}

void Npc::MoveToPos(eng::Vec2 position, float duration) {
  BaseTiledMap* m = map();
  if (!m) return;
  if (duration <= 0) duration = 0.5f;
  // The target is the cell that holds the point, but the piece stops at the exact point, not at
  // the cell's place.
  m_MoveTarget = m->PointSwitch_Pos2MapGrid(position);
  actMoveTo(this, duration, position, kTagMovedToPos, "Npc_MoveToPos");
}

void Npc::JumpToMapGrid(eng::Vec2 c, float duration) {
  // Kept through the hop: when the rise of 50 ends, actCallFun reads it to start the move to the
  // cell.
  m_MoveTarget = c;
  actEaseIn(this, duration, getPosition() + eng::Vec2(0, 50), kTagJumped, "Npc_JumpToMapGrid");
}

void Npc::InitShow(float delay, eng::Vec2 c) {
  setVisible(false);
  // The piece waits unseen. IsInMove stays false until StartEntryMove sets the target.
  actDelayTime(this, delay, kTagEntryStart, "null");
  m_EntryGrid = c;
}

void Npc::StartEntryMove() {
  BaseTiledMap* m = map();
  m_MoveTarget = m_EntryGrid;
  setVisible(true);
  if (m) actMoveTo(this, 0.6f, m->PointSwitch_MapGrid2Pos(m_EntryGrid), kTagEntryLanded, "Npc_MoveToMapGrid");
}

// ---- death -----------------------------------------------------------------

void Npc::Destory() {
  // Set before the animation, so other code can tell a dying piece while it is still on the board.
  m_State = NpcState_Dying;
  actScale2(this, 0.2f, 1.2f, 0.2f, 0.1f, kTagDie, "null");
}

void Npc::Destory(float delay, int score) {
  m_State = NpcState_Dying;
  actDelayTime(this, delay, kTagDie, "null");
  if (score >= 1) {
    // The cell is read now, while the piece is still in place; the points get it and the cell one
    // row less.
    eng::Vec2 c = GetMapGrid();
    if (BoardPoints* points = board()->GetPoints()) points->ShowCandyPoints(score, c, {c.x, c.y - 1});
  }
}

void Npc::DestoryWithBlink(float delay, int bonus) {
  m_State = NpcState_Dying;
  // Delay and bonus wait here until the blinking ends. With a delay of 0.4, the piece goes after
  // 1.5 + 0.4 = 1.9 seconds, and the bonus is added then.
  m_BlinkDelay = delay;
  m_EndBonus = static_cast<float>(bonus);
  actBlink(this, 1.5f, 10, kTagBlinked, "null");
}

void Npc::CreateDeathBurst() {
  int burst = CSVFileReader::Instance()->GetTableDataInt(CSVTable_Npc, m_Id, kColBurst);
  // The burst is a piece of its own, loaded at this one's position, so it outlasts the candy.
  board()->Load(burst, getPosition(), NpcManagerTag_Burst);
}

void Npc::actCallFun(eng::Node*, int tag, const std::string& name) {
  switch (tag) {
    case kTagMoved:
    case kTagMovedToPos:
      // The target must be copied before it is cleared.
      m_LogicGrid = m_MoveTarget;
      m_MoveTarget = kNoCell;
      break;
    case kTagJumped: MoveToMapGrid(m_MoveTarget, 0.16f); break;
    case kTagDie:
      if (m_Kind == kKindCandy) {
        sound("sound_dead.mp3");
        CreateDeathBurst();
      }
      // Freeing waits for the end of the frame because this call-back is still running on the
      // piece.
      board()->FreeAtFrameEnd(this);
      return;
    case kTagBlinked: actDelayTime(this, m_BlinkDelay, kTagDieAfterBlink, "null"); break;
    case kTagDieAfterBlink:
      if (m_Kind == kKindCandy) {
        sound("sound_dead.mp3");
        if (m_EndBonus > 0)
          if (BoardPoints* points = board()->GetPoints()) points->AddEndBonus(static_cast<int>(m_EndBonus));
        CreateDeathBurst();
      }
      board()->FreeAtFrameEnd(this);
      return;
    case kTagEntryStart: StartEntryMove(); break;
    case kTagEntryLanded:
      m_MoveTarget = kNoCell;
      // Only the piece entering column 0 plays the sound, so a row landing together is heard once.
      if (m_EntryGrid.x == 0) sound("sound_init.mp3");
      break;
    case kTagComboShown:
    case kTagPassShown:
      sound(tag == kTagComboShown ? "sound_comb.mp3" : "sound_pass.mp3");
      // The flashing loops without end; the delay below, on the banner itself, decides when it
      // stops.
      actFadeInOutLoop(uiGet(1), 0.05f, kTagNone);
      actDelayTime(this, 0.5f, tag == kTagComboShown ? kTagComboDone : kTagPassSettle, "null");
      break;
    case kTagComboDone:
      board()->Npc_ShowYanHua(4, true);
      board()->FreeAtFrameEnd(this);
      return;
    case kTagPassSettle: {
      if (eng::Node* picture = uiGet(1)) {
        // Stops the flashing, which may be halfway through a fade, hence the full opacity below.
        picture->stopAllActions();
        picture->setOpacity(255);
      }
      if (BaseTiledMap* m = map()) {
        // On a map 10 cells wide this is cell (8, -2). The banner stays there, shrunk to 0.3, and
        // is not freed here.
        actMoveTo(this, 0.5f, m->PointSwitch_MapGrid2Pos({m->m_MapSize.width - 2, -2}), kTagNone);
        actScale(this, 0.3f, 0.3f, kTagNone);
      }
      break;
    }
    case kTagNoGroupHeld:
      if (eng::Node* mark = uiGetChild(1, "img_select")) actFadeOut(mark, kNoGroupFade, kTagNoGroupFaded, "null");
      break;
    case kTagNoGroupFaded: SetSelect(false); break;
    default: break;
  }
  (void)name;
}

// ---- icon, collision, copies, names ------------------------------------------

void Npc::SetIcon(Npc* other) {
  if (other) SetIconByName(other->m_IconName);
}

void Npc::SetIconByName(const std::string& name) {
  // Remembered even when there is no icon node, so SetIcon can still copy it to another piece.
  m_IconName = name;
  if (auto* icon = dynamic_cast<eng::ImageView*>(uiGetChild(1, "img_icon"))) icon->loadTexture(name);
}

eng::Rect Npc::GetCollision() { return GetCollision("size"); }

eng::Rect Npc::GetCollision(const std::string& name) {
  eng::Rect box(0, 0, 0, 0);
  eng::Node* layout = uiGet(1);
  if (!layout) return box;
  // Without a child of that name the box has no size and sits at the layout's origin.
  if (eng::Node* c = layout->getChildByName(name)) box = eng::unrotatedBoxInParent(*c);
  box.origin = layout->convertToWorldSpace(box.origin);
  return box;
}

bool Npc::IsCollision(Npc* other) {
  if (!other) return false;
  return GetCollision().intersectsRect(other->GetCollision());
}

// Copies id, kind, state and the look, but not the selection, moves, icon name or registry tag.
// The copy has no parent and is not registered; the caller places it.
Npc* Npc::CreateClone() {
  Npc* copy = eng::create<Npc>();
  copy->m_Id = m_Id;
  copy->m_Kind = m_Kind;
  copy->m_State = m_State;
  if (eng::Node* clone = uiCreateClone(uiGet(1))) {
    clone->setPosition(0, 0);
    copy->addChild(clone, 1, 1);
  }
  return copy;
}

void Npc::SetNpcName(const std::string& text, eng::Color4B color) {
  auto* label = dynamic_cast<eng::Text*>(getChildByTag(2));
  if (!label) return;
  label->setString(text);
  label->setTextColor(color);
  // The text "null" stands for no name and hides the label; GetNpcName likewise answers "null"
  // when there is no label.
  if (text == "null") label->setVisible(false);
}

std::string Npc::GetNpcName() {
  auto* label = dynamic_cast<eng::Text*>(getChildByTag(2));
  return label ? label->getString() : "null";
}

std::string Npc::GetRandName() {
  auto* csv = CSVFileReader::Instance();
  int xing = BaseUtil::randNum2(1, csv->GetTableRowCount(CSVTable_NameXing), 0);
  int ming = BaseUtil::randNum2(1, csv->GetTableRowCount(CSVTable_NameMing), 0);
  const char* a = csv->GetTableData(CSVTable_NameXing, xing, 1);
  const char* b = csv->GetTableData(CSVTable_NameMing, ming, 1);
  // A missing cell adds nothing to the name.
  return std::string(a ? a : "") + (b ? b : "");
}
