// One piece at a time: moves and the logic cell, the three deaths, landing
// sounds, the two banners, and what the grid buffer holds.
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "PlayHelpers.h"
#include "eng/ui/Text.h"

using namespace play_test;
using board_model::Rows;

namespace {

struct Piece : PlayFixture {
  NpcManager* board() { return NpcManager::Instance(); }
  BaseTiledMap* map() { return GamePlay::Instance()->GetMap(); }
  // A board holding one candy of `colour` at (column, row).
  Npc* lone(int column, int row, char colour = '1') {
    Rows rows = emptyBoard();
    rows[row][column] = colour;
    setBoard(rows);
    return board()->GetByMapGrid({float(column), float(row)}, NpcManagerTag_Candy);
  }
  int pieces(int id) {
    int n = 0;
    for (Npc* npc : board()->GetList(NpcManagerTag_Show)) n += npc->GetId() == id;
    return n;
  }
};

// The flying label on the play layer that shows `points`.
eng::Node* flyingLabel(const std::string& points) {
  for (eng::Node* child : GamePlay::Instance()->getChildren()) {
    if (child->getLocalZOrder() != kZFlyingLabels) continue;
    auto* text = dynamic_cast<eng::Text*>(child->getChildByName("txt_score"));
    if (text && text->getString() == points) return child;
  }
  return nullptr;
}

}  // namespace

TEST_F(Piece, AMoveSetsTheLogicCellWhenItEnds) {
  startNewGame();
  struct Case {
    float duration;
    int frames;
  };
  // No duration (0 or less) means half a second.
  for (Case c : {Case{0, 30}, Case{-1, 30}, Case{0.2f, 12}}) {
    SCOPED_TRACE(c.duration);
    Npc* npc = lone(0, 9);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetLogicGrid(), eng::Vec2(0, 9)) << "no move yet: the current cell";
    npc->MoveToMapGrid({0, 1}, c.duration);
    for (int f = 1; f < c.frames; ++f) {
      frames(1);
      ASSERT_TRUE(npc->IsInMove()) << "frame " << f;
      ASSERT_EQ(npc->GetLogicGrid(), npc->GetMapGrid());
      if (f == c.frames / 2) {
        // Halfway it is found in the cell it is passing through.
        EXPECT_EQ(board()->GetByMapGrid(npc->GetMapGrid(), NpcManagerTag_Candy), npc);
        EXPECT_EQ(board()->GetByMapGrid({0, 1}, NpcManagerTag_Candy), nullptr);
      }
    }
    frames(1);
    EXPECT_FALSE(npc->IsInMove());
    EXPECT_EQ(npc->GetMapGrid(), eng::Vec2(0, 1));
    // Placed elsewhere without a move, it keeps the cell its move ended in.
    npc->SetMapGrid({5, 5});
    EXPECT_EQ(npc->GetLogicGrid(), eng::Vec2(0, 1));
    EXPECT_EQ(npc->GetMapGrid(), eng::Vec2(5, 5));
  }
}

TEST_F(Piece, ADeathWithPointsShowsThemAtOnceAndDiesAfterItsDelay) {
  startNewGame();
  Npc* npc = lone(3, 5);
  eng::WeakRef<Npc> alive(npc);
  eng::AudioEngine::instance().clearRecordedCalls();
  npc->Destory(0.24f, 20);
  EXPECT_EQ(npc->GetState(), NpcState_Dying);
  EXPECT_NE(flyingLabel("20"), nullptr);
  // 0.24 s is 14.4 frames: the death comes in frame 15.
  frames(14);
  EXPECT_TRUE(alive);
  EXPECT_EQ(played("sound_dead.mp3"), 0);
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Burst), 0);
  frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(played("sound_dead.mp3"), 1);
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Candy), 0);
  ASSERT_EQ(board()->GetCount(NpcManagerTag_Burst), 1);
  // The burst frees itself one second after it starts counting (frame 16).
  frames(59);
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Burst), 1);
  frames(1);
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Burst), 0);
  // The points reach the score with the label, 1.4 s after it appeared.
  frames(8);
  EXPECT_EQ(state()["score"], 0);
  frames(1);
  EXPECT_EQ(state()["score"], 20);
}

