// The play HUD: level introduction, texts and tool counts, the count-up of
// the shown score, the flying score labels, group sums, end bonus and tips.
#include <cstdio>
#include <string>

#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/FrameEndRelease.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/LevelTable.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"
#include "eng/ui/Text.h"

namespace {

// `fmt` must take exactly one int. The text is cut to 63 bytes plus the terminator, so longer
// formats need a larger buffer.
std::string format(const char* fmt, int value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}

// The largest a score label grows (its pop, and the sum's pulse).
constexpr float kLabelLargest = 1.2f;

}  // namespace

// Resets what the HUD holds for one level and starts the intro. The board does not start here: the
// intro's chain of actions ends in Npc_Init.
void GamePlay::PlayMenuInit() {
  SaveManager* save = SaveManager::Instance();
  // The shown score jumps to the saved one, so a new level does not count up from an old value.
  m_ShownScore = save->GetNumData(SavNum_Score);
  m_BonusTotal = 0;
  // Until this is true again, PressCandyAt finds no candy and UpdateAim reports a board that takes
  // no input.
  m_GameInitSucc = false;
  GiveBackUnusedTools();

  for (const char* name : {"score_show", "score_show_sum", "show_finish_jiangli", "show_tips"})
    if (eng::Node* n = uiGetChild(kLayerHud, name)) n->setVisible(false);

  const int level = save->GetNumData(SavNum_Level);
  // The shown score was just set to the saved one, so the target builds on the score the level
  // starts with.
  const int target = LevelTable::Target(m_ShownScore, level);
  save->SetLevelTarget(target);

  eng::Node* showLevel = uiGetChild(kLayerHud, "show_level");
  eng::Node* showTarget = uiGetChild(kLayerHud, "show_level_score");
  if (showTarget) {
    // Drops a slide or pause left from an interrupted intro, which would otherwise move the text
    // or advance the chain a second time.
    showTarget->stopAllActions();
    uiText(showTarget, format("目标分数%d", target));
    showTarget->setPosition(1000, -50);
  }
  if (showLevel) {
    showLevel->stopAllActions();
    uiText(showLevel, format("关卡%d", level));
    showLevel->setPosition(1000, 50);
    // Only this slide starts now. The target's text waits at x 1000 until the tag reaches
    // LevelIntroStep.
    actEaseIn(showLevel, 1.2f, {0, 50}, PlayTag_IntroLevelIn, "show_level");
  } else {
    ENG_LOGW("GamePlay::PlayMenuInit, the HUD has no show_level: the board starts at once");
    Npc_Init();
  }

  if (eng::Node* score = uiGetChild(kLayerHud, "txt_score_curr")) {
    uiText(score, std::to_string(m_ShownScore));
    // A pop in place greets the level: the score never leaves its plate
    // blank nor crosses the caption above it.
    if (!m_ScoreHome) m_ScoreHome = score->getPosition();
    // A pop cut short by a restart would otherwise go on scaling against the new one.
    score->stopAllActions();
    score->setPosition(*m_ScoreHome);
    score->setScale(0.6f);
    actScale(score, 0.3f, 1.0f, PlayTag_None);
  }
  PlayMenuUpdateUI();
}

// `tag` names the step that has just ended. With both texts present the intro takes 1.2 + 1.0 +
// 0.5 + 0.5 = 3.2 seconds. Where a text is missing, the function calls itself with the tag that
// text would have sent, so the chain still reaches Npc_Init.
void GamePlay::LevelIntroStep(PlayActionTag tag) {
  eng::Node* showLevel = uiGetChild(kLayerHud, "show_level");
  eng::Node* showTarget = uiGetChild(kLayerHud, "show_level_score");
  switch (tag) {
    case PlayTag_IntroLevelIn:
      if (showTarget)
        actEaseIn(showTarget, 1.0f, {0, -50}, PlayTag_IntroTargetIn, "show_level_score");
      else
        LevelIntroStep(PlayTag_IntroTargetIn);
      break;
    case PlayTag_IntroTargetIn:
      // The pause runs on the intro text, so a new intro (which reloads or
      // restarts it) drops a pause still pending from an old one.
      if (showTarget)
        actDelayTime(showTarget, 0.5f, PlayTag_IntroPaused, "show_level_pause");
      else
        LevelIntroStep(PlayTag_IntroPaused);
      break;
    case PlayTag_IntroPaused:
      // Both texts leave together, but this one carries no tag: the level's text alone continues
      // the chain, so Npc_Init runs once.
      if (showTarget) actEaseOut(showTarget, 0.5f, {-1000, -50}, PlayTag_None);
      if (showLevel)
        actEaseOut(showLevel, 0.5f, {-1000, 50}, PlayTag_IntroOut, "show_level");
      else
        LevelIntroStep(PlayTag_IntroOut);
      break;
    case PlayTag_IntroOut: Npc_Init(); break;
    default: break;
  }
}

// Only marks the texts as stale; the next PlayMenuUpdate writes them, so several calls in one
// frame cost one refresh.
void GamePlay::PlayMenuUpdateUI() { m_HudRefresh = true; }

