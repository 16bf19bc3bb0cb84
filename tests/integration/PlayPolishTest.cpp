// What a player sees in the first minutes: a new board comes out from under
// the HUD, the score never leaves its plate, score labels stay whole on the
// screen, the paint menu stands clear of the candy it recolours, and the
// result screen's texts are readable in a laptop's window.
#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "RecordingRenderer.h"
#include "eng/scene/ClippingNode.h"
#include "eng/ui/Text.h"

using namespace play_test;
using board_model::Rows;

namespace {

// A node's visible children, boxed in window points.
eng::Rect WorldBox(eng::Node* node) {
  const eng::Rect local = BaseUtil::ChildrenBox(node);
  const eng::Vec2 a = node->convertToWorldSpace(local.origin);
  const eng::Vec2 b = node->convertToWorldSpace({local.maxX(), local.maxY()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::Rect BoxOf(eng::Node* node) {
  const eng::Rect b = node->getBoundingBox();
  const eng::Vec2 o = node->getParent()->convertToWorldSpace(b.origin);
  const eng::Vec2 e = node->getParent()->convertToWorldSpace({b.maxX(), b.maxY()});
  return {o.x, o.y, e.x - o.x, e.y - o.y};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

struct Polish : PlayFixture {
  GamePlay* play() { return GamePlay::Instance(); }
  eng::Node* hud(const char* name) { return play()->uiGetChild(kLayerHud, name); }
  // The lowest edge of the HUD's row of plates above the board.
  float plateEdge() {
    float edge = 1280;
    for (const char* plate : {"img_level_plate", "img_target_plate", "img_best_plate"})
      edge = std::min(edge, BoxOf(hud(plate)).minY());
    return edge;
  }
  std::vector<testing_support::RecordingRenderer::Call> draw() {
    testing_support::RecordingRenderer r;
    r.drawTree(play());
    return r.calls;
  }
};

}  // namespace

TEST_F(Polish, ANewBoardComesOutFromUnderTheHud) {
  wait(4.2);
  run("tap-node 10/btn_start");
  wait(3.5);  // the intro is over; the board drops in
  ASSERT_FALSE(play()->IsGameInitSucc());
  const float edge = plateEdge();
  ASSERT_GT(edge, 900);  // above the board's top (870), below the screen's
  int clipped = 0;
  for (const auto& call : draw()) {
    if (!call.clipped) continue;
    ++clipped;
    EXPECT_NEAR(call.clip.maxY(), edge, 0.5f);
  }
  EXPECT_GT(clipped, 0) << "nothing of the board was drawn under a clip";
  // Once the board has landed nothing is clipped: banners and fireworks may
  // rise over the HUD as before.
  ASSERT_GT(framesUntilInput(3), 0);
  for (const auto& call : draw()) EXPECT_FALSE(call.clipped);
}

TEST_F(Polish, TheScoreStaysOnItsPlateAtPlayStartAndBetweenLevels) {
  wait(4.2);
  run("tap-node 10/btn_start");  // the HUD is loaded as the main menu goes
  eng::Node* score = hud("txt_score_curr");
  ASSERT_NE(score, nullptr);
  const eng::Vec2 home = score->getPosition();
  const eng::Rect caption = BoxOf(hud("txt_score_title"));
  auto checkFrames = [&](const std::string& when) {
    for (int f = 0; f < 40; ++f) {
      EXPECT_EQ(score->getPosition(), home) << when << " frame " << f;
      EXPECT_TRUE(score->isVisible());
      EXPECT_FALSE(Overlap(BoxOf(score), caption)) << when << " frame " << f;
      frames(1);
    }
  };
  checkFrames("play start");
  ASSERT_GT(framesUntilInput(8), 0);
  SaveManager::Instance()->SetNumData(SavNum_Score, 4321);
  play()->Map_Restart();  // as a passed level starts the next
  checkFrames("next level");
  EXPECT_EQ(dynamic_cast<eng::Text*>(score)->getString(), "4321");
}

TEST_F(Polish, ScoreLabelsAtTheBoardsEdgesStayWholeOnScreen) {
  startNewGame();
  Rows rows = noGroups();
  rows[0].replace(0, 2, "11");
  rows[0].replace(8, 2, "11");
  rows[9].replace(0, 2, "11");
  rows[9].replace(8, 2, "11");
  setBoard(rows);
  const eng::Rect screen(0, 0, 720, 1280);
  for (auto [c, r] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}}) {
    tapCell(c, r);
    int seen = 0;
    for (int f = 0; f < 100; ++f) {
      for (eng::Node* child : play()->getChildren()) {
        if (child->getLocalZOrder() != kZFlyingLabels) continue;
        ++seen;
        const eng::Rect box = WorldBox(child);
        EXPECT_TRUE(box.minX() >= -0.5f && box.maxX() <= screen.maxX() + 0.5f && box.minY() >= -0.5f &&
                    box.maxY() <= screen.maxY() + 0.5f)
            << "cell " << c << ", " << r << " frame " << f << ": " << box.minX() << ".." << box.maxX();
      }
      frames(1);
    }
    EXPECT_GT(seen, 0);
  }
}

TEST_F(Polish, ThePaintMenuNeverCoversTheCandyItRecolours) {
  startNewGame();
  for (int row : {0, 1, 2, 5, 9}) {
    SCOPED_TRACE(row);
    SaveManager::Instance()->SetNumData(SavNum_Paint, 2);
    run("tap-node 3/btn_paint");
    tapCell(4, row);
    const eng::Vec2 centre = cellAt(4, row);
    const eng::Rect candy(centre.x - 36, centre.y - 36, 72, 72);
    eng::Node* menu = play()->getChildByTag(kLayerPaint);
    ASSERT_NE(menu, nullptr);
    for (int f = 0; f < 30; ++f) {  // through the pop-in, which overshoots
      frames(1);
      const eng::Rect box = WorldBox(dynamic_cast<BaseLayer*>(menu)->uiGet(1));
      EXPECT_FALSE(Overlap(box, candy)) << "frame " << f;
      EXPECT_LE(box.maxY(), plateEdge() + 0.5f) << "frame " << f;  // nor reaches into the HUD
    }
    run("tap-node 9/btn_close\nwait 0.5");
  }
}

// Every text of the result screen, as the screen fills it in, has letters
// at least 14 pixels tall in a laptop's window (the hints were 9.9 and 11.6).
TEST_F(Polish, TheResultScreensTextsAreReadableInALaptopsWindow) {
  startNewGame();
  failLevel();
  wait(0.6);
  eng::Node* result = GamePlay::Instance()->getChildByTag(kLayerResult);
  ASSERT_GE(textsOn(result).size(), 6u);
  EXPECT_EQ(textsSmallerInALaptopsWindow(result), std::vector<std::string>{});
}
