/*
 * Checks what the numbered transitions do to the stage and to the picture, with the director
 * running against a renderer that records its draws. begin() puts a red scene on the stage and
 * holds a blue one ready, start() hands the director a transition to the blue one, and frames()
 * moves time on. The tests then read the director's state, the log of enter and exit hooks, or the
 * last frame's draws picked out by colour. The frame that applies a transition counts no time, so
 * after n + 1 frames the effect is n/60 s in; the expected positions and alphas rest on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/NullRenderer.h"
#include "eng/scene/Director.h"
#include "eng/scene/Transition.h"

using eng::Color3B;
using eng::Color4B;
using eng::Director;
using eng::NullRenderer;
using eng::Rect;
using eng::Scene;
using eng::TransitionKind;

namespace {

// drawsOf() tells the scenes apart by these colours, so they must differ from each other and from
// the covers and page back the effects draw.
constexpr Color3B kOld{255, 0, 0};
constexpr Color3B kNew{0, 0, 255};
constexpr float kW = 720, kH = 1280;

// A window-sized solid box.
struct Box : eng::Node {
  Color3B fill;
  explicit Box(Color3B c) : fill(c) { setContentSize({kW, kH}); }
  void draw(eng::Renderer& r, const eng::AffineTransform& toWorld, uint8_t opacity, const Color3B&) override {
    // The alpha is the opacity handed down, so a fade shows in the recorded colour. The inherited
    // tint is ignored, which keeps the fill recognisable to drawsOf().
    r.drawRect(toWorld, getContentSize(), Color4B(fill.r, fill.g, fill.b, opacity));
  }
};

// A scene painted in one colour that records its enter and exit hooks.
struct ColourScene : Scene {
  // Points at the fixture's list, which must outlive the scene because onExit() still writes to
  // it.
  std::vector<std::string>* log;
  std::string id;
  ColourScene(std::vector<std::string>* l, std::string name) : log(l), id(std::move(name)) {}
  void onEnter() override {
    // Logged before the base class acts, as in onExit(), so the list keeps the order in which the
    // director called the scenes.
    log->push_back("enter " + id);
    Scene::onEnter();
  }
  void onExit() override {
    log->push_back("exit " + id);
    Scene::onExit();
  }
};

struct Transitions : testing_support::EngineFixture {
  // The director is given this object's address in begin(), so it must live as long as anything is
  // drawn.
  NullRenderer renderer;
  std::vector<std::string> hooks;
  // Not retained by the fixture: once a transition has finished this pointer dangles, so tests
  // watch the old scene through a WeakRef taken beforehand.
  ColourScene* oldScene = nullptr;
  ColourScene* newScene = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    begin();
  }
  void TearDown() override {
    // Ends the director's scenes while the engine and the hooks list are still there.
    end();
    EngineFixture::TearDown();
  }

  // A clean director running the old scene, with the new one held ready.
  // Table tests call end() and begin() between their cases.
  void begin() {
    Director::instance().reset();
    Director::instance().setRenderer(&renderer);
    hooks.clear();
    oldScene = makeScene("old", kOld);
    Director::instance().runWithScene(oldScene);
    newScene = makeScene("new", kNew);
    newScene->retain();  // the test holds the incoming scene until it runs
    frames(1);           // the pool lets go of the fresh scenes' creation references
    // Drops the old scene's own "enter", so a test sees just the hooks its transition causes.
    hooks.clear();
  }
  void end() {
    // A test that gives up the reference itself must set newScene to null, or it would be released
    // twice here.
    if (newScene) newScene->release();
    newScene = nullptr;
    Director::instance().reset();
  }

  // The scene comes back with nothing but its creation reference, so the caller has to retain it
  // or give it to the director before the next frame.
  ColourScene* makeScene(const std::string& id, Color3B c) {
    auto* s = eng::create<ColourScene>(&hooks, id);
    s->addChild(eng::create<Box>(c));
    return s;
  }

  // Runs a transition to the new scene; afterwards only the director keeps it.
  eng::TransitionScene* start(int kind, float duration) {
    eng::TransitionScene* t = eng::createTransition(kind, duration, newScene);
    if (t) Director::instance().replaceScene(t);
    return t;
  }

  // Compares red, green and blue but not alpha, so half-faded draws are found too. The records are
  // copies in drawing order and stay valid when a later frame replaces the renderer's list.
  std::vector<NullRenderer::DrawRecord> drawsOf(Color3B c) const {
    std::vector<NullRenderer::DrawRecord> out;
    for (const auto& d : renderer.drawsThisFrame())
      if (d.color.r == c.r && d.color.g == c.g && d.color.b == c.b) out.push_back(d);
    return out;
  }
};

// 0.5 s at 60 frames per second.
constexpr float kDuration = 0.5f;
// Half a second times 60; the time counted reaches kDuration in frame kFrames + 1.
constexpr int kFrames = 30;

}  // namespace

TEST_F(Transitions, EveryKindHandsTheStageToTheIncomingSceneAfterItsDuration) {
  for (int kind = 1; kind <= 20; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    end();
    begin();
    eng::WeakRef<Scene> oldRef(oldScene);
    eng::TransitionScene* t = start(kind, kDuration);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(static_cast<int>(t->getKind()), kind);
    eng::WeakRef<Scene> transitionRef(t);

    // 30 frames leave 29/60 s counted, one frame short of the end: both scenes are running, input
    // is held, and the old scene has not been told to exit.
    frames(kFrames);  // applied in the first frame; counts from the second
    EXPECT_EQ(Director::instance().getRunningScene(), t);
    EXPECT_TRUE(t->holdsInput());
    EXPECT_FALSE(Director::instance().getEventDispatcher().isEnabled());
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter new"}));

    // The 31st frame brings the count to 30/60 s and ends the effect. From here oldScene and t
    // point at destroyed objects, so only the weak references may be asked about them.
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), newScene);
    EXPECT_TRUE(Director::instance().getEventDispatcher().isEnabled());
    EXPECT_TRUE(oldRef.expired());
    EXPECT_TRUE(transitionRef.expired());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter new", "exit old"}));
    // The incoming scene is drawn as itself once it runs.
    ASSERT_EQ(drawsOf(kNew).size(), 1u);
    EXPECT_EQ(drawsOf(kNew)[0].bounds, Rect(0, 0, kW, kH));

    // Further frames must not repeat a hook.
    frames(5);
    EXPECT_EQ(hooks.size(), 2u);
  }
}

TEST_F(Transitions, ZeroOrNegativeDurationEndsInTheFrameThatAppliesIt) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    end();
    begin();
    eng::WeakRef<Scene> oldRef(oldScene);
    ASSERT_NE(start(static_cast<int>(TransitionKind::FadeBlack), duration), nullptr);
    // One frame has to do it all: enter the new scene, exit the old one, let both the old scene
    // and the held input go.
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), newScene);
    EXPECT_TRUE(oldRef.expired());
    EXPECT_TRUE(Director::instance().getEventDispatcher().isEnabled());
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter new", "exit old"}));
  }
}

TEST_F(Transitions, KindsOutsideTheTableOrNoSceneGiveNoTransition) {
  // Valid kinds run from 1 to 20, so 0 and 21 are the nearest values on either side.
  for (int kind : {0, 21, -1, 1000}) EXPECT_EQ(eng::createTransition(kind, 1, newScene), nullptr) << kind;
  EXPECT_EQ(eng::createTransition(1, 1, nullptr), nullptr);
  EXPECT_EQ(eng::createTransition(TransitionKind::None, 1, newScene), nullptr);
}

TEST_F(Transitions, ReplacedMidwayEndsBothScenesOnce) {
  eng::WeakRef<Scene> oldRef(oldScene), newRef(newScene);
  start(1, kDuration);
  frames(10);
  ColourScene* third = makeScene("third", {0, 255, 0});
  Director::instance().replaceScene(third);
  // Gives up the test's own reference, so that newRef can expire once the interrupted transition
  // is gone; the null keeps end() from releasing again.
  newScene->release();
  newScene = nullptr;
  frames(1);
  EXPECT_EQ(Director::instance().getRunningScene(), third);
  EXPECT_TRUE(oldRef.expired());
  EXPECT_TRUE(newRef.expired());
  EXPECT_TRUE(Director::instance().getEventDispatcher().isEnabled());
  // The interrupted transition exits the old scene first and the incoming one second, and both are
  // out before the third enters.
  EXPECT_EQ(hooks, (std::vector<std::string>{"enter new", "exit old", "exit new", "enter third"}));
}

TEST_F(Transitions, TransitionToTheRunningSceneKeepsItWithoutHooks) {
  // Outgoing and incoming scene are the same object here, so an enter or exit hook would restart a
  // scene that never left the stage.
  eng::TransitionScene* t = eng::createTransition(19, kDuration, oldScene);
  Director::instance().replaceScene(t);
  frames(kFrames + 1);
  EXPECT_EQ(Director::instance().getRunningScene(), oldScene);
  EXPECT_TRUE(oldScene->isRunning());
  EXPECT_TRUE(hooks.empty());
}

TEST_F(Transitions, IncomingSceneRunsItsActionsDuringTheEffect) {
  int ticks = 0;
  newScene->schedule([&](float) { ++ticks; }, 0, "tick");
  start(9, kDuration);
  frames(kFrames);
  // The applying frame gives no tick; the other 29 give one apiece.
  EXPECT_EQ(ticks, kFrames - 1);
}

// ---- looks at half way and at the quarters --------------------------------

TEST_F(Transitions, SlidesAndMoveInsPlaceBothScenesAtHalfTime) {
  struct Case {
    int kind;
    float oldX, oldY, newX, newY;
  };
  // Half of 720 is 360 and half of 1280 is 640. In kinds 1 to 4 both scenes travel, a full window
  // apart: kind 1 has the old one at 360 and the new one at -360. In kinds 5 to 8 the old scene
  // stays at 0 and the new one slides over it.
  const Case cases[] = {
      {1, 360, 0, -360, 0}, {2, -360, 0, 360, 0}, {3, 0, -640, 0, 640}, {4, 0, 640, 0, -640},
      {5, 0, 0, -360, 0},   {6, 0, 0, 360, 0},    {7, 0, 0, 0, 640},    {8, 0, 0, 0, -640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    end();
    begin();
    start(c.kind, kDuration);
    // 16 frames, of which 15 count: 15/60 s, exactly half of kDuration.
    frames(1 + kFrames / 2);
    auto olds = drawsOf(kOld), news = drawsOf(kNew);
    ASSERT_EQ(olds.size(), 1u);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_NEAR(olds[0].bounds.minX(), c.oldX, 0.5f);
    EXPECT_NEAR(olds[0].bounds.minY(), c.oldY, 0.5f);
    EXPECT_NEAR(news[0].bounds.minX(), c.newX, 0.5f);
    EXPECT_NEAR(news[0].bounds.minY(), c.newY, 0.5f);
    EXPECT_EQ(news[0].bounds.size, eng::Size(kW, kH));
    // The new scene is drawn over the old one.
    EXPECT_EQ(renderer.drawsThisFrame().back().color, Color4B(0, 0, 255, 255));
  }
}

TEST_F(Transitions, FlipsSqueezeTheOldSceneThenUnfoldTheNewOne) {
  for (int kind : {9, 10}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    end();
    begin();
    const bool horizontal = kind == 9;
    // Where the squeezed scene's box starts for a squeeze factor s.
    auto edge = [&](float s) { return (horizontal ? kW : kH) / 2 * (1 - s); };
    start(kind, kDuration);
    frames(9);  // 8/60 s in: only the old scene, at 1 - 2 * 8/30 of its size
    auto olds = drawsOf(kOld);
    ASSERT_EQ(olds.size(), 1u);
    EXPECT_TRUE(drawsOf(kNew).empty());
    const eng::Rect& b = olds[0].bounds;
    // The factor is 1 - 16/30, so the box starts at 360 * 16/30 = 192 for kind 9 and at about
    // 341.3 for kind 10.
    EXPECT_NEAR(horizontal ? b.minX() : b.minY(), edge(1 - 16.0f / 30), 0.5f);
    // The other axis is not squeezed at all.
    EXPECT_EQ(horizontal ? b.size.height : b.size.width, horizontal ? kH : kW);
    frames(15);  // 23/60 s in: the new scene has unfolded to 2 * 23/30 - 1
    auto news = drawsOf(kNew);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_TRUE(drawsOf(kOld).empty());
    const eng::Rect& nb = news[0].bounds;
    // The factor is 46/30 - 1 = 16/30, which puts the edge at 360 * 14/30 = 168 for kind 9.
    EXPECT_NEAR(horizontal ? nb.minX() : nb.minY(), edge(46.0f / 30 - 1), 0.5f);
  }
}

TEST_F(Transitions, FadesCoverWithTheirColourOpaqueAtTheHalf) {
  struct Case {
    int kind;
    Color3B cover;
  };
  for (const Case& c : {Case{19, Color3B::black()}, Case{20, Color3B::white()}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    end();
    begin();
    start(c.kind, kDuration);
    // The cover must be the frame's last draw, fill the window and have the expected colour;
    // otherwise the result is -1, which no assertion below accepts.
    auto coverAlpha = [&]() -> int {
      const auto& d = renderer.drawsThisFrame();
      if (d.empty() || d.back().bounds != Rect(0, 0, kW, kH)) return -1;
      const Color4B col = d.back().color;
      if (col.r != c.cover.r || col.g != c.cover.g || col.b != c.cover.b) return -1;
      return col.a;
    };
    // 30 / 4 is 7 in whole numbers, so 7 of 30 frames count. The cover is opaque at 15, hence 7/15
    // * 255 = 119.
    frames(1 + kFrames / 4);  // elapsed a little under a quarter of the time
    EXPECT_EQ(drawsOf(kOld).size(), 1u);
    EXPECT_TRUE(drawsOf(kNew).empty());
    EXPECT_NEAR(coverAlpha(), 119, 1);  // 7/15 of the way to opaque
    frames(kFrames / 4 + 1);            // the half
    EXPECT_EQ(coverAlpha(), 255);
    EXPECT_EQ(drawsOf(kNew).size(), 1u);
    EXPECT_TRUE(drawsOf(kOld).empty());
    // 23 of 30 frames are counted, 8 past the half, so 7/15 of the cover is left and the alpha is
    // 119 again.
    frames(kFrames / 4 + 1);
    EXPECT_NEAR(coverAlpha(), 119, 1);
  }
}

TEST_F(Transitions, TilesVanishInAWaveFromTheirStartingSide) {
  // Which tile must be fainter early on: the one near `first` fades before
  // the one near `last` (points in window coordinates).
  struct Case {
    int kind;
    eng::Vec2 first, last;
  };
  const Case cases[] = {
      {13, {360, 10}, {360, 1270}},
      {14, {360, 1270}, {360, 10}},
      {15, {10, 10}, {710, 1270}},
      {16, {710, 1270}, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    end();
    begin();
    start(c.kind, kDuration);
    // Finds the tile by the clip it is drawn through; a tile that is no longer drawn counts as
    // opacity 0.
    auto tileOpacity = [&](eng::Vec2 p) -> int {
      for (const auto& d : drawsOf(kOld))
        if (d.clipped && d.clip.containsPoint(p)) return d.color.a;
      return 0;  // gone
    };
    frames(1);
    EXPECT_EQ(tileOpacity(c.first), 255);  // nothing has faded yet
    EXPECT_EQ(drawsOf(kOld).size(), size_t(8 * 14));
    // 7 of 30 frames counted: the wave has reached the first tile but not the last.
    frames(kFrames / 4);
    EXPECT_LT(tileOpacity(c.first), 255);
    EXPECT_EQ(tileOpacity(c.last), 255);
    // 22 of 30 counted: the first tile is gone while the last is still partly there.
    frames(kFrames / 2);
    EXPECT_EQ(tileOpacity(c.first), 0);
    EXPECT_GT(tileOpacity(c.last), 0);
    // The new scene lies whole underneath, drawn first.
    EXPECT_EQ(renderer.drawsThisFrame().front().color, Color4B(0, 0, 255, 255));
    EXPECT_EQ(renderer.drawsThisFrame().front().bounds, Rect(0, 0, kW, kH));
  }
}

TEST_F(Transitions, SplitStripsMoveApartInAlternatingDirections) {
  for (int kind : {17, 18}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    end();
    begin();
    const bool rows = kind == 17;
    start(kind, kDuration);
    frames(1 + kFrames / 2);
    auto olds = drawsOf(kOld);
    ASSERT_EQ(olds.size(), 6u);
    for (size_t i = 0; i < olds.size(); ++i) {
      // Even strips go towards negative coordinates and odd ones towards positive, by half a
      // window at half time. Row 2 is thus clipped from x = -360 and y = 2 * 1280/6, about 426.7.
      const float sign = i % 2 == 0 ? -1.0f : 1.0f;
      const auto& d = olds[i];
      ASSERT_TRUE(d.clipped);
      // Each strip's clip travels with it; the whole scene is drawn shifted.
      if (rows) {
        EXPECT_NEAR(d.bounds.minX(), sign * 360, 0.5f);
        EXPECT_NEAR(d.clip.minX(), sign * 360, 0.5f);
        EXPECT_NEAR(d.clip.minY(), kH / 6 * float(i), 0.5f);
        EXPECT_NEAR(d.clip.size.height, kH / 6, 0.5f);
      } else {
        EXPECT_NEAR(d.bounds.minY(), sign * 640, 0.5f);
        EXPECT_NEAR(d.clip.minY(), sign * 640, 0.5f);
        EXPECT_NEAR(d.clip.minX(), kW / 6 * float(i), 0.5f);
        EXPECT_NEAR(d.clip.size.width, kW / 6, 0.5f);
      }
    }
  }
}

TEST_F(Transitions, PageTurnsPeelTheOldSceneFromOppositeEdges) {
  constexpr Color4B kBack{232, 228, 220, 255};
  struct Case {
    int kind;
    float flatX0, flatX1, backX0, backX1;  // at a quarter of the way
  };
  // A quarter of 720 is 180. Kind 11 has lifted that much from the right, leaving 0 to 540 flat,
  // and the lifted part lies folded back over 360 to 540. Kind 12 is the mirror image.
  for (const Case& c : {Case{11, 0, 540, 360, 540}, Case{12, 180, 720, 180, 360}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    end();
    begin();
    start(c.kind, kDuration);
    // Exactly a quarter needs a frame time that adds up exactly.
    for (int i = 0; i < 5; ++i) Director::instance().mainLoop(i == 0 ? 1.0f / 60 : 0.03125f);
    auto olds = drawsOf(kOld);
    ASSERT_EQ(olds.size(), 1u);
    // The flat part is the whole old scene drawn through a clip, so the clip and not the bounds
    // shows how far the page has turned.
    ASSERT_TRUE(olds[0].clipped);
    EXPECT_NEAR(olds[0].clip.minX(), c.flatX0, 0.01f);
    EXPECT_NEAR(olds[0].clip.maxX(), c.flatX1, 0.01f);
    auto backs = drawsOf({kBack.r, kBack.g, kBack.b});
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_NEAR(backs[0].bounds.minX(), c.backX0, 0.01f);
    EXPECT_NEAR(backs[0].bounds.maxX(), c.backX1, 0.01f);
    EXPECT_EQ(drawsOf(kNew).size(), 1u);
  }
}