// Must cover the same conditions PlayMenuUpdate acts on, or a frame with work left may not be
// asked for.
bool GamePlay::PlayMenuUpdateDue() {
  return uiGet(kLayerHud) && (m_HudRefresh || m_ShownScore < SaveManager::Instance()->GetNumData(SavNum_Score));
}

// The count-up advances per call and ignores the elapsed time. Without a HUD it returns early and
// the refresh flag stays set for the next one.
void GamePlay::PlayMenuUpdate(float) {
  if (!uiGet(kLayerHud)) return;
  SaveManager* save = SaveManager::Instance();
  const int score = save->GetNumData(SavNum_Score);
  if (m_ShownScore < score) {
    const long long d = static_cast<long long>(score) - m_ShownScore;  // both ends of int apart fit
    // Adds a fifth of the gap, and 1 once the gap is 5 or less, so it neither stalls nor
    // overshoots. From 1000 to 1100 the gap of 100 gives 1020, then 80 gives 1036, then 64 gives
    // 1048.
    m_ShownScore = BaseUtil::ClampToInt(m_ShownScore + (d <= 5 ? 1 : d / 5));
    uiText(uiGetChild(kLayerHud, "txt_score_curr"), std::to_string(m_ShownScore));
  }
  if (!m_HudRefresh) return;
  m_HudRefresh = false;
  uiText(uiGetChild(kLayerHud, "txt_level"), std::to_string(save->GetNumData(SavNum_Level)));
  uiText(uiGetChild(kLayerHud, "txt_level_score"), std::to_string(save->GetLevelTarget()));
  uiText(uiGetChild(kLayerHud, "txt_score_max"), std::to_string(save->GetNumData(SavNum_BestScore)));
  uiText(uiGetChild(kLayerHud, "txt_diamond"), std::to_string(save->GetNumData(SavNum_Diamond)));
  const struct { const char* button; SavNumIndex slot; } tools[] = {
      {"btn_bomb", SavNum_Bomb}, {"btn_paint", SavNum_Paint}, {"btn_rand", SavNum_Shuffle}};
  // A tool with stock shows its count; an empty one shows what a use costs.
  for (const auto& t : tools) {
    const int n = save->GetNumData(t.slot);
    if (eng::Node* count = uiGetChildFChild(kLayerHud, t.button, "txt_num")) {
      count->setVisible(n >= 1);
      if (n >= 1) uiText(count, format("x%d", n));
    }
    if (eng::Node* price = uiGetChildFChild(kLayerHud, t.button, "price_tag")) {
      price->setVisible(n < 1);
      uiText(price->getChildByName("txt_price"), std::to_string(SaveManager::kSkillDiamondCost));
    }
  }
}

// ---- flying score labels ---------------------------------------------------------

void GamePlay::PlayMenuAddScoreShow(int score, eng::Vec2 fromCell, eng::Vec2 toCell) {
  // The label carries its points: they reach the saved score only when ScoreLabelStep handles its
  // last step.
  eng::Node* label = m_Map ? uiCreateClone(uiGetChild(kLayerHud, "score_show")) : nullptr;
  if (!label) {
    // Without the HUD's template the points must still reach the score.
    SaveManager::Instance()->AddScore(score);
    NpcManager::Instance()->Npc_ShowPass();
    return;
  }
  // Cells become screen points, then points of this layer, the label's parent. Clamping for the
  // largest scale keeps the label whole during its pop too.
  const eng::Vec2 from =
      KeepOnScreen(label, convertToNodeSpace(m_Map->PointSwitch_MapGrid2Screen(fromCell)), kLabelLargest);
  const eng::Vec2 to = KeepOnScreen(label, convertToNodeSpace(m_Map->PointSwitch_MapGrid2Screen(toCell)), kLabelLargest);
  label->setPosition(from);
  addChild(label, kZFlyingLabels);
  label->setScale(0.2f);
  // The scaling alone carries the tag that drives the next step; the move to `to` runs beside it
  // untagged.
  actScale2(label, 0.2f, 1.2f, 0.2f, 1.0f, PlayTag_LabelScaledIn, "score_show");
  actMoveTo(label, 0.4f, to, PlayTag_None);
  const std::string text = std::to_string(score);
  if (eng::Node* shown = label->getChildByName("txt_score")) {
    uiText(shown, text);
    shown->setVisible(true);
  }
  // This hidden child stores the points as text, which ScoreLabelStep parses back, so it must stay
  // a plain number.
  if (eng::Node* carried = label->getChildByName("txt_add_score")) {
    uiText(carried, text);
    carried->setVisible(false);
  }
  // The list holds weak references: the layer's child list keeps a label alive, and one that has
  // finished its flight is not kept by this entry.
  m_FlyingLabels.emplace_back(label);
}

