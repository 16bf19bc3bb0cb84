/*
 * Drives a BaseLayer inside a running scene and checks its hit tests, listeners, layouts,
 * timelines, cloning, actions and particle bursts. The fixture gives each test a new layer and
 * makes a temporary folder the sole search path, so layouts are written there as JSON just before
 * they are loaded. Time passes only through frames(n), and the counts take 60 frames as a second,
 * so 0.5 s is 30 frames. Action call-backs land in the recorder's list, which tests clear between
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Base/BaseLayer.h"
#include "EngineFixture.h"
#include "TestSupport.h"
#include "eng/input/EventDispatcher.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ProgressTimer.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

using namespace eng;

namespace {

// A layer that records its action call-backs.
struct Recorder : BaseLayer {
  // Tag and name of the call-backs in the order they fired; a test clears the list to look at one
  // step alone.
  std::vector<std::pair<int, std::string>> calls;
  void actCallFun(Node*, int tag, const std::string& name) override { calls.emplace_back(tag, name); }
};

struct LayerFixture : testing_support::EngineFixture {
  Recorder* layer = nullptr;
  testing_support::TempDir res;
  // The base SetUp has to run first, since `scene` is used right after it. The layer must hang in
  // the scene for its actions and timelines to advance with frames().
  void SetUp() override {
    EngineFixture::SetUp();
    layer = eng::create<Recorder>();
    scene->addChild(layer);
    // This replaces the whole list of paths, so a bare name such as "b.csb" can only resolve to a
    // file the test wrote itself.
    FileUtils::instance().setSearchPaths({res.path()});
  }
  // Adds the node directly to the layer, so `pos` is in the layer's space, which is the parent
  // space the hit test compares in. The layer keeps the node; the returned pointer is only for use
  // while it stays a child.
  Node* box(Vec2 pos, Vec2 anchor, Size size, Vec2 scale = {1, 1}) {
    Node* n = Node::create();
    n->setPosition(pos);
    n->setAnchorPoint(anchor);
    n->setContentSize(size);
    n->setScale(scale.x, scale.y);
    layer->addChild(n);
    return n;
  }
};

}  // namespace

TEST_F(LayerFixture, HitTestUsesTheParentSpaceRectangleWithEdgesInside) {
  Node* n = box({100, 100}, {0.5f, 0.5f}, {40, 20}, {2, 1});  // spans x 60..140, y 90..110
  struct Case {
    Vec2 p;
    bool hit;
  };
  // The points (140, 110) and (60, 90) are opposite corners and must hit, so the comparison
  // includes its edges. Half a unit further, at x 140.5 or y 89.5, already misses.
  for (Case c : {Case{{100, 100}, true}, Case{{140, 110}, true}, Case{{60, 90}, true}, Case{{140.5f, 100}, false},
                 Case{{100, 89.5f}, false}})
    EXPECT_EQ(layer->isTouchOnNode(n, c.p, true), c.hit) << c.p.x << "," << c.p.y;
  n->setVisible(false);
  EXPECT_TRUE(layer->isTouchOnNode(n, {100, 100}, true));  // visibility is the caller's business
  // A scale of -1 makes a node impossible to hit, even at its own centre, so a button flipped this
  // way gets no touches.
  Node* mirrored = box({100, 100}, {0.5f, 0.5f}, {40, 20}, {-1, 1});
  EXPECT_FALSE(layer->isTouchOnNode(mirrored, {100, 100}, true));
  EXPECT_FALSE(layer->isTouchOnNode(nullptr, {0, 0}, true));

  // Through a scaled parent: the point is taken into the parent's space.
  layer->setScale(0.5f);
  // With the layer at half size the point (50, 50) becomes (100, 100) in its space, the node's
  // centre. The point (100, 100) becomes (200, 200), well past the right edge at 140.
  EXPECT_TRUE(layer->isTouchOnNode(n, {50, 50}, true));
  EXPECT_FALSE(layer->isTouchOnNode(n, {100, 100}, true));
}

TEST_F(LayerFixture, SizeChildWidensAndNarrowsTheHitArea) {
  Node* button = box({0, 0}, {0, 0}, {100, 50});
  Node* size = Node::create();
  // The hit test finds this child by its name; under another name it would be an ordinary child.
  size->setName("size");
  size->setContentSize({40, 40});
  size->setPosition(150, 0);  // beside the picture, in the button's own space
  button->addChild(size);
  EXPECT_TRUE(layer->isTouchOnNode(button, {170, 20}, true));  // inside "size" only
  EXPECT_TRUE(layer->isTouchOnNode(button, {20, 20}, true));   // inside the picture only
  // The point lies in the gap between the picture, which ends at x 100, and the "size" child. It
  // must miss, so the two rectangles are tested one by one and not joined into a single bounding
  // box.
  EXPECT_FALSE(layer->isTouchOnNode(button, {120, 45}, true));
}

TEST_F(LayerFixture, ListenersRegisterOnce) {
  auto& d = Director::instance().getEventDispatcher();
  // The count is compared with this starting value, so listeners that exist already do not matter.
  size_t before = d.listenerCount();
  layer->setTouchAllListener(true, 1);
  layer->setTouchAllListener(true, 7);
  layer->setKeyboardListener(2);
  layer->setKeyboardListener(2);
  // Four calls leave two listeners, one for touches and one for keys. A repeated call adds
  // nothing, even with another number (7 after 1).
  EXPECT_EQ(d.listenerCount(), before + 2);
  layer->removeFromParent();  // the layer's destructor removes them
  // One frame lets the removed layer be released before the count is taken. From here on `layer`
  // must not be used.
  frames(1);
  EXPECT_EQ(d.listenerCount(), before);
}

TEST_F(LayerFixture, LoadingTagsTheTimelineAndNestedOnesUntilAnUntaggedChild) {
  // A button with two looks: "an0" holds frame 0 with "img" at scale 1, "an1" holds frame 1 with
  // "img" at 0.9. Each starts and ends on the same frame, so playing one simply sets a look.
  const char* button = R"({"format":"plindor-layout","version":1,
    "root":{"kind":"Node","tag":50,"size":[100,40],"anchor":[0.5,0.5],"children":[
      {"kind":"Panel","name":"img","tag":51,"size":[100,40],"fill":[255,0,0,255],
       "frames":{"scale":[{"f":0,"v":1},{"f":1,"v":0.9}]}}]},
    "timeline":{"fps":60,"duration":2,"animations":[{"name":"an0","start":0,"end":0},{"name":"an1","start":1,"end":1}]}})";
  res.write("b.csb", button);
  // Includes the same button twice, under tags 3 and 4, with an untagged node between them to stop
  // the walk that tags nested timelines.
  res.write("screen.csb", R"({"format":"plindor-layout","version":1,
    "root":{"kind":"Node","children":[
      {"kind":"Include","file":"b.csb","name":"btn_a","tag":3},
      {"kind":"Node","name":"untagged"},
      {"kind":"Include","file":"b.csb","name":"btn_b","tag":4}]},
    "timeline":{"fps":60,"duration":1,"animations":[{"name":"an0","start":0,"end":0}]}})");
  Node* root = layer->uiLoad(1, "screen.csb", {360, 640});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(layer->uiGet(1), root);
  // The number given to uiLoad is both the key for uiGet and the z-order of the loaded root.
  EXPECT_EQ(root->getLocalZOrder(), 1);
  EXPECT_NE(Timeline::find(root, BaseLayer::kTimelineTag), nullptr);
  Node* a = layer->uiGetChild(1, "btn_a");
  Node* b = layer->uiGetChild(1, "btn_b");
  ASSERT_TRUE(a && b);
  EXPECT_NE(Timeline::find(a, BaseLayer::kTimelineTag), nullptr);
  EXPECT_EQ(Timeline::find(b, BaseLayer::kTimelineTag), nullptr);  // walk stopped at "untagged"
  // The second button does have a timeline, still under its include tag 4. Only the change to
  // kTimelineTag was skipped, which is why uiPlay and uiIsPlaying have no effect on it below.
  EXPECT_NE(Timeline::find(b, 4), nullptr);

  // The pressed look shows at once; a button without a tagged timeline is left alone.
  layer->uiPlay(a, "an1");
  EXPECT_FLOAT_EQ(a->getChildByName("img")->getScale(), 0.9f);
  layer->uiPlay(b, "an1");
  EXPECT_FLOAT_EQ(b->getChildByName("img")->getScale(), 1.0f);
  EXPECT_EQ(layer->uiGetCurrentFrame(a), 1);
  EXPECT_FALSE(layer->uiIsPlaying(b));

  // An index that was not loaded and a name that does not exist both give null, so callers have to
  // check the result.
  EXPECT_EQ(layer->uiGetChild(7, "btn_a"), nullptr);
  EXPECT_EQ(layer->uiGetChildFChild(1, "btn_a", "img"), a->getChildByName("img"));
  EXPECT_EQ(layer->uiGetChildFChild(1, "btn_a", "nope"), nullptr);
  // Freeing empties the slot; `root`, `a` and `b` are not to be used after it.
  layer->uiFree(1);
  EXPECT_EQ(layer->uiGet(1), nullptr);
}

TEST_F(LayerFixture, LastFrameCallbackIsReplacedByTheNextPlay) {
  res.write("anim.csb", R"({"format":"plindor-layout","version":1,
    "root":{"kind":"Node","tag":1,"children":[{"kind":"Node","name":"n","tag":2,
      "frames":{"rotation":[{"f":0,"v":0},{"f":5,"v":50}]}}]},
    "timeline":{"fps":60,"duration":6,"animations":[{"name":"spin","start":0,"end":5}]}})");
  // Records the last-frame call-back, which Recorder does not override.
  struct LastFrames : BaseLayer {
    std::vector<std::string> names;
    void uiLastFrameCallFun(const std::string& n) override { names.push_back(n); }
  };
  auto* l = eng::create<LastFrames>();
  scene->addChild(l);
  Node* root = l->uiLoad(1, "anim.csb", {0, 0});
  // The animation covers frames 0 to 5, so the 10 frames stepped here run past its end and the
  // call-back must come exactly once.
  l->uiPlay(root, "spin", false, true, "first");
  frames(10);
  EXPECT_EQ(l->names, (std::vector<std::string>{"first"}));
  // Playing without a name must drop the earlier call-back. Were it kept, "first" would be
  // recorded again and the size would be 2.
  l->uiPlay(root, "spin", false);  // no call-back any more
  frames(10);
  EXPECT_EQ(l->names.size(), 1u);
}

TEST_F(LayerFixture, CloneCopiesOnlyWidgetChildrenAndOutlinedTextHasFiveCopies) {
  Node* holder = Node::create();
  Text* label = Text::create("12", "Arial", 20);
  label->setName("txt_score");
  holder->addChild(label);
  holder->addChild(Sprite::create());
  holder->addChild(Node::create());
  // Of the three children only the Text is a widget, so the Sprite and the plain Node are left out
  // and one child remains.
  Node* clone = layer->uiCreateClone(holder);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->isWidget());
  ASSERT_EQ(clone->getChildrenCount(), 1u);
  EXPECT_EQ(static_cast<Text*>(clone->getChildByName("txt_score"))->getString(), "12");
  EXPECT_EQ(layer->uiCreateClone(nullptr), nullptr);
  // A node without children gives an empty clone, whereas null gives null.
  EXPECT_EQ(layer->uiCreateClone(Node::create())->getChildrenCount(), 0u);

  layer->uiDText(label, "99", {0, 0, 0, 255});
  layer->uiDText(label, "100", {0, 0, 0, 255});  // replaces the outline of the first call
  // Each call builds five copies, so ten would mean that the first outline was not removed.
  ASSERT_EQ(label->getChildrenCount(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    auto* copy = static_cast<Text*>(label->getChildren()[i]);
    EXPECT_EQ(copy->getString(), "100");
    // The first four children carry the outline colour and the fifth is the face of the text. The
    // order matters, as later children are drawn over earlier ones.
    EXPECT_EQ(copy->getTextColor() == Color4B(0, 0, 0, 255), i < 4);
  }
  int before = assertionCount();
  // A plain Node is not a Text, so the call must be refused with a single assertion, which is
  // counted here instead of ending the run.
  layer->uiDText(Node::create(), "x", {0, 0, 0, 255});
  EXPECT_EQ(assertionCount(), before + 1);
}

TEST_F(LayerFixture, ProgressTimerReplacesTheSpriteUnderItsName) {
  res.write("p.csb", R"({"format":"plindor-layout","version":1,
    "root":{"kind":"Node","tag":1,"children":[{"kind":"Sprite","name":"clock","tag":2,"position":[10,20]}]}})");
  layer->uiLoad(1, "p.csb", {0, 0});
  // The timer takes over the sprite's name and position, while the sprite stays in the layout,
  // hidden and renamed with "_no_use". Later calls by name, such as uiProgress, therefore reach
  // the timer.
  ProgressTimer* timer = layer->uiProgressInit(1, "clock", ProgressKind::Radial);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(layer->uiGetChild(1, "clock"), timer);
  Node* old = layer->uiGetChild(1, "clock_no_use");
  ASSERT_NE(old, nullptr);
  EXPECT_FALSE(old->isVisible());
  EXPECT_EQ(timer->getPosition(), Vec2(10, 20));
  layer->uiProgress(1, "clock", 40);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
  EXPECT_EQ(layer->uiProgressInit(1, "missing", ProgressKind::Bar), nullptr);
}

TEST_F(LayerFixture, ActionCallbacksCarryTagAndNameAtTheRightFrame) {
  Node* n = Node::create();
  layer->addChild(n);
  std::string name = "delay";
  // Even a delay of 0 does not call back from inside this call; the call-back comes with the next
  // frame.
  layer->actDelayTime(n, 0, 5, name);
  name = "changed";  // the call-back keeps the name as it was
  EXPECT_TRUE(layer->calls.empty());
  frames(1);
  ASSERT_EQ(layer->calls.size(), 1u);
  EXPECT_EQ(layer->calls[0], std::make_pair(5, std::string("delay")));

  layer->calls.clear();
  // The two steps of 0.3 s and 0.2 s make 0.5 s, or 30 frames. After 29 nothing may be reported,
  // and the 30th ends the sequence at scale 1.0.
  layer->actScale2(n, 0.3f, 1.1f, 0.2f, 1.0f, 1, "menu_move_in");
  frames(29);
  EXPECT_TRUE(layer->calls.empty());
  frames(1);
  ASSERT_EQ(layer->calls.size(), 1u);
  EXPECT_FLOAT_EQ(n->getScale(), 1.0f);

  // Removed before the end: no call-back.
  layer->calls.clear();
  Node* gone = Node::create();
  layer->addChild(gone);
  // The move takes 0.2 s, or 12 frames. The node leaves after 3, and the 20 frames that follow
  // would cover the rest if the action still ran.
  layer->actMoveTo(gone, 0.2f, {5, 5}, 9, "gone");
  frames(3);
  gone->removeFromParent();
  frames(20);
  EXPECT_TRUE(layer->calls.empty());
}

TEST_F(LayerFixture, ForeverActionsTagTheirInnerSequence) {
  Node* n = Node::create();
  layer->addChild(n);
  // One pass takes 0.25 s, or 15 frames, so 60 frames hold four passes: four call-backs and 4 x 10
  // = 40 units of travel.
  layer->actLineTo(n, 0.25f, {10, 0}, 3, "pass");
  frames(60);
  EXPECT_EQ(layer->calls.size(), 4u);
  EXPECT_NEAR(n->getPositionX(), 40, 1e-3);
  EXPECT_EQ(n->getActionByTag(3), nullptr);  // the tag is on the inner sequence

  Node* pulse = Node::create();
  layer->addChild(pulse);
  layer->actScaleLoop(pulse, 1.0f, 1.2f, 1.0f, 0);
  frames(30);
  EXPECT_NEAR(pulse->getScale(), 1.2f, 1e-4);  // half of the duration each way
  frames(30);
  EXPECT_NEAR(pulse->getScale(), 1.0f, 1e-4);
}

TEST_F(LayerFixture, RadialProgressRunsOnItsOwnTimerAndReplacesAnEarlierOne) {
  Node* n = Node::create();
  layer->addChild(n);
  layer->actProgressFromTo(n, Sprite::create(), 0.5f, 100, 0, {0, 0}, 8, "clock");
  layer->actProgressFromTo(n, Sprite::create(), 0.5f, 100, 0, {0, 0}, 8, "clock");
  ASSERT_EQ(n->getChildrenCount(), 1u);
  auto* timer = dynamic_cast<ProgressTimer*>(n->getChildByTag(BaseLayer::kProgressTimerTag));
  ASSERT_NE(timer, nullptr);
  EXPECT_FLOAT_EQ(timer->getRotationSkewY(), 180);
  frames(30);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
  // Two runs were started but one call-back arrives: the replaced timer took its running action
  // with it.
  ASSERT_EQ(layer->calls.size(), 1u);
  EXPECT_EQ(layer->calls[0].first, 8);
}

TEST_F(LayerFixture, BurstsEndWhateverTheirFileSaysAndALayerHoldsFewAtOnce) {
  // gravity.plist emits for ever; used as a burst ten times a second.
  const std::string endless = testing_support::testDataDir() + "plist/gravity.plist";
  // Counts the particle systems among the layer's children, leaving out children of other kinds.
  auto live = [&] {
    int n = 0;
    for (Node* child : layer->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
    return n;
  };
  testing_support::LogCapture log;
  int peak = 0;
  for (int i = 0; i < 100; ++i) {
    // A hundred bursts are asked for, one every 6 frames, over 10 seconds. Those beyond the
    // layer's limit are refused with the second warning checked below.
    layer->ParticleCreate(3, endless.c_str(), {100, 100});
    frames(6);
    peak = std::max(peak, live());
  }
  EXPECT_LE(peak, BaseLayer::kMostLiveBursts);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "gravity.plist emits for -1 s"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "bursts are live here already"));
  // Waits for the longest emission plus the longest particle life plus one second, turned into
  // frames, so that even the last burst had time to end.
  frames(60 * static_cast<int>(BaseLayer::kLongestBurst + BaseLayer::kLongestParticleLife + 1));
  EXPECT_EQ(live(), 0) << "every burst has ended and left";
}
