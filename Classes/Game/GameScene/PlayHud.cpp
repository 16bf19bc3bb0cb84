/*
 * Shows the score and carries cleared candies' points to it. Points come in through the
 * BoardPoints calls, wait in m_Flying beside their label, and go into the save data when the
 * label's last timed step comes back to OnStep. Update then walks m_ShownScore up to the saved
 * score, so the shown number may lag behind the real one. Texts are rewritten in Update after
 * RequestRefresh has set a flag, which the save data's hook does too.
 */
#include "Game/GameScene/PlayHud.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Base/BaseLayer.h"
#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/FrameEndRelease.h"
#include "Game/GameScene/GamePlayIds.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/scene/Director.h"
#include "eng/ui/Text.h"

namespace {

// The largest a score label grows (its pop, and the sum's pulse).
constexpr float kLabelLargest = 1.2f;

// The HUD's timed steps. A candy's points: scaled in, waited, arrived at
// the score, shrunk (and added). A group's sum: shown long enough.
enum HudStep {
  // A tag is given to an action and comes back to OnStep, which starts the next one: 10, 11, 12,
  // 13 for a candy's label. 14 stands alone and ends a sum.
  HudStep_LabelScaledIn = 10,
  HudStep_LabelWaited = 11,
  HudStep_LabelArrived = 12,
  HudStep_LabelShrunk = 13,
  HudStep_SumDone = 14,
};

}  // namespace

// The hook just sets a flag, so several save changes between two Updates cost one rewrite of the
// texts. Both registrations are the last members declared, so they are destroyed before m_Flying
// and m_Steps, which the board's calls use.
PlayHud::PlayHud(BaseLayer& owner) : m_Owner(owner) {
  m_AsBoardPoints = NpcManager::Instance()->SetPoints(this);
  // The score and every count the HUD shows live in the save data.
  m_SaveRefresh = SaveManager::SetUiRefreshHook([this] { RequestRefresh(); });
}

// Held weakly: the HUD does not keep the map alive, so m_Map is tested before a cell is converted.
void PlayHud::AttachMap(BaseTiledMap* map) { m_Map.reset(map); }

void PlayHud::BeginLevel() {
  // Starting level with the saved score leaves nothing to count up, so an old total does not roll
  // by at the start.
  m_ShownScore = SaveManager::Instance()->GetNumData(SavNum_Score);
  m_BonusTotal = 0;
  for (const char* name : {"score_show", "score_show_sum", "show_finish_jiangli", "show_tips"})
    if (eng::Node* n = m_Owner.uiGetChild(kLayerHud, name)) n->setVisible(false);
  if (eng::Node* score = m_Owner.uiGetChild(kLayerHud, "txt_score_curr")) {
    m_Owner.uiText(score, std::to_string(m_ShownScore));
    // A pop in place greets the level: the score never leaves its plate
    // blank nor crosses the caption above it.
    if (!m_ScoreHome) m_ScoreHome = score->getPosition();
    // A pop still running from before would go on changing the scale set below.
    score->stopAllActions();
    score->setPosition(*m_ScoreHome);
    score->setScale(0.6f);
    m_Steps->actScale(score, 0.3f, 1.0f, PlayTag_None);
  }
  RequestRefresh();
}

// A saved score below the shown one is not a reason to update: Update counts upward, and
// BeginLevel is what brings the number down.
bool PlayHud::UpdateDue() const {
  return m_Owner.uiGet(kLayerHud) && (m_Refresh || m_ShownScore < SaveManager::Instance()->GetNumData(SavNum_Score));
}

void PlayHud::Update() {
  if (!m_Owner.uiGet(kLayerHud)) return;
  SaveManager* save = SaveManager::Instance();
  const int score = save->GetNumData(SavNum_Score);
  if (m_ShownScore < score) {
    const long long d = static_cast<long long>(score) - m_ShownScore;  // both ends of int apart fit
    // With 100 shown and 200 saved, d is 100 and the step 20, then 80 gives 16, so the count slows
    // as it nears the end. From 5 down it goes by 1, because d / 5 would reach 0 below 5 and the
    // count would stall.
    m_ShownScore = BaseUtil::ClampToInt(m_ShownScore + (d <= 5 ? 1 : d / 5));
    m_Owner.uiText(m_Owner.uiGetChild(kLayerHud, "txt_score_curr"), std::to_string(m_ShownScore));
  }
  if (!m_Refresh) return;
  // Cleared before the texts are written, so a request made meanwhile stays for the next Update.
  m_Refresh = false;
  auto text = [this](const char* name, int value) {
    m_Owner.uiText(m_Owner.uiGetChild(kLayerHud, name), std::to_string(value));
  };
  text("txt_level", save->GetNumData(SavNum_Level));
  text("txt_level_score", save->GetLevelTarget());
  text("txt_score_max", save->GetSavedBest());  // never a best the file has not got
  text("txt_diamond", save->GetNumData(SavNum_Diamond));
  const struct {
    const char* button;
    SavNumIndex slot;
  } tools[] = {{"btn_bomb", SavNum_Bomb}, {"btn_paint", SavNum_Paint}, {"btn_rand", SavNum_Shuffle}};
  // A tool with stock shows its count; an empty one shows what a use costs.
  for (const auto& t : tools) {
    const int n = save->GetNumData(t.slot);
    if (eng::Node* count = m_Owner.uiGetChildFChild(kLayerHud, t.button, "txt_num")) {
      count->setVisible(n >= 1);
      if (n >= 1) m_Owner.uiText(count, BaseUtil::intToText("x%d", n));
    }
    if (eng::Node* price = m_Owner.uiGetChildFChild(kLayerHud, t.button, "price_tag")) {
      price->setVisible(n < 1);
      m_Owner.uiText(price->getChildByName("txt_price"), std::to_string(SaveManager::kSkillDiamondCost));
    }
  }
}

