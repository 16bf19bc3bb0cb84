// Upright pictures on each renderer, pixel by pixel: an n-texel span shows
// each texel on one of n pixels whichever way its two triangles are wound
// and however it is mirrored, and the slices of a stretched picture meet
// without a seam where they fall between pixels.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "EngineFixture.h"
#include "PixelTargets.h"
#include "TestSupport.h"
#include "eng/render/Texture.h"
#include "eng/render/TextureCache.h"
#include "eng/ui/ImageView.h"

using eng::Color4B;
using render_test::Picture;

namespace {

constexpr Color4B kClear{0, 0, 0, 255};

struct UprightPixels : testing_support::EngineFixture, ::testing::WithParamInterface<render_test::PixelTarget> {
  void TearDown() override {
    eng::AutoreleasePool::instance().drain();
    eng::TextureCache::instance().removeAll();
  }
};

// Draws what `draw` gives the renderer in one frame of w x h pixels.
class Frame : public eng::Node {
 public:
  std::function<void(eng::Renderer&)> body;
  void draw(eng::Renderer& r, const eng::AffineTransform&, uint8_t, const eng::Color3B&) override { body(r); }
};

}  // namespace

TEST_P(UprightPixels, EachTexelOnOnePixelWhicheverWayTheQuadIsWound) {
  constexpr int kW = 9, kH = 7;
  std::mt19937 rng(5);
  Picture noise(kW, kH, kClear);
  for (auto& c : noise.pixels) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255};
  eng::Texture* picture = eng::Texture::createFromSource(
      "noise", kW, kH, [noise] { return render_test::makeSurface(kW, kH, noise.pixels); });
  // Window points are pixels, y up; the picture's top row at the top.
  auto corner = [](float x, float y, float u, float v) { return eng::Vertex{{x, y}, {255, 255, 255, 255}, u, v}; };
  Frame* frame = eng::create<Frame>();
  scene->addChild(frame);
  frame->body = [&](eng::Renderer& r) {
    static const int kTwo[6] = {0, 1, 2, 0, 2, 3};
    // From the top-left, as drawQuad winds it.
    r.drawQuad(picture, eng::Rect(0, 0, kW, kH), {1, 0, 0, 1, 0, 10}, eng::Size(kW, kH), {255, 255, 255, 255});
    // From the bottom-left, as tile maps and bitmap fonts wind theirs.
    const eng::Vertex fromBottom[4] = {corner(10, 10, 0, 1), corner(10 + kW, 10, 1, 1), corner(10 + kW, 10 + kH, 1, 0),
                                       corner(10, 10 + kH, 0, 0)};
    r.drawTriangles(picture, fromBottom, 4, kTwo, 6, eng::BlendMode::Alpha);
    // Mirrored left to right, and upside down.
    const eng::Vertex mirrored[4] = {corner(0, 0, 1, 0), corner(kW, 0, 0, 0), corner(kW, kH, 0, 1),
                                     corner(0, kH, 1, 1)};
    r.drawTriangles(picture, mirrored, 4, kTwo, 6, eng::BlendMode::Alpha);
  };
  render_test::TargetDrawing target(GetParam(), 20, 20);
  if (!target.usable()) GTEST_SKIP() << target.whyNot();
  const std::vector<uint8_t> rgba = target.draw(frame, kClear);
  Picture want(20, 20, kClear);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Color4B c = noise.pixels[size_t(y * kW + x)];
      want.at(x, 20 - 10 - kH + y) = c;       // drawQuad at (0, 10)
      want.at(10 + x, 20 - 10 - kH + y) = c;  // from the bottom-left at (10, 10)
      want.at(kW - 1 - x, 19 - y) = c;        // mirrored both ways at (0, 0)
    }
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// A ring of a picture's corners kept and its edges stretched (as the focus
// rings are), at a place and size between pixels: its inside is one colour
// throughout, no column or row of the clear colour between two slices.
TEST_P(UprightPixels, SlicesOfAStretchedPictureMeetWithoutASeam) {
  constexpr Color4B kPink{240, 120, 180, 255};
  testing_support::TempDir dir;
  ASSERT_TRUE(render_test::writePng(dir.file("ring.png"), 30, 30, kPink));
  for (const float scale : {1.0f, 0.7f, 1.37f}) {
    eng::ImageView* ring = eng::ImageView::create(dir.file("ring.png"));
    ring->setSliceInsets(10, 10, 10, 10);
    ring->setStretchedSize({53.3f, 41.7f});
    ring->setAnchorPoint({0, 0});
    ring->setPosition(3.4f, 5.6f);
    ring->setScale(scale);
    scene->addChild(ring);
    render_test::TargetDrawing target(GetParam(), 90, 80);
    if (!target.usable()) GTEST_SKIP() << target.whyNot();
    const std::vector<uint8_t> rgba = target.draw(ring, kClear);
    ASSERT_FALSE(rgba.empty());
    // The pixels wholly inside the box, by a pixel's margin.
    const int left = int(3.4f) + 1, right = int(3.4f + 53.3f * scale) - 1;
    const int top = 80 - int(5.6f + 41.7f * scale) + 1, bottom = 80 - int(5.6f) - 1;
    int seams = 0;
    for (int row = top; row < bottom; ++row)
      for (int x = left; x < right; ++x)
        seams += !render_test::near(render_test::pixelAt(rgba, 90, x, row), kPink, GetParam().tolerance);
    EXPECT_EQ(seams, 0) << "scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, UprightPixels, ::testing::ValuesIn(render_test::pixelTargets()),
                         render_test::targetName);