// After the pop a label waits 0.2 s, flies 0.5 s and shrinks 0.3 s, so its points count one second
// later.
void GamePlay::ScoreLabelStep(eng::Node* label, PlayActionTag tag) {
  switch (tag) {
    case PlayTag_LabelScaledIn: actDelayTime(label, 0.2f, PlayTag_LabelWaited, "score_show_wait"); break;
    // The destination is looked up as the flight starts, not when the label is made.
    case PlayTag_LabelWaited: actEaseIn(label, 0.5f, PlayMenuGetScorePos(), PlayTag_LabelArrived, "score_show_fly"); break;
    case PlayTag_LabelArrived: actScale(label, 0.3f, 0.5f, PlayTag_LabelShrunk, "score_show_shrink"); break;
    case PlayTag_LabelShrunk: {
      auto* carried = dynamic_cast<eng::Text*>(label->getChildByName("txt_add_score"));
      const int points = carried ? BaseUtil::strToInt(carried->getString().c_str()) : 0;
      // Raising the saved score is what makes PlayMenuUpdate count up. As elsewhere in the HUD
      // code, Npc_ShowPass follows AddScore, so it runs with these points already added.
      SaveManager::Instance()->AddScore(points);
      NpcManager::Instance()->Npc_ShowPass();
      RemoveAtFrameEnd(label);  // under its own action's call-back
      break;
    }
    default: break;
  }
}

// Goes from the score's parent through world space into this layer's, where the labels live, and
// aims 30 units below the score's position.
eng::Vec2 GamePlay::PlayMenuGetScorePos() {
  eng::Node* score = uiGetChild(kLayerHud, "txt_score_curr");
  if (!score || !score->getParent()) return {};
  eng::Vec2 world = score->getParent()->convertToWorldSpace(score->getPosition());
  eng::Vec2 local = convertToNodeSpace(world);
  return {local.x, local.y - 30};
}

// Display only: `sum` is not added to the score, so a missing template or map loses no points.
void GamePlay::PlayMenuAddScoreShowSum(int sum, eng::Vec2 cell) {
  eng::Node* label = m_Map ? uiCreateClone(uiGetChild(kLayerHud, "score_show_sum")) : nullptr;
  if (!label) return;
  label->setPosition(KeepOnScreen(label, convertToNodeSpace(m_Map->PointSwitch_MapGrid2Screen(cell)), kLabelLargest));
  addChild(label, kZFlyingLabels);
  actScaleLoop(label, 0.5f, 0.8f, 1.2f, PlayTag_None);
  // The pulse loops without end, so this separate delay is what signals after 0.5 s that the label
  // is done.
  actDelayTime(label, 0.5f, PlayTag_SumDone, "score_show_sum");
  if (eng::Node* text = label->getChildByName("txt_score")) {
    uiText(text, std::to_string(sum));
    text->setVisible(true);
  }
  m_FlyingLabels.emplace_back(label);
}

// The children's box is scaled about the label's origin. With a box from -60 to 60 at scale 1.2,
// it reaches 72 each way: on a layer spanning 0 to 960, x 30 becomes 72 and x 940 becomes 888.
eng::Vec2 GamePlay::KeepOnScreen(eng::Node* label, eng::Vec2 at, float scale) {
  const eng::Rect box = BaseUtil::ChildrenBox(label);
  const eng::Size win = eng::Director::instance().getWinSize();
  const eng::Vec2 low = convertToNodeSpace({0, 0}), high = convertToNodeSpace({win.width, win.height});
  auto inside = [](float v, float boxMin, float boxMax, float lo, float hi) {
    if (v + boxMin < lo) v = lo - boxMin;
    // The high edge is tested last, so a label larger than the screen lines up there and overflows
    // at the low edge.
    if (v + boxMax > hi) v = hi - boxMax;
    return v;
  };
  return {inside(at.x, box.minX() * scale, box.maxX() * scale, low.x, high.x),
          inside(at.y, box.minY() * scale, box.maxY() * scale, low.y, high.y)};
}

void GamePlay::ShowScaledText(const char* name, const std::string& text, float fromScale) {
  auto* label = dynamic_cast<eng::Text*>(uiGetChild(kLayerHud, name));
  if (!label) return;
  label->setString(text);
  label->setVisible(true);
  label->setScale(fromScale);
  label->stopAllActions();
  actScale(label, 0.3f, 1.2f, PlayTag_None);
}

// The bonus reaches the score at once, without a flying label, while the text shows the running
// total: 100 then 50 shows 150, but the second call adds only 50.
void GamePlay::PlayMenuFinshiJiangLiShow(int bonus) {
  // Summed in long long, so the total is clamped rather than overflowing int.
  m_BonusTotal = BaseUtil::ClampToInt(static_cast<long long>(m_BonusTotal) + bonus);
  SaveManager::Instance()->AddScore(bonus);
  NpcManager::Instance()->Npc_ShowPass();
  ShowScaledText("show_finish_jiangli", format("奖励分数%d", m_BonusTotal), 0.8f);
}

// `text` is ignored when hiding.
void GamePlay::PlayMenuShowTips(bool show, const std::string& text) {
  if (!show) {
    if (eng::Node* tips = uiGetChild(kLayerHud, "show_tips")) tips->setVisible(false);
    return;
  }
  ShowScaledText("show_tips", text, 0.6f);
}