// ---- points on their way to the score --------------------------------------------

void PlayHud::Score(int points) {
  // The points go in before the pass check, which would otherwise run against the old total.
  SaveManager::Instance()->AddScore(points);
  NpcManager::Instance()->Npc_ShowPass();
}

// Goes from map cell to screen to the play layer's space, where the labels live. m_Map must be
// set.
eng::Vec2 PlayHud::CellPoint(eng::Vec2 cell) {
  return m_Owner.convertToNodeSpace(m_Map->PointSwitch_MapGrid2Screen(cell));
}

void PlayHud::ShowCandyPoints(int points, eng::Vec2 fromCell, eng::Vec2 toCell) {
  eng::Node* label = m_Map ? m_Owner.uiCreateClone(m_Owner.uiGetChild(kLayerHud, "score_show")) : nullptr;
  if (!label) {
    Score(points);  // without the HUD's template the points must still reach the score
    return;
  }
  // Both ends are fitted for the largest scale, not the present one, so the pop does not cross the
  // screen's edge. The straight way between two fitting points fits as well.
  const eng::Vec2 from = KeepOnScreen(label, CellPoint(fromCell), kLabelLargest);
  const eng::Vec2 to = KeepOnScreen(label, CellPoint(toCell), kLabelLargest);
  label->setPosition(from);
  m_Owner.addChild(label, kZFlyingLabels);
  label->setScale(0.2f);
  m_Steps->actScale2(label, 0.2f, 1.2f, 0.2f, 1.0f, HudStep_LabelScaledIn, "score_show");
  // Runs beside the scaling without a step tag of its own, so the scaling alone leads on to the
  // next step.
  m_Steps->actMoveTo(label, 0.4f, to, PlayTag_None);
  if (eng::Node* shown = label->getChildByName("txt_score")) {
    m_Owner.uiText(shown, std::to_string(points));
    shown->setVisible(true);
  }
  // The points travel in the record beside the label, not in a text.
  if (eng::Node* spare = label->getChildByName("txt_add_score")) spare->setVisible(false);
  // From here until Land the points exist in this record alone and are not yet in the saved score.
  m_Flying.push_back({label, points});
}

void PlayHud::ShowGroupSum(int sum, eng::Vec2 cell) {
  eng::Node* label = m_Map ? m_Owner.uiCreateClone(m_Owner.uiGetChild(kLayerHud, "score_show_sum")) : nullptr;
  // Nothing is lost without a label: a sum is display, and its points travel with the candies' own
  // labels.
  if (!label) return;
  label->setPosition(KeepOnScreen(label, CellPoint(cell), kLabelLargest));
  m_Owner.addChild(label, kZFlyingLabels);
  m_Steps->actScaleLoop(label, 0.5f, 0.8f, 1.2f, PlayTag_None);
  m_Steps->actDelayTime(label, 0.5f, HudStep_SumDone, "score_show_sum");
  if (eng::Node* text = label->getChildByName("txt_score")) {
    m_Owner.uiText(text, std::to_string(sum));
    text->setVisible(true);
  }
  m_Flying.push_back({label, 0});
}

// Taking the record out makes the points count once: a second call for the same label, or one
// after DropFlyingLabels, gives 0.
int PlayHud::Land(eng::Node* label) {
  auto it =
      std::find_if(m_Flying.begin(), m_Flying.end(), [label](const FlyingLabel& f) { return f.label.get() == label; });
  if (it == m_Flying.end()) return 0;
  const int points = it->points;
  m_Flying.erase(it);
  return points;
}