TEST_F(Piece, APieceThatDiesLeavesAtOnceAndIsDestroyedOnlyWhenItsFrameEnds) {
  startNewGame();
  Npc* npc = lone(3, 5);
  eng::WeakRef<Npc> piece(npc);
  // What the rest of a frame sees once the frame's actions have run.
  struct Seen {
    bool alive, inTree;
    int registered;
  };
  std::vector<Seen> seen;
  GamePlay::Instance()->schedule(
      [&](float) {
        seen.push_back({bool(piece), piece && piece->getParent(), board()->GetCount(NpcManagerTag_Candy)});
      },
      0, "probe");
  npc->Destory(0.1f, 0);  // its own call-back frees it in frame 6
  frames(5);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen.back().alive && seen.back().inTree);
  EXPECT_EQ(seen.back().registered, 1);
  frames(1);
  GamePlay::Instance()->unschedule("probe");
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.back().registered, 0) << "out of the registry at once";
  EXPECT_FALSE(seen.back().inTree) << "out of the tree at once";
  EXPECT_TRUE(seen.back().alive) << "not destroyed under its own call-back";
  EXPECT_FALSE(piece) << "destroyed when the frame ended";
}

TEST_F(Piece, AnEndOfLevelDeathBlinksWaitsThenCreditsItsBonus) {
  startNewGame();
  Npc* npc = lone(3, 5, '2');
  eng::WeakRef<Npc> alive(npc);
  eng::AudioEngine::instance().clearRecordedCalls();
  npc->DestoryWithBlink(0.4f, 5);
  EXPECT_EQ(npc->GetState(), NpcState_Dying);
  int hidings = 0;
  bool wasVisible = npc->isVisible();
  for (int f = 1; f <= 90; ++f) {  // 10 blinks in 1.5 s
    frames(1);
    hidings += wasVisible && !npc->isVisible();
    wasVisible = npc->isVisible();
  }
  EXPECT_EQ(hidings, 10);
  EXPECT_TRUE(npc->isVisible());
  // Then 0.4 s (24 frames from frame 91): the death in frame 114.
  frames(23);
  EXPECT_TRUE(alive);
  EXPECT_EQ(state()["score"], 0);
  frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(state()["score"], 5);
  EXPECT_EQ(GamePlay::Instance()->Hud().BonusTotal(), 5);
  EXPECT_EQ(played("sound_dead.mp3"), 1);
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Burst), 1);
}

TEST_F(Piece, OnlyColumnZeroSoundsWhenANewBoardLandsOnePerRow) {
  wait(4.2);
  run("tap-node 10/btn_start");
  eng::AudioEngine::instance().clearRecordedCalls();
  std::vector<int> soundedAt;
  for (int f = 1; f <= 360 && !GamePlay::Instance()->IsGameInitSucc(); ++f) {
    const int before = played("sound_init.mp3");
    frames(1);
    const int now = played("sound_init.mp3");
    ASSERT_LE(now - before, 1) << "frame " << f;
    if (now > before) soundedAt.push_back(f);
  }
  // Rows land 0.08 s (4.8 frames) apart, one sound each.
  ASSERT_EQ(soundedAt.size(), 10u);
  for (size_t i = 1; i < soundedAt.size(); ++i) {
    EXPECT_GE(soundedAt[i] - soundedAt[i - 1], 4);
    EXPECT_LE(soundedAt[i] - soundedAt[i - 1], 5);
  }
}

TEST_F(Piece, AComboBannerStartsFourFireworksPointEightSecondsAfterItAppears) {
  startNewGame();
  eng::AudioEngine::instance().clearRecordedCalls();
  const eng::Vec2 start = map()->PointSwitch_MapGrid2Pos({5, 1});
  Npc* banner = board()->Load(12, start, NpcManagerTag_Show);
  ASSERT_NE(banner, nullptr);
  eng::WeakRef<Npc> alive(banner);
  EXPECT_FLOAT_EQ(banner->getScale(), 10.0f);
  // Rising 120 and shrinking to 1.5 take 0.3 s (18 frames), then it pulses.
  frames(17);
  EXPECT_EQ(played("sound_comb.mp3"), 0);
  frames(1);
  EXPECT_FLOAT_EQ(banner->getScale(), 1.5f);
  EXPECT_NEAR(banner->getPosition().x, start.x, 1e-3);
  EXPECT_NEAR(banner->getPosition().y, start.y + 120, 1e-3);
  EXPECT_EQ(played("sound_comb.mp3"), 1);
  // 0.5 s more, counted from frame 19: frame 48.
  frames(29);
  EXPECT_TRUE(alive);
  EXPECT_EQ(played("sound_yanhua_1.mp3"), 0);
  frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(played("sound_yanhua_1.mp3"), 1);
  EXPECT_EQ(board()->GetYanHuaLeft(), 3);
  EXPECT_EQ(pieces(15), 1);
}

