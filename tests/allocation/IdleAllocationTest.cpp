// An idle board costs nothing: ten seconds of frames on a board waiting for
// a tap, drawn the way the desktop host draws them (only what changed goes
// to a target that keeps its pixels), allocate nothing, hand nothing to the
// screen, and the engine says no frame is due, so the host would sleep. On
// the main menu the engine says when the next firework is due, and a frame
// it said was not due never changes the picture.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "AllocationCounter.h"
#include "Game/GameScene/GamePlay.h"
#include "GameHarness.h"
#include "PlayHelpers.h"
#include "eng/render/DamageRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

namespace {

struct Idle : GameHarness {
  std::unique_ptr<eng::SdlRenderer> screen = eng::SdlRenderer::createOffscreen(450, 800);
  std::unique_ptr<eng::DamageRenderer> renderer;

  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_NE(screen, nullptr);
    renderer = std::make_unique<eng::DamageRenderer>(*screen);
    eng::Director::instance().setRenderer(renderer.get());
  }
  void TearDown() override {
    eng::Director::instance().setRenderer(nullptr);
    GameHarness::TearDown();
  }
  static double due() { return eng::Director::instance().secondsUntilFrameDue(); }

  // What ten seconds of frames cost: allocations, frames handed to the
  // screen and frames the engine said were due.
  struct Cost {
    long allocations = 0;
    unsigned long long presented = 0;
    long dueFrames = 0;
  };
  Cost tenSeconds() {
    const long allocations = testing_support::allocationCount();
    const unsigned long long drawn = renderer->framesHandedOn();
    Cost cost;
    for (long i = 0; i < sim::framesForSeconds(10); ++i) {
      frames(1);
      cost.dueFrames += due() != eng::Scheduler::kNotDue;
    }
    cost.allocations = testing_support::allocationCount() - allocations;
    cost.presented = renderer->framesHandedOn() - drawn;
    return cost;
  }
};

}  // namespace

TEST(AllocationCounter, CountsEveryOperatorNew) {
  const long before = testing_support::allocationCount();
  // Called as functions: the compiler may leave out a new-expression whose
  // block nobody uses, but not these calls.
  ::operator delete(::operator new(8));
  ::operator delete[](::operator new[](8));
  ::operator delete(::operator new(8, std::nothrow));
  EXPECT_EQ(testing_support::allocationCount() - before, 3);
}

TEST_F(Idle, TenSecondsOnABoardAllocateNothingDrawNothingAndAskForNoFrame) {
  startNewGame();
  wait(1);  // the first frames drawn size the renderer's buffers
  const nlohmann::json s = state();
  ASSERT_TRUE(s["input"].get<bool>());
  ASSERT_FALSE(s["moving"].get<bool>());
  ASSERT_NE(s["board"].dump().find_first_of("12345"), std::string::npos) << s["board"];

  const Cost cost = tenSeconds();
  EXPECT_EQ(cost.allocations, 0);
  EXPECT_EQ(cost.presented, 0u);
  EXPECT_EQ(cost.dueFrames, 0);
}

TEST_F(Idle, TheMenuSaysWhenItsNextFireworkIsDueAndAFrameNotDueChangesNothing) {
  wait(4.5);  // the loading screen is gone
  double longestWait = 0;
  long notDueFrames = 0;
  for (long i = 0; i < sim::framesForSeconds(10); ++i) {
    const double before = due();
    frames(1);
    if (before <= 1.0 / 60) continue;
    ++notDueFrames;
    longestWait = std::max(longestWait, before);
    EXPECT_TRUE(renderer->lastFrameSkipped())
        << "a frame said not to be due changed the picture, frame " << eng::Director::instance().getTotalFrames();
  }
  EXPECT_GT(notDueFrames, sim::framesForSeconds(2)) << "between fireworks the menu is still";
  EXPECT_GT(longestWait, 0.3);
  EXPECT_LT(longestWait, 2.0) << "a firework goes up every one or two seconds";
}

// The same with the pointer's preview and then the keyboard's cursor and its
// preview up: what is shown is worked out once, not every frame.
TEST_F(Idle, APreviewAndTheCursorStayingPutCostNothingEither) {
  startNewGame();
  board_model::Rows rows = play_test::noGroups();
  rows[5].replace(4, 2, "11");  // under the cursor's first step left
  setBoard(rows);
  const eng::Vec2 pair = game->cellCentre(4, 5).value_or(eng::Vec2());
  for (const std::string& aim :
       {"hover " + std::to_string(pair.x) + " " + std::to_string(pair.y), std::string("key left")}) {
    run(aim);
    wait(1);
    ASSERT_EQ(GamePlay::Instance()->GetAim().Marks().ShownCells().size(), 2u) << aim;
    const Cost cost = tenSeconds();
    EXPECT_EQ(cost.allocations, 0) << aim;
    EXPECT_EQ(cost.presented, 0u) << aim;
    EXPECT_EQ(cost.dueFrames, 0) << aim;
  }
}
