/*
 * Plays timelines from layout files and checks the node values, current frame and call-backs after
 * a counted number of engine frames. The fixture's step() advances the recorder's frame count
 * together with the engine, so each recorded string ties a report to the engine frame it came in.
 * In pulse30.csb a timeline frame lasts two engine frames, in screen.csb one, and the step counts
 * in the tests follow from that. A play call sets range, looping and call-backs together; reports
 * come only from later steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Timeline.h"

using namespace eng;

namespace {

// Records what the call-backs report, with the engine frame they came in.
struct Recorder {
  int frame = 0;  // engine frames stepped so far
  std::vector<std::string> seen;
  // The lambdas capture this, so the recorder has to stay in place for as long as a timeline may
  // call them.
  Timeline::Callbacks callbacks() {
    return {[this] { seen.push_back(std::to_string(frame) + ":last"); },
            [this](int f, const std::string& text) {
              seen.push_back(std::to_string(frame) + ":" + text + "@" + std::to_string(f));
            }};
  }
};

struct TimelineTest : layout_test::LayoutTest {
  Recorder rec;
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the engine runs, so that a call-back inside this frame records its number
      // and not the previous one.
      ++rec.frame;
      frames(1);
    }
  }
};

}  // namespace

TEST_F(TimelineTest, At30FpsEachFrameTakesTwoEngineFramesAndKeysInterpolateHoldAndStep) {
  LoadedLayout l = show("pulse30.csb");
  ASSERT_NE(l.timeline, nullptr);
  Node* s = l.root;
  // Frame 0 applied at load: keys that start later leave the file's values.
  EXPECT_EQ(s->getPosition(), Vec2(10, 20));
  EXPECT_FLOAT_EQ(s->getRotation(), 5);
  EXPECT_TRUE(s->isVisible());

  ASSERT_TRUE(l.timeline->play("run", false));
  EXPECT_TRUE(l.timeline->isPlaying());
  struct Expect {
    int frame;
    Vec2 pos;
    float rotation;
    bool visible;
  };
  // Position moves evenly from frame 2 to 6, by (10, 20) a frame. Rotation interpolates to 90 at
  // frame 4, holds through 5 and jumps to 180 at 6, while visibility switches only at 3 and 5.
  const Expect expected[] = {
      {1, {10, 20}, 5, true},   {2, {0, 0}, 0, true},    {3, {10, 20}, 45, false},
      {4, {20, 40}, 90, false}, {5, {30, 60}, 90, true}, {6, {40, 80}, 180, true},
  };
  for (const Expect& e : expected) {
    step(1);
    // After one of the two engine frames the timeline still reports the earlier whole frame.
    EXPECT_EQ(l.timeline->getCurrentFrame(), e.frame - 1) << "half-way to frame " << e.frame;
    step(1);
    ASSERT_EQ(l.timeline->getCurrentFrame(), e.frame);
    EXPECT_NEAR(s->getPositionX(), e.pos.x, 1e-4) << e.frame;
    EXPECT_NEAR(s->getPositionY(), e.pos.y, 1e-4) << e.frame;
    EXPECT_NEAR(s->getRotation(), e.rotation, 1e-4) << e.frame;
    EXPECT_EQ(s->isVisible(), e.visible) << e.frame;
  }
  EXPECT_FALSE(l.timeline->isPlaying());  // a once range stops on its last frame
  step(10);
  EXPECT_EQ(l.timeline->getCurrentFrame(), 6);
  EXPECT_EQ(Director::instance().secondsUntilFrameDue(), Scheduler::kNotDue) << "a stopped timeline asks for no frames";
  ASSERT_TRUE(l.timeline->play("run", false));
  EXPECT_EQ(Director::instance().secondsUntilFrameDue(), 0);
}

TEST_F(TimelineTest, LoopingRangeReportsEventsAndLastFrameEveryPassNeverDuringThePlayCall) {
  LoadedLayout l = show("pulse30.csb");
  ASSERT_TRUE(l.timeline->play("run", true, rec.callbacks()));
  EXPECT_TRUE(rec.seen.empty());
  // A pass takes 14 engine frames: 12 from frame 0 to 6, then 2 more to get back to 0. The second
  // pass therefore starts at 14 and ends at 14 + 12 = 26. The first start event comes at 1, as the
  // play call itself reports nothing.
  step(26);
  const std::vector<std::string> expected = {
      "1:start@0",  "6:hide@3",  "6:also@3",  "12:last",  // frame 6 is reached at engine frame 12
      "14:start@0", "20:hide@3", "20:also@3", "26:last"};
  EXPECT_EQ(rec.seen, expected);
  EXPECT_TRUE(l.timeline->isPlaying());

  // The next play replaces the call-backs: without any, nothing is reported.
  rec.seen.clear();
  ASSERT_TRUE(l.timeline->play("run", true));
  step(30);
  EXPECT_TRUE(rec.seen.empty());
}

TEST_F(TimelineTest, At60FpsEventsAndLastFrameComeOnTheirFrames) {
  LoadedLayout l = show("screen.csb");
  Node* title = l.root->getChildByName("txt_title");
  ASSERT_TRUE(l.timeline->play("show", false, rec.callbacks()));
  step(5);
  EXPECT_EQ(title->getOpacity(), 128);  // 255 * 5 / 10, rounded
  step(10);
  EXPECT_NEAR(title->getPositionY(), 510, 1e-4);  // linear from frame 10 to 20
  step(10);
  EXPECT_LT(title->getPositionY(), 508);  // eased out from 20: past half-way at half time
  step(5);
  // On a frame that has both, the event is reported before the last-frame call-back.
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"12:burst@12", "30:done@30", "30:last"}));
  EXPECT_FALSE(l.timeline->isPlaying());
  EXPECT_EQ(title->getPosition(), Vec2(0, 500));
}

TEST_F(TimelineTest, OneFrameAnimationShowsAtOnceIsNotPlayingAndReportsItsLastFrameNextStep) {
  LoadedLayout l = show("screen.csb");
  Node* button = l.root->getChildByName("btn_start");
  // The button's own timeline is looked up on the button under the button's tag, apart from the
  // timeline of the layout's root.
  Timeline* t = Timeline::find(button, button->getTag());
  ASSERT_NE(t, nullptr);
  auto* img = dynamic_cast<ImageView*>(button->getChildByName("img"));
  ASSERT_NE(img, nullptr);

  ASSERT_TRUE(t->play("an1", true, rec.callbacks()));
  EXPECT_FLOAT_EQ(button->getScaleX(), 0.92f);  // applied during the call
  EXPECT_EQ(button->getColor(), Color3B(200, 200, 200));
  EXPECT_EQ(img->getFileName(), "btn_down.png");
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(t->getCurrentFrame(), 1);
  EXPECT_TRUE(rec.seen.empty());
  // Three steps but one report: although looping was asked for, a range of a single frame is not
  // repeated.
  step(3);
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"1:last"}));

  ASSERT_TRUE(t->play("an0", true));
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  EXPECT_EQ(img->getFileName(), "btn.png");
  // The other button has its own timeline and nodes.
  EXPECT_FLOAT_EQ(l.root->getChildByName("btn_help")->getScaleX(), 1.0f);
}

TEST_F(TimelineTest, GotoPauseResumeAndRangeChecks) {
  LoadedLayout l = show("pulse30.csb");
  Timeline* t = l.timeline;
  t->gotoFrameAndPause(4);
  EXPECT_EQ(t->getCurrentFrame(), 4);
  EXPECT_FLOAT_EQ(l.root->getRotation(), 90);
  EXPECT_FALSE(t->isPlaying());
  step(4);
  EXPECT_EQ(t->getCurrentFrame(), 4);

  // Without an end frame the range runs to frame 6, which is one timeline frame, or two engine
  // frames, away.
  ASSERT_TRUE(t->gotoFrameAndPlay(5, false));  // to the end of the timeline
  EXPECT_EQ(t->getEndFrame(), 6);
  step(2);
  EXPECT_EQ(t->getCurrentFrame(), 6);
  EXPECT_FALSE(t->isPlaying());

  ASSERT_TRUE(t->gotoFrameAndPlay(2, 4, true));
  step(4);
  EXPECT_EQ(t->getCurrentFrame(), 4);
  t->pause();
  step(6);
  EXPECT_EQ(t->getCurrentFrame(), 4);
  t->resume();
  step(2);
  EXPECT_EQ(t->getCurrentFrame(), 2);  // looped back to the range's start

  testing_support::LogCapture log;
  // An unknown name and a start after the end are both refused with one log line each, and the
  // loop from 2 to 4 goes on. Bounds outside the timeline are clamped instead, as the last call
  // shows.
  EXPECT_FALSE(t->play("nope", true));
  EXPECT_FALSE(t->gotoFrameAndPlay(4, 1, false));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(t->getCurrentFrame(), 2);  // nothing changed
  EXPECT_TRUE(t->isPlaying());
  ASSERT_TRUE(t->gotoFrameAndPlay(-5, 99, false));  // clamped to the timeline
  EXPECT_EQ(t->getStartFrame(), 0);
  EXPECT_EQ(t->getEndFrame(), 6);
}

TEST_F(TimelineTest, CallBacksMayReplayOrRemoveTheNodeAndARemovedTimelineEndsQuietly) {
  LoadedLayout l = show("pulse30.csb");
  Timeline* t = l.timeline;
  int lastFrames = 0;
  // A last-frame call-back that plays another range from inside the step.
  ASSERT_TRUE(t->play("mid", false,
                      {[&] {
                         ++lastFrames;
                         // This replaces the call-backs while one of them is still running. It
                         // passes none, so lastFrames stays at 1 whatever the new range does.
                         t->gotoFrameAndPlay(0, 1, false);
                       },
                       nullptr}));
  step(4);
  EXPECT_EQ(lastFrames, 1);
  EXPECT_EQ(t->getCurrentFrame(), 0);
  EXPECT_TRUE(t->isPlaying());

  // Removing the node from a call-back: no crash, nothing more reported.
  int calls = 0;
  ASSERT_TRUE(t->play("run", true,
                      {[&] {
                         ++calls;
                         l.root->removeFromParent();
                       },
                       nullptr}));
  // Left in place, the loop would report its last frame at engine frames 12, 26 and 40, so a count
  // of 1 shows that the removal ended it.
  step(40);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, TimelineWaitsWhileItsNodeIsOffStageAndStopsWithCleanUp) {
  LoadedLayout l = LayoutReader::load("pulse30.csb");
  RefPtr<Node> keep(l.root);  // survives while off stage
  l.root->runAction(l.timeline);
  l.timeline->setTag(1000);
  ASSERT_TRUE(l.timeline->play("run", false));
  Node* holder = Node::create();
  holder->addChild(l.root);
  scene->addChild(holder);
  // Passing false keeps the timeline attached to the node but waiting. The six steps off stage are
  // not made up later: two steps after the return it is at frame 1.
  holder->removeChild(l.root, false);  // off stage, not cleaned up
  step(6);
  EXPECT_EQ(l.timeline->getCurrentFrame(), 0);
  holder->addChild(l.root);
  step(2);
  EXPECT_EQ(l.timeline->getCurrentFrame(), 1);
  // This removal does clean up, which takes the timeline off the node. The node itself lives on
  // through keep, so it can still be searched.
  l.root->removeFromParent();
  EXPECT_EQ(Timeline::find(l.root, 1000), nullptr);
}