// A label that is done goes at the frame's end: its own action is running.
void PlayHud::OnStep(eng::Node* label, int tag) {
  switch (tag) {
    // After this step a label waits 0.2 s, flies 0.5 s and shrinks for 0.3 s, so its points are
    // added about one second later.
    case HudStep_LabelScaledIn: m_Steps->actDelayTime(label, 0.2f, HudStep_LabelWaited, "score_show_wait"); break;
    case HudStep_LabelWaited:
      // The target is read as the flight starts, so it follows the score's position at that
      // moment.
      m_Steps->actEaseIn(label, 0.5f, ScorePlace(), HudStep_LabelArrived, "score_show_fly");
      break;
    case HudStep_LabelArrived: m_Steps->actScale(label, 0.3f, 0.5f, HudStep_LabelShrunk, "score_show_shrink"); break;
    case HudStep_LabelShrunk:
      Score(Land(label));
      RemoveAtFrameEnd(label);
      break;
    case HudStep_SumDone:
      Land(label);
      // The pulse is a loop and has no end of its own.
      label->stopAllActions();
      RemoveAtFrameEnd(label);
      break;
    default: break;
  }
}

void PlayHud::DropFlyingLabels() {
  std::vector<FlyingLabel> labels;
  // The list is emptied first, so removing a node cannot disturb the loop, and a Land during it
  // finds nothing.
  labels.swap(m_Flying);
  for (auto& f : labels)
    if (eng::Node* n = f.label.get()) n->removeFromParentAndCleanup(true);
}

eng::Vec2 PlayHud::ScorePlace() {
  eng::Node* score = m_Owner.uiGetChild(kLayerHud, "txt_score_curr");
  if (!score || !score->getParent()) return {};
  // The score's position is in its parent's space, while the labels belong to the play layer, so
  // it passes through world space.
  eng::Vec2 world = score->getParent()->convertToWorldSpace(score->getPosition());
  eng::Vec2 local = m_Owner.convertToNodeSpace(world);
  return {local.x, local.y - 30};
}

eng::Vec2 PlayHud::KeepOnScreen(eng::Node* label, eng::Vec2 at, float scale) {
  const eng::Rect box = BaseUtil::ChildrenBox(label);
  const eng::Size win = eng::Director::instance().getWinSize();
  // The screen's corners are brought into the layer's space, because the layer need not sit at the
  // screen's origin.
  const eng::Vec2 low = m_Owner.convertToNodeSpace({0, 0}), high = m_Owner.convertToNodeSpace({win.width, win.height});
  auto inside = [](float v, float boxMin, float boxMax, float lo, float hi) {
    // With a box from -50 to 50 at scale 1.2, a label at 20 would reach -40; with lo 0 it moves to
    // 60. The upper limit is applied last and wins when the label is larger than the screen.
    if (v + boxMin < lo) v = lo - boxMin;
    if (v + boxMax > hi) v = hi - boxMax;
    return v;
  };
  return {inside(at.x, box.minX() * scale, box.maxX() * scale, low.x, high.x),
          inside(at.y, box.minY() * scale, box.maxY() * scale, low.y, high.y)};
}

// ---- the bonus, the tips, the HUD's edge ----------------------------------------------

void PlayHud::ShowScaledText(const char* name, const std::string& text, float fromScale) {
  auto* label = dynamic_cast<eng::Text*>(m_Owner.uiGetChild(kLayerHud, name));
  if (!label) return;
  label->setString(text);
  label->setVisible(true);
  label->setScale(fromScale);
  // Stopped before the new scaling starts, so an earlier show of the same label does not pull
  // against it.
  label->stopAllActions();
  m_Steps->actScale(label, 0.3f, 1.2f, PlayTag_None);
}

void PlayHud::AddEndBonus(int bonus) {
  // Added as long long, so the sum cannot overflow before it is clamped. Bonuses of 100 and then
  // 50 show 150, while Score receives just the new 50.
  m_BonusTotal = BaseUtil::ClampToInt(static_cast<long long>(m_BonusTotal) + bonus);
  Score(bonus);
  ShowScaledText("show_finish_jiangli", BaseUtil::intToText("奖励分数%d", m_BonusTotal), 0.8f);
}

void PlayHud::ShowTips(bool show, const std::string& text) {
  if (!show) {
    if (eng::Node* tips = m_Owner.uiGetChild(kLayerHud, "show_tips")) tips->setVisible(false);
    return;
  }
  ShowScaledText("show_tips", text, 0.6f);
}

float PlayHud::LowestEdgeAbove(float boardTop, float screenTop) {
  eng::Node* hud = m_Owner.uiGet(kLayerHud);
  if (!hud) return screenTop;
  // With boardTop 800, screenTop 1100 and parts whose bottoms are at 1000, 900 and 700, the 700 is
  // skipped and the result is 900. Starting from screenTop also caps the result there.
  float edge = screenTop;
  for (eng::Node* child : hud->getChildren()) {
    if (!child->isVisible()) continue;
    const eng::Rect box = child->getBoundingBox();
    const float bottom = hud->convertToWorldSpace(box.origin).y;
    if (bottom >= boardTop) edge = std::min(edge, bottom);
  }
  return edge;
}
