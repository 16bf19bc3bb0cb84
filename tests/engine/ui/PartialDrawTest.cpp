/*
 * Draws widgets that show part of a picture, or stretch it in pieces, and checks the geometry they
 * hand to the renderer. A RecordingRenderer takes the place of a real one: drawTree() starts a new
 * record, and the tests read each call's bounds, texture coordinates and vertex count from it.
 * Positions have y upwards while v counts down from the picture's top, so the expected values for
 * the two run in opposite directions. One test steps frames instead, to time the actions that move
 * a percentage.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "RecordingRenderer.h"
#include "eng/actions/Actions.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/ProgressTimer.h"
#include "eng/ui/TextAtlas.h"

using namespace eng;
using testing_support::RecordingRenderer;

namespace {

// Builds on the layout fixture for its generated pictures and search path. No layout is loaded
// here.
struct PartialDrawTest : layout_test::LayoutTest {
  RecordingRenderer r;
  template <class T>
  T* placed(T* node) {
    node->setAnchorPoint({0, 0});  // local points are window points
    return node;
  }
  // Compares edges instead of position and size, within a small tolerance because the points come
  // from float arithmetic.
  void expectRect(const RecordingRenderer::Call& c, Rect want, const std::string& label) {
    Rect b = c.bounds();
    EXPECT_NEAR(b.minX(), want.minX(), 1e-3) << label;
    EXPECT_NEAR(b.minY(), want.minY(), 1e-3) << label;
    EXPECT_NEAR(b.maxX(), want.maxX(), 1e-3) << label;
    EXPECT_NEAR(b.maxY(), want.maxY(), 1e-3) << label;
  }
};

}  // namespace

TEST_F(PartialDrawTest, LoadingBarDrawsOnlyTheFilledPartOfItsPicture) {
  LoadingBar* bar = placed(LoadingBar::create("bar.png"));
  struct Case {
    float percent;
    LoadingBarDirection dir;
    float x0, x1;
  };
  // The picture is 100 wide, so a percentage is also a width in pixels. Left keeps the left end, 0
  // to 40 at 40 percent, and Right keeps the right end, 60 to 100. 250 is limited to 100.
  const Case cases[] = {
      {40, LoadingBarDirection::Left, 0, 40},       {40, LoadingBarDirection::Right, 60, 100},
      {100, LoadingBarDirection::Left, 0, 100},     {250, LoadingBarDirection::Right, 0, 100},
      {12.5f, LoadingBarDirection::Left, 0, 12.5f},
  };
  for (const Case& c : cases) {
    bar->setPercent(c.percent);
    bar->setDirection(c.dir);
    r.drawTree(bar);
    const std::string label = std::to_string(c.percent);
    EXPECT_FLOAT_EQ(bar->getPercent(), std::min(c.percent, 100.0f));
    // Stops the test when there is no call, since the lines below read calls[0].
    ASSERT_EQ(r.calls.size(), 1u) << label;
    expectRect(r.calls[0], Rect(c.x0, 0, c.x1 - c.x0, 10), label);
    // The texture range shrinks with the box, so the picture is cut off and not squeezed into the
    // filled part.
    EXPECT_NEAR(r.calls[0].minU(), c.x0 / 100, 1e-5) << label;
    EXPECT_NEAR(r.calls[0].maxU(), c.x1 / 100, 1e-5) << label;
    EXPECT_NEAR(r.calls[0].minV(), 0, 1e-5);
    EXPECT_NEAR(r.calls[0].maxV(), 1, 1e-5);
  }
  // NaN compares false with any number, so limits written as plain comparisons can let it through.
  // It has to end up as 0, like the negative value, and nothing is drawn.
  for (float p : {0.0f, -5.0f, std::nanf("")}) {
    bar->setPercent(p);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    r.drawTree(bar);
    EXPECT_TRUE(r.calls.empty());
  }
}

TEST_F(PartialDrawTest, RadialTimerSweepsClockwiseFromTwelveAndMirrorsWithRotationSkew) {
  ProgressTimer* t = placed(ProgressTimer::create(Sprite::create("square.png")));
  ASSERT_EQ(t->getContentSize(), Size(100, 100));
  struct Case {
    float percent;
    bool reverse;
    float skewY;
    Rect box;
    size_t triangles;
  };
  // The sweep is a fan around the centre (50, 50) with a new triangle after each corner it passes.
  // 12.5 percent just reaches the top-right corner, which takes 1 triangle, and 25 goes on to the
  // middle of the right side for 2. 100 passes all four corners for 5.
  const Case cases[] = {
      {25, false, 0, {50, 50, 50, 50}, 2},     {12.5f, false, 0, {50, 50, 50, 50}, 1},
      {50, false, 0, {50, 0, 50, 100}, 3},     {75, false, 0, {0, 0, 100, 100}, 4},
      {100, false, 0, {0, 0, 100, 100}, 5},    {25, true, 0, {0, 50, 50, 50}, 2},
      {25, false, 180, {-100, 50, 50, 50}, 2},  // mirrored about the left edge: sweeps to the left
  };
  for (const Case& c : cases) {
    // One timer serves all the rows, so each row sets all three properties and inherits nothing
    // from the one before.
    t->setPercentage(c.percent);
    t->setReverseDirection(c.reverse);
    t->setRotationSkewY(c.skewY);
    r.drawTree(t);
    const std::string label =
        std::to_string(c.percent) + (c.reverse ? " reversed" : "") + (c.skewY != 0 ? " mirrored" : "");
    ASSERT_EQ(r.calls.size(), 1u) << label;
    EXPECT_EQ(r.calls[0].vertices.size(), c.triangles * 3) << label;
    expectRect(r.calls[0], c.box, label);
  }
  // Texture coordinates follow the points: the top-right corner is u 1, v 0.
  t->setRotationSkewY(0);
  // The table's last row leaves the timer mirrored, so the plain state is restored before points
  // are matched.
  t->setReverseDirection(false);
  t->setPercentage(25);
  r.drawTree(t);
  // The checks sit inside a condition, and without this flag they would pass if no vertex lay on
  // that corner.
  bool sawCorner = false;
  for (const Vertex& v : r.calls[0].vertices) {
    if (v.pos == Vec2(100, 100)) {
      sawCorner = true;
      EXPECT_NEAR(v.u, 1, 1e-5);
      EXPECT_NEAR(v.v, 0, 1e-5);
    }
  }
  EXPECT_TRUE(sawCorner);
  t->setPercentage(0);
  r.drawTree(t);
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(PartialDrawTest, BarTimerGrowsFromItsMidpointAlongTheAxesThatChange) {
  ProgressTimer* t = placed(ProgressTimer::create(Sprite::create("square.png")));
  t->setType(ProgressTimerType::Bar);
  struct Case {
    ProgressBarDirection dir;
    Rect box;
    float v0, v1;
  };
  // At 30 percent the box covers 30 pixels from the edge the bar starts at. Growing from the
  // bottom it spans y 0 to 30, the picture's lowest part, so v runs from 0.7 to 1.
  const Case cases[] = {
      {ProgressBarDirection::LeftToRight, {0, 0, 30, 100}, 0, 1},
      {ProgressBarDirection::RightToLeft, {70, 0, 30, 100}, 0, 1},
      {ProgressBarDirection::BottomToTop, {0, 0, 100, 30}, 0.7f, 1},
      {ProgressBarDirection::TopToBottom, {0, 70, 100, 30}, 0, 0.3f},
  };
  t->setPercentage(30);
  for (const Case& c : cases) {
    t->setBarDirection(c.dir);
    r.drawTree(t);
    ASSERT_EQ(r.calls.size(), 1u);
    expectRect(r.calls[0], c.box, std::to_string(static_cast<int>(c.dir)));
    EXPECT_NEAR(r.calls[0].minV(), c.v0, 1e-5);
    EXPECT_NEAR(r.calls[0].maxV(), c.v1, 1e-5);
  }
  // With the midpoint in the centre and both axes changing, 50 percent halves the width and the
  // height alike. The box runs from 25 to 75 on each axis.
  t->setMidpoint({0.5f, 0.5f});
  t->setBarChangeRate({1, 1});
  t->setPercentage(50);
  r.drawTree(t);
  expectRect(r.calls[0], {25, 25, 50, 50}, "from the centre");
}

TEST_F(PartialDrawTest, ProgressFromToMovesThePercentageAndCompletesOnItsFrame) {
  ProgressTimer* t = ProgressTimer::create(Sprite::create("square.png"));
  scene->addChild(t);
  // The callback holds both by reference, so doneAt receives the number of the frame being run
  // when it fires.
  int doneAt = 0, frame = 0;
  t->runAction(Sequence::create({ProgressFromTo::create(1.0f, 100, 0), CallFunc::create([&] { doneAt = frame; })}));
  for (frame = 1; frame <= 30; ++frame) frames(1);
  EXPECT_NEAR(t->getPercentage(), 50, 0.01);
  // Goes on from frame 31, where the first loop left the counter, and runs one frame past the
  // expected end.
  for (; frame <= 61; ++frame) frames(1);
  // One second is 60 frames. The callback must fire in the frame that completes the change, not in
  // the one after it.
  EXPECT_EQ(doneAt, 60);
  EXPECT_FLOAT_EQ(t->getPercentage(), 0);

  // Has no start value of its own. It moves from the 0 left by the first action and reaches 80
  // after 30 frames.
  t->runAction(ProgressTo::create(0.5f, 80));
  frames(30);
  EXPECT_FLOAT_EQ(t->getPercentage(), 80);

  testing_support::LogCapture log;
  Node* plain = Node::create();
  scene->addChild(plain);
  plain->runAction(ProgressFromTo::create(0.1f, 0, 100));
  frames(10);
  // The action is stepped over several frames but complains once, not once a frame.
  EXPECT_EQ(log.count("not a ProgressTimer"), 1);
}

TEST_F(PartialDrawTest, TextAtlasSizeAndGlyphsComeFromTheCharacterMap) {
  // digits.png is 80 x 12: ten cells of 8 x 12 holding '0' to '9'.
  struct Case {
    const char* text;
    const char* start;
    float width;
  };
  // Only characters with a cell add 8 to the width: 'a' adds nothing, so "12a7" is 24 wide. With
  // the map starting at '1', both zeros of "0120" fall before it and 16 remains. '/' and ':' are
  // the neighbours of '0' and '9', just outside the ten cells.
  for (Case c :
       {Case{"1207", "0", 32}, Case{"12a7", "0", 24}, Case{"", "0", 0}, Case{"0120", "1", 16}, Case{"/:", "0", 0}}) {
    TextAtlas* a = TextAtlas::create(c.text, "digits.png", 8, 12, c.start);
    EXPECT_EQ(a->getContentSize(), Size(c.width, 12)) << c.text;
  }
  TextAtlas* a = placed(TextAtlas::create("31", "digits.png", 8, 12, "0"));
  r.drawTree(a);
  ASSERT_EQ(r.calls.size(), 1u);  // one call for the whole label
  // Two glyphs, each of two triangles with three vertices. The second glyph therefore begins at
  // vertex 6.
  ASSERT_EQ(r.calls[0].vertices.size(), 12u);
  const RecordingRenderer::Call& c = r.calls[0];
  expectRect(c, {0, 0, 16, 12}, "two glyphs");
  // Cell 3 starts 3 * 8 = 24 pixels into the 80-pixel map, which is u 0.3.
  EXPECT_NEAR(c.vertices[0].u, 0.3f, 1e-5);  // '3' starts at cell 3
  EXPECT_NEAR(c.vertices[6].u, 0.1f, 1e-5);  // '1' at cell 1

  testing_support::LogCapture log;
  TextAtlas* none = TextAtlas::create("12", "no_map.png", 8, 12, "0");
  // Without a map no glyph has a width, but the height is still that of a cell.
  EXPECT_EQ(none->getContentSize(), Size(0, 12));
  EXPECT_EQ(log.count("no_map.png"), 1);
  r.drawTree(none);
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(PartialDrawTest, ASlicedPictureKeepsItsCornersAndStretchesItsMiddle) {
  // square.png is 100 x 100; its borders are 10 wide left, 20 right, 30 on
  // top and 40 at the bottom. Shown over 300 x 200, the corners stay as they
  // are and only the middle band grows.
  ImageView* frame = placed(ImageView::create("square.png"));
  // The order is left, top, right, bottom.
  frame->setSliceInsets(10, 30, 20, 40);
  frame->setStretchedSize({300, 200});
  r.drawTree(frame);
  ASSERT_EQ(r.calls.size(), 9u);
  struct Part {
    Rect box;
    float u0, u1, v0, v1;
  };  // v counts down from the picture's top
  // The middle takes what the borders leave: 300 - 10 - 20 = 270 wide and 200 - 30 - 40 = 130
  // high. The texture is cut at 10 and 80 of 100 across, and at 30 and 60 down. Rows run from the
  // top and each from the left, so the order of the calls is checked too.
  const Part parts[9] = {
      {Rect(0, 170, 10, 30), 0.0f, 0.1f, 0.0f, 0.3f},   {Rect(10, 170, 270, 30), 0.1f, 0.8f, 0.0f, 0.3f},
      {Rect(280, 170, 20, 30), 0.8f, 1.0f, 0.0f, 0.3f}, {Rect(0, 40, 10, 130), 0.0f, 0.1f, 0.3f, 0.6f},
      {Rect(10, 40, 270, 130), 0.1f, 0.8f, 0.3f, 0.6f}, {Rect(280, 40, 20, 130), 0.8f, 1.0f, 0.3f, 0.6f},
      {Rect(0, 0, 10, 40), 0.0f, 0.1f, 0.6f, 1.0f},     {Rect(10, 0, 270, 40), 0.1f, 0.8f, 0.6f, 1.0f},
      {Rect(280, 0, 20, 40), 0.8f, 1.0f, 0.6f, 1.0f},
  };
  for (int i = 0; i < 9; ++i) {
    const std::string label = "part " + std::to_string(i);
    expectRect(r.calls[i], parts[i].box, label);
    EXPECT_NEAR(r.calls[i].minU(), parts[i].u0, 1e-4) << label;
    EXPECT_NEAR(r.calls[i].maxU(), parts[i].u1, 1e-4) << label;
    EXPECT_NEAR(r.calls[i].minV(), parts[i].v0, 1e-4) << label;
    EXPECT_NEAR(r.calls[i].maxV(), parts[i].v1, 1e-4) << label;
  }

  // Smaller than its borders, the borders share the room evenly.
  frame->setStretchedSize({15, 35});
  r.drawTree(frame);
  // The borders need 30 x 70 and get 15 x 35, so all are halved: 5 and 10 across, 15 and 20 in
  // height. They fill the room exactly and only the four corners are drawn.
  ASSERT_EQ(r.calls.size(), 4u);  // no middle row or column is left
  expectRect(r.calls[0], Rect(0, 35 - 30 * 0.5f, 5, 15), "squeezed top-left");
}