TEST_F(Piece, ThePassBannerSettlesSmallAboveTheTopRightAndStays) {
  startNewGame();
  eng::AudioEngine::instance().clearRecordedCalls();
  Npc* banner = board()->Load(11, map()->PointSwitch_MapGrid2Pos({5, 1}), NpcManagerTag_Show);
  ASSERT_NE(banner, nullptr);
  frames(18);
  EXPECT_FLOAT_EQ(banner->getScale(), 1.0f);
  EXPECT_EQ(played("sound_pass.mp3"), 1);
  // It pulses 0.5 s (to frame 48), then moves 0.5 s and shrinks 0.3 s.
  const eng::Vec2 corner = map()->PointSwitch_MapGrid2Pos({map()->m_MapSize.width - 2, -2});
  frames(59);
  EXPECT_NE(banner->getPosition(), corner);
  frames(1);
  EXPECT_EQ(banner->getPosition(), corner);
  EXPECT_FLOAT_EQ(banner->getScale(), 0.3f);
  ASSERT_NE(banner->uiGet(1), nullptr);
  EXPECT_EQ(banner->uiGet(1)->getOpacity(), 255);
  wait(5.0);
  EXPECT_EQ(pieces(11), 1);
  EXPECT_EQ(banner->getPosition(), corner);
}

TEST_F(Piece, TheGridBufferHoldsOnlyLiveCandiesOnTheBoard) {
  startNewGame();
  Rows rows = emptyBoard();
  rows[0][3] = '1';
  rows[9].replace(0, 2, "23");
  setBoard(rows);
  // Above the board, the colour of the candy below it.
  Npc* above = board()->LoadByMapGrid(1, {3, -1}, NpcManagerTag_Candy);
  ASSERT_NE(above, nullptr);
  board()->MapBuffer_Refresh();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_NE(board()->MapBuffer_Get({float(x), float(y)}), above);
  EXPECT_EQ(board()->MapBuffer_Get({3, -1}), nullptr);
  EXPECT_EQ(board()->GetByMapGrid({3, -1}, NpcManagerTag_Candy), above);
  EXPECT_FALSE(board()->Npc_CheckClear()) << "a candy above the board is nobody's neighbour";
  for (eng::Vec2 empty : {eng::Vec2(5, 5), eng::Vec2(-1, 3), eng::Vec2(10, 0), eng::Vec2(0, 10)}) {
    EXPECT_EQ(board()->GetByMapGrid(empty, NpcManagerTag_Candy), nullptr) << empty.x << "," << empty.y;
  }

  Npc* dying = board()->GetByMapGrid({0, 9}, NpcManagerTag_Candy);
  ASSERT_NE(dying, nullptr);
  dying->Destory();
  board()->MapBuffer_Refresh();
  EXPECT_EQ(board()->MapBuffer_Get({0, 9}), nullptr);
  EXPECT_EQ(board()->GetByMapGrid({0, 9}, NpcManagerTag_Candy), dying) << "still registered";
  EXPECT_TRUE(dying->isVisible());
  EXPECT_NE(board()->MapBuffer_Get({1, 9}), nullptr);
  EXPECT_EQ(board()->GetCount(NpcManagerTag_Candy), 4);
}

TEST_F(Piece, FreeingEverythingTwiceLeavesAnEmptyBoardAndNothingPending) {
  startNewGame();
  Rows rows = noGroups();
  rows[9].replace(0, 4, "1111");
  setBoard(rows);
  tapCell(0, 9);
  frames(20);  // labels flying, a banner up, bursts going
  ASSERT_GT(board()->GetCount(NpcManagerTag_Burst), 0);
  ASSERT_GT(board()->GetCount(NpcManagerTag_Show), 0);
  eng::AudioEngine::instance().clearRecordedCalls();
  board()->FreeAll();
  board()->FreeAll();
  for (NpcManagerTag tag : {NpcManagerTag_1, NpcManagerTag_Candy, NpcManagerTag_Burst, NpcManagerTag_Show}) {
    EXPECT_EQ(board()->GetCount(tag), 0) << tag;
  }
  EXPECT_FALSE(board()->HasMapBuffer());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(board()->MapBuffer_Get({float(x), float(y)}), nullptr);
  EXPECT_EQ(board()->GetComboCount(), 0);
  wait(4.0);
  EXPECT_EQ(state()["score"], 0);
  EXPECT_EQ(played("sound_yanhua_1.mp3"), 0);
  EXPECT_EQ(played("sound_drop_down.mp3"), 0);
  EXPECT_FALSE(board()->IsFinished());
}
