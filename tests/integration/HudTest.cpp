// The HUD: the count-up of the shown score, the refreshed texts and tool
// counts, the end-bonus text, and when the level-passed banner appears.
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "eng/ui/Text.h"

using namespace play_test;
using board_model::Rows;

namespace {

struct Hud : PlayFixture {
  GamePlay* play() { return GamePlay::Instance(); }
  eng::Text* label(const char* name) { return dynamic_cast<eng::Text*>(play()->uiGetChild(kLayerHud, name)); }
  std::string text(const char* name) {
    eng::Text* t = label(name);
    return t ? t->getString() : "<no label>";
  }
  int passBanners() {
    int n = 0;
    for (Npc* npc : NpcManager::Instance()->GetList(NpcManagerTag_Show)) n += npc->GetId() == 11;
    return n;
  }
};

}  // namespace

TEST_F(Hud, TheShownScoreCountsUpByAFifthOfTheGapThenByOnesAndNeverDown) {
  startNewGame();
  ASSERT_EQ(play()->Hud().ShownScore(), 0);
  SaveManager::Instance()->SetNumData(SavNum_Score, 100);
  // Gaps 100, 80, 64, 52, 42, 34, 28, 23, 19, 16, 13, 11 add a fifth of
  // themselves (20, 16, 12, 10, 8, 6, 5, 4, 3, 3, 2, 2); the last nine
  // gaps (9 down to 1) add one each.
  const int expected[] = {20, 36, 48, 58, 66, 72, 77, 81, 84,  87,  89, 91,
                          92, 93, 94, 95, 96, 97, 98, 99, 100, 100, 100};
  for (size_t f = 0; f < std::size(expected); ++f) {
    frames(1);
    ASSERT_EQ(play()->Hud().ShownScore(), expected[f]) << "frame " << f + 1;
    ASSERT_EQ(text("txt_score_curr"), std::to_string(expected[f]));
  }
  // A lower score (a new game) leaves the higher number until a level starts.
  SaveManager::Instance()->SetNumData(SavNum_Score, 0);
  frames(30);
  EXPECT_EQ(text("txt_score_curr"), "100");
  play()->Map_Restart();
  frames(1);
  EXPECT_EQ(play()->Hud().ShownScore(), 0);
  EXPECT_EQ(text("txt_score_curr"), "0");
}

TEST_F(Hud, ARefreshShowsTheSavedValuesAndHidesToolCountsBelowOne) {
  startNewGame();
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Diamond, 33);
  save->SetNumData(SavNum_BestScore, 4567);
  save->WriteData();  // the best shown is the one in the file
  struct Case {
    int bomb, paint, shuffle;
  };
  for (Case c : {Case{0, 1, 7}, Case{1, 7, 0}, Case{12, 0, -3}}) {
    save->SetNumData(SavNum_Bomb, c.bomb);
    save->SetNumData(SavNum_Paint, c.paint);
    save->SetNumData(SavNum_Shuffle, c.shuffle);
    save->UpdateUI();
    frames(1);
    const std::pair<const char*, int> counts[] = {
        {"btn_bomb", c.bomb}, {"btn_paint", c.paint}, {"btn_rand", c.shuffle}};
    for (auto [button, n] : counts) {
      auto* num = dynamic_cast<eng::Text*>(play()->uiGetChildFChild(kLayerHud, button, "txt_num"));
      ASSERT_NE(num, nullptr) << button;
      EXPECT_EQ(num->isVisible(), n >= 1) << button << " " << n;
      if (n >= 1) {
        EXPECT_EQ(num->getString(), "x" + std::to_string(n)) << button;
      }
    }
  }
  EXPECT_EQ(text("txt_diamond"), "33");
  EXPECT_EQ(text("txt_score_max"), "4567");
  EXPECT_EQ(text("txt_level"), "1");
  EXPECT_EQ(text("txt_level_score"), std::to_string(levelPoints(1)));
}

TEST_F(Hud, EndBonusesAddUpInTheBonusText) {
  startNewGame();
  Rows rows = emptyBoard();
  rows[9] = "12........";
  setBoard(rows);
  NpcManager::Instance()->Npc_DoFinshi();
  // Both blink 1.5 s (to frame 90); the first dies in the next frame, the
  // second 0.2 s (12 frames) after the blink, in frame 102.
  frames(90);
  EXPECT_EQ(play()->Hud().BonusTotal(), 0);
  frames(1);
  EXPECT_EQ(text("show_finish_jiangli"), "奖励分数5");
  EXPECT_TRUE(label("show_finish_jiangli")->isVisible());
  frames(10);
  EXPECT_EQ(play()->Hud().BonusTotal(), 5);
  frames(1);
  EXPECT_EQ(text("show_finish_jiangli"), "奖励分数10");
  EXPECT_EQ(play()->Hud().BonusTotal(), 10);
  EXPECT_EQ(state()["score"], 10);
}

TEST_F(Hud, ThePassBannerComesWithTheLabelThatReachesTheTarget) {
  startNewGame();
  const int target = levelPoints(1);
  ASSERT_EQ(state()["target"], target);
  SaveManager::Instance()->SetNumData(SavNum_Score, target - 10);
  Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  setBoard(rows);
  tapCell(0, 9);
  // The labels land 0.4 + 0.2 + 0.5 + 0.3 s after the tap (frame 84); the
  // first one's 10 points make the target.
  frames(83);
  EXPECT_FALSE(NpcManager::Instance()->IsPassShown());
  EXPECT_EQ(passBanners(), 0);
  EXPECT_EQ(state()["score"], target - 10);
  frames(1);
  EXPECT_TRUE(NpcManager::Instance()->IsPassShown());
  EXPECT_EQ(passBanners(), 1);
  EXPECT_EQ(state()["score"], target + 15);
}

// A candy's points travel beside its label, not in the label's texts: what
// the labels show on the way changes nothing of what reaches the score, and
// a finished label leaves no record behind.
TEST_F(Hud, FlyingPointsReachTheScoreWhateverTheirLabelsSay) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 3, "111");
  setBoard(rows);
  tapCell(0, 9);
  frames(20);  // every label is on its way, the sum still shown
  ASSERT_EQ(play()->Hud().FlyingLabelCount(), 4u) << "three candies' points and the group's sum";
  for (eng::Node* child : play()->getChildren())
    if (child->getLocalZOrder() == kZFlyingLabels)
      for (const char* name : {"txt_score", "txt_add_score"})
        if (auto* t = dynamic_cast<eng::Text*>(child->getChildByName(name))) t->setString("999");
  wait(2);
  EXPECT_EQ(state()["score"], 10 + 15 + 20);
  EXPECT_EQ(play()->Hud().FlyingLabelCount(), 0u);
}
