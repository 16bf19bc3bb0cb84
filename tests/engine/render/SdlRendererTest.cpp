#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <random>

#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "eng/render/ImageWriter.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/Texture.h"

using eng::AffineTransform;
using eng::BlendMode;
using eng::Color4B;
using eng::Rect;
using eng::Size;
using render_test::near;

namespace {

constexpr Color4B kClear{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
AffineTransform rotate(float degrees) {  // counter-clockwise in y-up space
  float r = eng::degToRad(degrees);
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

// A 100 x 100 point window drawn 1:1 onto an offscreen target; pixels are
// read back by window point so every check states what it means.
struct OffscreenTest : render_test::RenderTest {
  std::unique_ptr<eng::SdlRenderer> r = eng::SdlRenderer::createOffscreen(100, 100);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;

  void SetUp() override { ASSERT_NE(r, nullptr); }
  void begin(Color4B clear = kClear) { r->beginFrame(Size(100, 100), clear); }
  void finish() {
    r->endFrame();
    ASSERT_TRUE(r->readPixels(rgba, w, h));
    ASSERT_EQ(w, 100);
    ASSERT_EQ(h, 100);
    ASSERT_EQ(rgba.size(), 100u * 100u * 4u);
  }
  // Colour under window point (x, y), y up: row 0 of the buffer is the top.
  Color4B at(int x, int y) const { return render_test::pixelAt(rgba, w, x, h - 1 - y); }
  void fill(float x, float y, float width, float height, Color4B c) {
    r->drawRect(translate(x, y), Size(width, height), c);
  }
};

}  // namespace

TEST_F(OffscreenTest, WindowPointsAreYUpAndReadBackTopRowFirst) {
  begin();
  fill(0, 0, 10, 10, kGreen);   // bottom-left
  fill(90, 90, 10, 10, kBlue);  // top-right
  finish();
  // Direct buffer reads, no helper: the last rows hold the bottom of the window.
  EXPECT_EQ(render_test::pixelAt(rgba, w, 5, 95), kGreen);
  EXPECT_EQ(render_test::pixelAt(rgba, w, 95, 5), kBlue);
  EXPECT_EQ(render_test::pixelAt(rgba, w, 5, 5), kClear);
  EXPECT_EQ(render_test::pixelAt(rgba, w, 95, 95), kClear);
}

TEST_F(OffscreenTest, RotatedQuadsKeepTheirShapeAndTurnCounterClockwise) {
  begin();
  // A 40 x 40 square turned 45 degrees about its centre at (30, 30): a diamond
  // whose corners are 28 points from the centre.
  r->drawQuad(nullptr, Rect(), translate(30, 30).concat(rotate(45)).concat(translate(-20, -20)), Size(40, 40), kRed);
  // A 60 x 10 bar turned 30 degrees about its bottom-left corner at (30, 60).
  r->drawQuad(nullptr, Rect(), translate(30, 60).concat(rotate(30)), Size(60, 10), kGreen);
  finish();
  EXPECT_EQ(at(30, 30), kRed);
  EXPECT_EQ(at(30 + 25, 30), kRed);  // along the diagonal: inside the diamond
  EXPECT_EQ(at(30, 30 - 25), kRed);
  EXPECT_EQ(at(30 + 17, 30 + 17), kClear);  // an upright square's corner: outside
  EXPECT_EQ(at(30 - 17, 30 - 17), kClear);
  // 45 points along the bar and 5 across it, then the same point mirrored
  // below the bar's start: only a clockwise turn or a lost y flip would hit it.
  EXPECT_EQ(at(30 + 39 - 2, 60 + 22 + 4), kGreen);
  EXPECT_EQ(at(30 + 39 - 2, 60 - 22 - 4), kClear);
}

TEST_F(OffscreenTest, ClipsLimitDrawingAndNestedClipsIntersect) {
  begin();
  r->pushClip(Rect(10, 10, 20, 20));
  fill(0, 0, 100, 100, kBlue);
  r->popClip();
  r->pushClip(Rect(40, 40, 30, 30));
  r->pushClip(Rect(60, 60, 30, 30));  // overlap: 60..70
  fill(0, 0, 100, 100, kRed);
  r->pushClip(Rect(0, 0, 5, 5));  // no overlap at all: nothing
  fill(0, 0, 100, 100, kGreen);
  r->popClip();
  r->popClip();
  r->popClip();
  fill(90, 0, 10, 10, kWhite);  // after the last pop: unclipped
  finish();
  EXPECT_EQ(at(20, 20), kBlue);
  EXPECT_EQ(at(5, 20), kClear);
  EXPECT_EQ(at(35, 20), kClear);
  EXPECT_EQ(at(65, 65), kRed);
  EXPECT_EQ(at(50, 50), kClear);  // inside the outer clip only
  EXPECT_EQ(at(80, 80), kClear);  // inside the inner clip only
  EXPECT_EQ(at(2, 2), kClear);
  EXPECT_EQ(at(95, 5), kWhite);
}

TEST_F(OffscreenTest, AdditiveAndAlphaBlendingDiffer) {
  struct Case {
    BlendMode blend;
    Color4B src, expected;
  };
  const Case cases[] = {
      {BlendMode::Alpha, {200, 0, 0, 255}, {200, 0, 0, 255}},
      {BlendMode::Additive, {200, 0, 0, 255}, {200, 0, 150, 255}},
      {BlendMode::Alpha, {200, 0, 0, 128}, {100, 0, 75, 255}},
      {BlendMode::Additive, {200, 0, 0, 128}, {100, 0, 150, 255}},
  };
  begin({0, 0, 150, 255});
  for (int i = 0; i < 4; ++i)
    r->drawQuad(nullptr, Rect(), translate(i * 25.f, 0), Size(25, 25), cases[i].src, cases[i].blend);
  finish();
  for (int i = 0; i < 4; ++i) {
    Color4B got = at(i * 25 + 12, 12);
    EXPECT_TRUE(near(got, cases[i].expected))
        << "case " << i << ": expected " << testing::PrintToString(cases[i].expected) << ", got "
        << testing::PrintToString(got);
  }
}

TEST_F(OffscreenTest, TexturedQuadShowsThePictureUprightAndHonoursTexRectAndColour) {
  // 4 x 4 picture in 2 x 2 blocks: red top-left, green top-right, blue
  // bottom-left, white bottom-right (rows top first, as pictures are stored).
  std::vector<Color4B> px(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) px[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
  eng::Texture* t = eng::Texture::createFromSource("blocks", 4, 4, [px] { return render_test::makeSurface(4, 4, px); });
  begin();
  r->drawQuad(t, Rect(0, 0, 4, 4), translate(0, 0), Size(40, 40), kWhite);
  r->drawQuad(t, Rect(2, 2, 2, 2), translate(50, 0), Size(20, 20), kWhite);  // white block only
  r->drawQuad(t, Rect(2, 2, 2, 2), translate(50, 50), Size(20, 20), {255, 0, 255, 255});
  r->drawQuad(t, Rect(2, 2, 2, 2), translate(80, 50), Size(20, 20), {255, 255, 255, 128});
  r->drawQuad(t, Rect(0, 0, 4, 4), {-1, 0, 0, 1, 40, 60}, Size(40, 40), kWhite);  // mirrored
  finish();
  EXPECT_EQ(at(8, 32), kRed);
  EXPECT_EQ(at(32, 32), kGreen);
  EXPECT_EQ(at(8, 8), kBlue);
  EXPECT_EQ(at(32, 8), kWhite);
  EXPECT_EQ(at(52, 2), kWhite);
  EXPECT_EQ(at(68, 18), kWhite);
  EXPECT_EQ(at(60, 60), Color4B(255, 0, 255, 255));  // vertex colour modulates
  EXPECT_TRUE(near(at(90, 60), {128, 128, 128, 255})) << testing::PrintToString(at(90, 60));
  EXPECT_EQ(at(32, 92), kRed);  // the picture's left half now on the right
  EXPECT_EQ(at(8, 92), kGreen);
  EXPECT_EQ(at(8, 68), kWhite);
}

// Rotated pictures are rasterised by the engine, upright ones copied (and
// blended by the engine when tinted, fading or additive) and the rest left
// to SDL, all in one draw's order: over a picture already
// queued (a window's renderer holds its work back), under a clip, in both
// blend modes, on an offscreen target and a window, the pixels are SDL's.
TEST(SdlRendererDirect, OneDrawOfUprightRotatedAndClippedQuadsGivesSdlsPixels) {
  testing_support::EngineScope engine;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  std::mt19937 rng(3);
  std::vector<Color4B> noise(32 * 24);
  for (auto& c : noise) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng() % 3 ? rng() : 255)};
  eng::Texture* picture =
      eng::Texture::createFromSource("noise", 32, 24, [noise] { return render_test::makeSurface(32, 24, noise); });
  std::vector<eng::Vertex> v;
  std::vector<int> idx;
  for (int q = 0; q < 60; ++q) {
    const float cx = float(rng() % 140) - 20, cy = float(rng() % 140) - 20, half = 2 + float(rng() % 20);
    const float turn = q % 4 == 0 ? 0.f : float(rng() % 628) / 100.f;  // every fourth upright
    const float co = half * std::cos(turn), si = half * std::sin(turn);
    // Untinted ones too: SDL blends those with arithmetic of its own.
    const Color4B tint = q % 6 == 0 ? Color4B{255, 255, 255, 255}
                                    : Color4B{uint8_t(rng()), uint8_t(rng()), 255, uint8_t(q % 5 ? rng() : 255)};
    const int base = int(v.size());
    v.push_back({{cx - co + si, cy - si - co}, tint, 0, 1});
    v.push_back({{cx + co + si, cy + si - co}, tint, 1, 1});
    v.push_back({{cx + co - si, cy + si + co}, tint, 1, 0});
    v.push_back({{cx - co - si, cy - si + co}, tint, 0, 0});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  auto draw = [&](bool onWindow, bool direct, BlendMode blend, std::vector<uint8_t>& rgba) {
    auto r = onWindow ? eng::SdlRenderer::createForWindow(window, eng::SdlRenderer::Kind::Software)
                      : eng::SdlRenderer::createOffscreen(100, 100);
    ASSERT_NE(r, nullptr);
    r->setDirectTriangles(direct);
    r->beginFrame(Size(100, 100), {10, 20, 30, 255});
    r->drawQuad(picture, Rect(0, 0, 32, 24), translate(5, 5), Size(90, 90), kWhite);  // queued, under all
    r->pushClip(Rect(12, 7, 70, 81));
    r->drawTriangles(picture, v.data(), int(v.size()), idx.data(), int(idx.size()), blend);
    r->popClip();
    r->drawTriangles(picture, v.data(), int(v.size()), idx.data(), 36, blend);
    r->endFrame();
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(rgba, w, h));
  };
  for (bool onWindow : {false, true})
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
      std::vector<uint8_t> mine, sdls;
      draw(onWindow, true, blend, mine);
      draw(onWindow, false, blend, sdls);
      ASSERT_EQ(mine.size(), sdls.size());
      size_t differing = 0;
      for (size_t i = 0; i < mine.size(); ++i) differing += mine[i] != sdls[i];
      EXPECT_EQ(differing, 0u) << (onWindow ? "window, " : "offscreen, ")
                               << (blend == BlendMode::Alpha ? "alpha" : "additive");
    }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(OffscreenTest, PictureFileIsDecodedOnFirstDrawAndDeadTexturesAreEvicted) {
  testing_support::TempDir dir;
  ASSERT_TRUE(render_test::writePng(dir.file("p.png"), 4, 4, kGreen));
  eng::Texture* t = eng::Texture::createFromFile(dir.file("p.png"));
  ASSERT_NE(t, nullptr);
  t->retain();
  begin();
  r->drawQuad(t, Rect(0, 0, 4, 4), translate(0, 0), Size(10, 10), kWhite);
  finish();
  EXPECT_EQ(at(5, 5), kGreen);
  EXPECT_EQ(r->cachedTextureCount(), 1u);
  EXPECT_FALSE(t->hasSurface()) << "the decoded pixels went once the backend had its copy";
  eng::AutoreleasePool::instance().drain();
  begin();
  EXPECT_EQ(r->cachedTextureCount(), 1u);  // still held
  r->endFrame();
  // Held but not drawn for ten seconds of frames: the backend lets its copy go,
  // and the picture is decoded again when it is drawn next.
  for (int i = 0; i < 601; ++i) {
    begin();
    r->endFrame();
  }
  EXPECT_EQ(r->cachedTextureCount(), 0u);
  begin();
  r->drawQuad(t, Rect(0, 0, 4, 4), translate(0, 0), Size(10, 10), kWhite);
  finish();
  EXPECT_EQ(at(5, 5), kGreen);
  t->release();
  begin();
  EXPECT_EQ(r->cachedTextureCount(), 0u);
  r->endFrame();
}

TEST(SdlRendererViewport, PointsMapOntoTheViewportAndNothingSpillsIntoTheBars) {
  // A 200 x 100 pixel target showing a 50 x 50 point window at 2 pixels a
  // point, centred: bars 50 pixels wide left and right.
  auto r = eng::SdlRenderer::createOffscreen(200, 100);
  ASSERT_NE(r, nullptr);
  r->setViewport(Rect(50, 0, 100, 100));
  r->beginFrame(Size(50, 50), kWhite);
  r->drawRect(translate(0, 0), Size(25, 25), kRed);      // bottom-left quarter
  r->drawRect(translate(-20, 0), Size(20, 50), kGreen);  // left of the window
  r->pushClip(Rect(25, 25, 25, 25));                     // top-right quarter
  r->drawRect(translate(0, 0), Size(100, 100), kBlue);
  r->popClip();
  r->endFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  ASSERT_EQ(w, 200);
  auto px = [&](int x, int row) { return render_test::pixelAt(rgba, w, x, row); };
  EXPECT_EQ(px(60, 90), kRed);  // bottom-left of the viewport
  EXPECT_EQ(px(99, 51), kRed);  // 25 points = 50 pixels
  EXPECT_EQ(px(101, 51), kWhite);
  EXPECT_EQ(px(140, 10), kBlue);
  EXPECT_EQ(px(60, 10), kWhite);
  EXPECT_EQ(px(40, 75), kClear);   // left bar: black, the green stayed out
  EXPECT_EQ(px(160, 10), kClear);  // right bar: the blue stayed out too
  EXPECT_EQ(r->viewport(), Rect(50, 0, 100, 100));
  r->resetViewport();
  EXPECT_EQ(r->viewport(), Rect(0, 0, 200, 100));
}

TEST(SdlRendererViewport, BarsCanContinueThePictureEdgeRowByRow) {
  // A 50 x 50 point window on 100 x 100 pixels, centred in 200 x 100: its
  // left edge is red in the bottom half and blue in the top half, its right
  // edge green; the bars take those colours, softened only where they meet.
  auto r = eng::SdlRenderer::createOffscreen(200, 100);
  ASSERT_NE(r, nullptr);
  r->setViewport(Rect(50, 0, 100, 100));
  r->setLetterbox(eng::SdlRenderer::Letterbox::PictureEdge);
  r->beginFrame(Size(50, 50), kWhite);
  r->drawRect(translate(0, 0), Size(10, 25), kRed);
  r->drawRect(translate(0, 25), Size(10, 25), kBlue);
  r->drawRect(translate(40, 0), Size(10, 50), kGreen);
  r->endFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  auto px = [&](int x, int row) { return render_test::pixelAt(rgba, w, x, row); };
  for (int x : {0, 25, 49}) {
    EXPECT_TRUE(near(px(x, 90), kRed)) << x;  // rows count down from the top
    EXPECT_TRUE(near(px(x, 10), kBlue)) << x;
  }
  EXPECT_TRUE(near(px(175, 50), kGreen));
  EXPECT_TRUE(near(px(199, 5), kGreen));
  EXPECT_EQ(px(100, 50), kWhite);  // the picture itself is untouched
}

TEST(SdlRendererViewport, TopAndBottomBarsTakeTheOuterRows) {
  auto r = eng::SdlRenderer::createOffscreen(100, 200);
  ASSERT_NE(r, nullptr);
  r->setViewport(Rect(0, 50, 100, 100));
  r->setLetterbox(eng::SdlRenderer::Letterbox::PictureEdge);
  r->beginFrame(Size(100, 100), kWhite);
  r->drawRect(translate(0, 90), Size(100, 10), kBlue);  // the top rows
  r->drawRect(translate(0, 0), Size(100, 10), kRed);    // the bottom rows
  r->endFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  EXPECT_TRUE(near(render_test::pixelAt(rgba, w, 50, 10), kBlue));
  EXPECT_TRUE(near(render_test::pixelAt(rgba, w, 50, 190), kRed));
}

TEST(SdlRendererViewport, AKeptFrameRepaintingThePictureEdgeCarriesItIntoTheBars) {
  auto r = eng::SdlRenderer::createOffscreen(200, 100);
  ASSERT_NE(r, nullptr);
  r->setViewport(Rect(50, 0, 100, 100));
  r->setLetterbox(eng::SdlRenderer::Letterbox::PictureEdge);
  r->beginFrame(Size(50, 50), kRed);
  r->endFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  auto px = [&](int x, int row) { return render_test::pixelAt(rgba, w, x, row); };
  // Inside the picture only: the bars stay as they were.
  r->beginKeptFrame(Size(50, 50), kBlue);
  r->repaintRegion({80, 20, 40, 40});
  r->endKeptFrame({{80, 20, 40, 40}});
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  EXPECT_TRUE(near(px(10, 50), kRed));
  // Up to the left edge: the left bar takes its new colour.
  r->beginKeptFrame(Size(50, 50), kBlue);
  r->repaintRegion({50, 0, 20, 100});
  r->endKeptFrame({{50, 0, 20, 100}});
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  EXPECT_TRUE(near(px(10, 50), kBlue));
  EXPECT_TRUE(near(px(190, 50), kRed));
}

TEST(SdlRendererErrors, BadCallsAreRefusedWithoutDrawing) {
  testing_support::LogCapture log;
  EXPECT_EQ(eng::SdlRenderer::createOffscreen(0, 10), nullptr);
  EXPECT_EQ(eng::SdlRenderer::createForWindow(nullptr, eng::SdlRenderer::Kind::Software), nullptr);
  auto r = eng::SdlRenderer::createOffscreen(10, 10);
  ASSERT_NE(r, nullptr);
  r->beginFrame(Size(10, 10), kClear);
  const eng::Vertex v[3] = {{{0, 0}, kRed, 0, 0}, {{10, 0}, kRed, 0, 0}, {{10, 10}, kRed, 0, 0}};
  const int badIndex[3] = {0, 1, 3};
  r->drawTriangles(nullptr, v, 3, badIndex, 3, BlendMode::Alpha);
  r->drawTriangles(nullptr, v, 3, badIndex, 2, BlendMode::Alpha);
  r->popClip();                                                   // nothing pushed: logged, the viewport clip stays
  r->drawTriangles(nullptr, v, 3, nullptr, 0, BlendMode::Alpha);  // a plain triangle list
  r->endFrame();
  EXPECT_EQ(r->drawCallsThisFrame(), 1);
  EXPECT_TRUE(log.contains("out of range"));
  EXPECT_TRUE(log.contains("whole triangles"));
  EXPECT_TRUE(log.contains("popClip without a pushClip"));
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  EXPECT_EQ(render_test::pixelAt(rgba, w, 8, 5), kRed);  // right of the diagonal
  EXPECT_EQ(render_test::pixelAt(rgba, w, 1, 5), kClear);
}

TEST(SdlRendererWindow, ASoftwareWindowKeepsItsPixelsAndRepaintsOnlyARegion) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 32, 24, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto r = eng::SdlRenderer::createForWindow(window, eng::SdlRenderer::Kind::Software);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->keepsPixels());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    r->beginFrame(Size(32, 24), kBlue);
    r->drawRect(translate(0, 0), Size(16, 24), kRed);
    r->endFrame();
    ASSERT_TRUE(r->readPixels(rgba, w, h));  // presented, and still there
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(render_test::pixelAt(rgba, w, 4, 4), kRed);
    EXPECT_EQ(render_test::pixelAt(rgba, w, 28, 4), kBlue);
    // A frame over the kept one: only the region is cleared and drawn.
    r->beginKeptFrame(Size(32, 24), kBlue);
    r->repaintRegion({0, 0, 8, 24});
    r->drawRect(translate(4, 0), Size(24, 24), kRed);
    r->endKeptFrame({{0, 0, 8, 24}});
    ASSERT_TRUE(r->readPixels(rgba, w, h));
    EXPECT_EQ(render_test::pixelAt(rgba, w, 2, 4), kBlue);   // cleared, then not drawn over
    EXPECT_EQ(render_test::pixelAt(rgba, w, 6, 4), kRed);    // inside the region
    EXPECT_EQ(render_test::pixelAt(rgba, w, 12, 4), kRed);   // the last frame's, kept
    EXPECT_EQ(render_test::pixelAt(rgba, w, 20, 4), kBlue);  // outside: not drawn
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ImageWriter, ScreenshotRoundTripsThroughPng) {
  testing_support::TempDir dir;
  std::vector<uint8_t> rgba(6 * 4 * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(i);
    rgba[i + 3] = 255;
  }
  ASSERT_TRUE(eng::savePng(dir.file("s.png"), rgba, 6, 4));
  SDL_Surface* loaded = IMG_Load(dir.file("s.png").c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 6);
  EXPECT_EQ(s->h, 4);
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  EXPECT_EQ(p[1 * s->pitch + 2 * 4], rgba[(1 * 6 + 2) * 4]);  // row 1, column 2
  SDL_FreeSurface(s);

  testing_support::LogCapture log;
  EXPECT_FALSE(eng::savePng(dir.file("short.png"), rgba, 6, 5));
  EXPECT_FALSE(eng::savePng(dir.file("no/such/dir/x.png"), rgba, 6, 4));
  EXPECT_EQ(log.count("savePng"), 2);
}

TEST(ImageWriter, AWriteThatFailsIsAnErrorAndLeavesNoFile) {
  testing_support::TempDir dir;
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);  // no run to pack
  testing_support::LogCapture log;
  EXPECT_FALSE(eng::savePng("/dev/full", rgba, 64, 64));  // a full disk
  EXPECT_TRUE(log.contains("savePng, cannot write /dev/full"));
  // Past a file-size limit (ulimit -f): no signal ends the process, and no
  // file cut short is left. In a child, which alone has the limit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string file = dir.file("limited.png");
  auto writeUnderALimit = [&] {
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = eng::savePng(file, rgba, 64, 64);
    std::exit(!written && access(file.c_str(), F_OK) != 0 ? 0 : 1);
  };
  EXPECT_EXIT(writeUnderALimit(), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(eng::savePng(file, rgba, 64, 64));
}
