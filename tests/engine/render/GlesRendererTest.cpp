// The OpenGL ES renderer against the software one: the same draws give the
// same frame within the stated tolerance (FrameDifference.h), pictures at
// their own size show each texel once, nothing bleeds from a neighbouring
// part of a sheet, and after its context is lost it draws the same frame
// in a new one, every picture made again from its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FrameDifference.h"
#include "OffscreenGl.h"
#include "PixelTargets.h"
#include "RenderTestUtil.h"
#include "eng/render/GlesRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/Texture.h"

using eng::AffineTransform;
using eng::BlendMode;
using eng::Color4B;
using eng::Rect;
using eng::Size;

namespace {

constexpr int kW = 160, kH = 120;

AffineTransform place(float x, float y, float degrees = 0, float sx = 1, float sy = 1) {
  const float r = eng::degToRad(degrees);
  return {std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, x, y};
}

// A 16 x 16 picture whose every texel differs from its neighbours, with a
// translucent border row; its left and right halves are two "parts" of a
// sheet in different colours.
eng::Texture* sheet() {
  return eng::Texture::createFromSource("test:sheet", 16, 16, [] {
    std::vector<Color4B> px(16 * 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        px[static_cast<size_t>(y * 16 + x)] =
            x < 8 ? Color4B(uint8_t(40 + x * 25), uint8_t(y * 15), 200, uint8_t(y == 0 ? 128 : 255))
                  : Color4B(255, uint8_t(255 - y * 10), uint8_t(x * 12), 255);
    return render_test::makeSurface(16, 16, px);
  });
}

// Everything a frame of the game holds, on a 160 x 120 point window.
void drawScene(eng::Renderer& r, eng::Texture* t) {
  r.beginFrame(Size(kW, kH), Color4B(30, 40, 50, 255));
  r.drawRect(place(0, 0), Size(kW, 20), Color4B(90, 90, 20, 255));
  r.drawRect(place(3.6f, 21.3f), Size(30.5f, 4.4f), Color4B(250, 250, 250, 255));
  r.drawQuad(t, Rect(0, 0, 16, 16), place(4, 30), Size(16, 16), Color4B(255, 255, 255, 255));
  r.drawQuad(t, Rect(0, 0, 16, 16), place(24.5f, 30.25f), Size(16, 16), Color4B(255, 255, 255, 255));
  r.drawQuad(t, Rect(0, 0, 8, 16), place(44, 26), Size(20, 40), Color4B(255, 255, 255, 255));  // one part, stretched
  r.drawQuad(t, Rect(8, 0, 8, 16), place(68, 30), Size(5, 10), Color4B(255, 255, 255, 255));   // the other, shrunk
  r.drawQuad(t, Rect(0, 0, 16, 16), place(100, 40, 30), Size(16, 16), Color4B(255, 200, 200, 255));
  r.drawQuad(t, Rect(16, 0, -16, 16), place(120, 30), Size(16, 16), Color4B(255, 255, 255, 255));  // mirrored
  r.drawQuad(t, Rect(0, 0, 16, 16), place(140, 30, 0, 1.5f, 1.5f), Size(16, 16), Color4B(255, 255, 255, 160));
  r.pushClip(Rect(10, 60, 80, 40));
  r.pushClip(Rect(30, 50, 100, 30));
  r.drawRect(place(0, 55), Size(kW, 50), Color4B(200, 30, 30, 200));
  r.popClip();
  r.drawQuad(t, Rect(0, 0, 16, 16), place(15, 85, 0, 2, 2), Size(16, 16), Color4B(120, 255, 120, 255),
             BlendMode::Additive);
  r.popClip();
  r.drawRect(place(100, 70, 15), Size(40, 30), Color4B(40, 120, 255, 120));
  r.drawQuad(nullptr, Rect(), place(110, 90), Size(30, 20), Color4B(255, 255, 255, 90), BlendMode::Additive);
  r.endFrame();
}

bool drawOnTheCallingThread() {
  render_test::drawGlesOnTheCallingThread();
  return true;
}

// How many pixels of the bars beside the picture `vp` (target pixels, y
// down) in `rgba` are not the picture's outermost pixel next to them
// averaged along the edge over a fortieth of its length on each side, the
// ends held, in whole levels rounded down: as the software renderer
// softens its edge (colour channels; a window has no alpha).
int barPixelsOffTheSoftenedEdge(const std::vector<uint8_t>& rgba, const eng::PixelBox& vp) {
  const bool sides = vp.x > 0;
  const int length = sides ? vp.h : vp.w, r = std::max(1, length / 40);
  int off = 0;
  for (int i = 0; i < length; ++i)
    for (const bool before : {true, false}) {
      int sum[3] = {0, 0, 0};
      for (int k = -r; k <= r; ++k) {
        const int along = std::clamp(i + k, 0, length - 1);
        const int edge = before ? 0 : (sides ? vp.w : vp.h) - 1;
        const Color4B c = sides ? render_test::pixelAt(rgba, kW, vp.x + edge, vp.y + along)
                                : render_test::pixelAt(rgba, kW, vp.x + along, vp.y + edge);
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
      }
      const int from = before ? 0 : (sides ? vp.right() : vp.bottom());
      const int to = before ? (sides ? vp.x : vp.y) : (sides ? kW : kH);
      for (int across = from; across < to; ++across) {
        const Color4B c =
            sides ? render_test::pixelAt(rgba, kW, across, vp.y + i) : render_test::pixelAt(rgba, kW, vp.x + i, across);
        off += c.r != sum[0] / (2 * r + 1) || c.g != sum[1] / (2 * r + 1) || c.b != sum[2] / (2 * r + 1);
      }
    }
  return off;
}

struct GlesRendererTest : render_test::RenderTest {
  std::string error;
  bool unthreaded = drawOnTheCallingThread();
  std::unique_ptr<host::OffscreenGl> context = host::OffscreenGl::create(kW, kH, error);

  void SetUp() override { ASSERT_NE(context, nullptr) << error; }

  static std::vector<uint8_t> frameOf(eng::Renderer& r) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(r.readPixels(rgba, w, h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    return rgba;
  }
  static std::vector<uint8_t> softwareFrame(eng::Texture* t, void (*tune)(eng::SdlRenderer&) = nullptr) {
    auto software = eng::SdlRenderer::createOffscreen(kW, kH);
    if (tune) tune(*software);
    drawScene(*software, t);
    return frameOf(*software);
  }
};

}  // namespace

TEST_F(GlesRendererTest, DrawsTheSoftwareRenderersFrameWithinTheTolerance) {
  eng::RefPtr<eng::Texture> t = sheet();
  auto gles = eng::GlesRenderer::create();
  ASSERT_NE(gles, nullptr);
  drawScene(*gles, t.get());
  const std::vector<uint8_t> drawn = frameOf(*gles);
  const host::FrameDifference d = host::compareFrames(drawn, softwareFrame(t.get()), host::kFrameThreshold);
  EXPECT_TRUE(host::withinTolerance(d)) << d.describe();
  // At its own size on whole pixels each texel shows once: the first quad
  // is the picture itself, in both.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Color4B c = render_test::pixelAt(drawn, kW, 4 + x, kH - 46 + y);
      const Color4B want = x < 8 ? Color4B(uint8_t(40 + x * 25), uint8_t(y * 15), 200, 255)
                                 : Color4B(255, uint8_t(255 - y * 10), uint8_t(x * 12), 255);
      if (y > 0) {
        EXPECT_TRUE(render_test::near(c, want, 1)) << x << "," << y;
      }
    }
  // The stretched left part never shows the right part's red.
  for (int y = kH - 66; y < kH - 26; ++y)
    for (int x = 44; x < 64; ++x) EXPECT_LT(render_test::pixelAt(drawn, kW, x, y).r, 250) << x << "," << y;
  EXPECT_EQ(gles->cachedTextureCount(), 1u);
  EXPECT_FALSE(t->hasSurface()) << "the GPU's copy is the one kept";
}

TEST_F(GlesRendererTest, LetterboxBarsContinueThePictureEdgeAsInSoftware) {
  eng::RefPtr<eng::Texture> t = sheet();
  auto gles = eng::GlesRenderer::create();
  ASSERT_NE(gles, nullptr);
  for (const Rect viewport : {Rect(40, 0, 80, 120), Rect(0, 30, 160, 60)}) {
    SCOPED_TRACE(viewport.origin.x);
    gles->setViewport(viewport);
    gles->setLetterbox(eng::GlesRenderer::Letterbox::PictureEdge);
    drawScene(*gles, t.get());
    static Rect shared;
    shared = viewport;
    const auto software = softwareFrame(t.get(), [](eng::SdlRenderer& s) {
      s.setViewport(shared);
      s.setLetterbox(eng::SdlRenderer::Letterbox::PictureEdge);
    });
    const auto drawn = frameOf(*gles);
    const host::FrameDifference d = host::compareFrames(drawn, software, host::kFrameThreshold);
    EXPECT_TRUE(host::withinTolerance(d)) << d.describe();
    // The bars are not black: the bottom band of the picture goes on in them.
    const Color4B bar = render_test::pixelAt(drawn, kW, viewport.origin.x > 0 ? 2 : 80, kH - 2);
    EXPECT_TRUE(render_test::near(bar, Color4B(90, 90, 20, 255), 3)) << int(bar.r) << " " << int(bar.g);
    // Made on the GPU, they are what the software renderer makes of the
    // same edge, pixel for pixel, in both renderers.
    const eng::PixelBox vp{int(viewport.minX()), int(viewport.minY()), int(viewport.size.width),
                           int(viewport.size.height)};
    EXPECT_EQ(barPixelsOffTheSoftenedEdge(drawn, vp), 0);
    EXPECT_EQ(barPixelsOffTheSoftenedEdge(software, vp), 0);
  }
}

TEST_F(GlesRendererTest, ANewContextGetsEveryPictureAgainFromItsSource) {
  eng::RefPtr<eng::Texture> t = sheet();
  auto gles = eng::GlesRenderer::create();
  ASSERT_NE(gles, nullptr);
  drawScene(*gles, t.get());
  const std::vector<uint8_t> before = frameOf(*gles);
  EXPECT_TRUE(gles->ownsCurrentContext());
  EXPECT_TRUE(gles->adoptCurrentContext()) << "the same context: nothing to do";
  EXPECT_EQ(gles->cachedTextureCount(), 1u);

  // The phone's view goes to the background: its context and every object
  // in it are gone; then a new one is made.
  context.reset();
  context = host::OffscreenGl::create(kW, kH, error);
  ASSERT_NE(context, nullptr) << error;
  EXPECT_FALSE(gles->ownsCurrentContext());
  ASSERT_TRUE(gles->adoptCurrentContext());
  EXPECT_EQ(gles->cachedTextureCount(), 0u) << "the lost copies are forgotten";
  drawScene(*gles, t.get());
  EXPECT_EQ(frameOf(*gles), before) << "the first frame in the new context is whole and the same";
  EXPECT_EQ(gles->cachedTextureCount(), 1u);
  EXPECT_EQ(gles->textureBytes(), 16u * 16u * 4u);
}
