/*
 * Pins down in which frame actions step and call back, counting frames of 1/60 s on nodes in a
 * scene. Tests start an action, run some frames and compare position, scale or a flag set by a
 * CallFunc with the value worked out from duration times 60. Others remove, pause or stop the
 * target part-way and check that nothing more arrives. The last test feeds the Director's main
 * loop odd time steps directly instead of regular frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "eng/actions/Actions.h"
#include "eng/scene/Director.h"
#include "eng/scene/Node.h"
#include "eng/scene/Scheduler.h"

using namespace eng;

namespace {

struct ActionTiming : testing_support::EngineFixture {
  Node* node = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    node = Node::create();
    scene->addChild(node);
  }
  // Frames until `flag` turns true (1 = the next frame), or -1.
  int framesUntil(const bool& flag, int limit = 600) {
    // `flag` is a reference, so a callback that sets it during frames(1) is seen straight after
    // that frame.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (flag) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(ActionTiming, FirstStepComesNextFrameAndCountsItsTime) {
  node->runAction(MoveTo::create(1.0f, {60, 0}));
  EXPECT_EQ(node->getPosition().x, 0);  // nothing happens during the call
  frames(1);
  EXPECT_NEAR(node->getPosition().x, 1.0f, 1e-3);
}

TEST_F(ActionTiming, SequenceCallbackRunsInTheFrameTheActionCompletes) {
  // Durations that are whole frames at 60 fps, and ones that are not.
  struct Case {
    float duration;
    int expectedFrame;
  };
  // 0.12 s is 7.2 frames and completes in the 8th; 0.24 s is 14.4 and completes in the 15th. Whole
  // ones such as 0.2 s must take exactly 12, with no extra frame from rounding.
  for (Case c : {Case{0.2f, 12}, Case{0.5f, 30}, Case{1.2f, 72}, Case{0.12f, 8}, Case{0.24f, 15}}) {
    bool called = false;
    float scaleAtCall = 0;
    // Back to 1 for each case, because the previous one left the node at 2 and scaling from 2 to 2
    // would prove nothing.
    node->setScale(1);
    node->runAction(Sequence::create({ScaleTo::create(c.duration, 2.0f), CallFunc::create([&] {
                                        called = true;
                                        scaleAtCall = node->getScale();
                                      })}));
    EXPECT_EQ(framesUntil(called), c.expectedFrame) << c.duration;
    EXPECT_FLOAT_EQ(scaleAtCall, 2.0f);
  }
}

TEST_F(ActionTiming, ZeroDelayCallsBackNextFrameNeverDuringTheCall) {
  bool called = false;
  node->runAction(Sequence::create({DelayTime::create(0), CallFunc::create([&] { called = true; })}));
  EXPECT_FALSE(called);
  EXPECT_EQ(framesUntil(called), 1);
}

TEST_F(ActionTiming, ActionStartedInsideACallbackStepsFromTheNextFrame) {
  bool second = false;
  int firstFrame = -1;
  node->runAction(Sequence::create(
      {DelayTime::create(0.1f), CallFunc::create([&] {
         // This is the Director's running total, whereas `at` counts from framesUntil(). The first
         // 0.1 s ends at 6, and the second, started there, ends at 12.
         firstFrame = int(Director::instance().getTotalFrames());
         node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { second = true; })}));
       })}));
  int at = framesUntil(second);
  EXPECT_EQ(firstFrame, 6);
  EXPECT_EQ(at, 12);
}

TEST_F(ActionTiming, RemovedOrFreedTargetNeverCallsBack) {
  bool called = false;
  Node* doomed = Node::create();
  scene->addChild(doomed);
  doomed->runAction(Sequence::create({MoveTo::create(0.1f, {5, 5}), CallFunc::create([&] { called = true; })}));
  // Two of the move's six frames, so the target goes while its callback is still due.
  frames(2);
  scene->removeChild(doomed, true);  // the child list held the only reference
  frames(20);
  EXPECT_FALSE(called);

  // Kept alive but removed with clean-up: its actions are stopped.
  Node* kept = Node::create();
  kept->retain();
  scene->addChild(kept);
  kept->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { called = true; })}));
  kept->removeFromParentAndCleanup(true);
  // Back on stage for ten frames, far more than the three that 0.05 s takes, so an action that
  // survived the removal would show itself.
  scene->addChild(kept);
  frames(10);
  EXPECT_FALSE(called);
  kept->release();
}

TEST_F(ActionTiming, CallbackMayRemoveItsOwnTargetMidSequence) {
  int calls = 0;
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(Sequence::create({CallFunc::create([&] {
                                   ++calls;
                                   n->removeFromParent();
                                 }),
                                 CallFunc::create([&] { ++calls; })}));
  frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTiming, RepeatForeverCallsOncePerPassAndInnerKeepsItsTag) {
  int passes = 0;
  // 0.25 s is 15 frames, so 60 frames hold four passes, each moving x by 1 from where the last one
  // ended.
  auto* inner = Sequence::create({MoveBy::create(0.25f, {1, 0}), CallFunc::create([&] { ++passes; })});
  inner->setTag(42);
  auto* loop = RepeatForever::create(inner);
  node->runAction(loop);
  frames(60);
  EXPECT_EQ(passes, 4);
  EXPECT_EQ(inner->getTag(), 42);
  EXPECT_EQ(node->getActionByTag(42), nullptr);  // the loop itself carries no tag
  EXPECT_NEAR(node->getPosition().x, 4.0f, 1e-3);
}

TEST_F(ActionTiming, StopByTagAndPauseWithTheTarget) {
  auto* move = MoveTo::create(1.0f, {60, 0});
  move->setTag(7);
  node->runAction(move);
  frames(30);
  // Thirty frames have moved x to 30; the thirty paused ones add nothing, and ten after resume()
  // bring it to 40, where the stop holds it.
  node->pause();
  frames(30);
  EXPECT_NEAR(node->getPosition().x, 30, 1e-2);
  node->resume();
  frames(10);
  node->stopActionByTag(7);
  frames(10);
  EXPECT_NEAR(node->getPosition().x, 40, 1e-2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionsOfANodeNotYetOnStageWaitForIt) {
  Node* late = Node::create();
  late->retain();  // survives the pool drains until it joins the scene
  late->runAction(MoveTo::create(0.5f, {30, 0}));
  frames(10);
  EXPECT_EQ(late->getPosition().x, 0);
  scene->addChild(late);
  late->release();
  frames(30);
  EXPECT_NEAR(late->getPosition().x, 30, 1e-3);
}

TEST_F(ActionTiming, EaseCurvesAndSpawnAndBlink) {
  EXPECT_NEAR(Ease::apply(EaseKind::In, 0.5f, 2.0f), 0.25f, 1e-6);
  EXPECT_NEAR(Ease::apply(EaseKind::Out, 0.25f, 2.0f), 0.5f, 1e-6);
  // Halfway through, the eased progress is 0.5 squared, so x is near 25 rather than 50.
  node->runAction(EaseIn(MoveTo::create(1.0f, {100, 0}), 2.0f));
  frames(30);
  EXPECT_NEAR(node->getPosition().x, 25, 0.5);
  frames(30);
  EXPECT_NEAR(node->getPosition().x, 100, 1e-3);

  bool done = false;
  // The spawn ends with its longest part: 0.5 s is 30 frames, though the fade is over after 15.
  node->runAction(Sequence::create(
      {Spawn::create({ScaleTo::create(0.5f, 3.0f), FadeOut::create(0.25f)}), CallFunc::create([&] { done = true; })}));
  EXPECT_EQ(framesUntil(done), 30);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_FLOAT_EQ(node->getScale(), 3.0f);

  bool blinked = false;
  int invisibleFrames = 0;
  node->runAction(Sequence::create({Blink::create(1.0f, 5), CallFunc::create([&] { blinked = true; })}));
  while (!blinked) {
    frames(1);
    if (!node->isVisible()) ++invisibleFrames;
  }
  EXPECT_GT(invisibleFrames, 20);
  EXPECT_TRUE(node->isVisible());  // restored after blinking
}

TEST_F(ActionTiming, AStepAfterALongPauseGoesNoFurtherThanATenthPastWhatWasDue) {
  auto& director = Director::instance();
  // Something moves every frame: an hour's step is a tenth of a second.
  node->runAction(MoveTo::create(1.0f, {100, 0}));
  frames(1);
  // The long step is measured from here: 0.1 s of a 1 s move over 100 units adds 10.
  const float x = node->getPosition().x;
  director.mainLoop(3600.0f);
  EXPECT_NEAR(node->getPosition().x - x, 10.0f, 1e-3);
  // Not a number, negative or none at all: no time passes.
  for (float dt : {std::nanf(""), -5.0f, 0.0f}) {
    director.mainLoop(dt);
    EXPECT_NEAR(node->getPosition().x - x, 10.0f, 1e-3) << dt;
  }
  // Without this the move would still want every frame, and the timer's 5 s wait could not set the
  // bound.
  node->stopAllActions();

  // Only a timer waits, 5 s off: a host that slept until then gets the whole
  // wait (and a tenth more), so the timer is on time.
  bool fired = false;
  director.getScheduler().schedule(
      node, "later", [&](float) { fired = true; }, 0, 0, 5.0f, false);
  EXPECT_NEAR(director.boundedStep(3600.0f), 5.1f, 1e-4);
  director.mainLoop(3600.0f);
  EXPECT_TRUE(fired);
  // Nothing waits on time: a long step is as short as any bounded one.
  EXPECT_EQ(director.secondsUntilFrameDue(), Scheduler::kNotDue);
  EXPECT_EQ(director.boundedStep(3600.0f), Director::kLongestStep);
  EXPECT_EQ(director.boundedStep(0.05f), 0.05f);
}
