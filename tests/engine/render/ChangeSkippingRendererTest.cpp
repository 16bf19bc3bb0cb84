/*
 * Feeds drawing through a renderer that holds back a frame equal to the one before, and counts
 * which frames reach the target.
 */
#include <gtest/gtest.h>

#include "eng/render/ChangeSkippingRenderer.h"
#include "eng/render/NullRenderer.h"

using namespace eng;

namespace {
// Equal x and clear give an identical frame, clip included.
void frame(Renderer& r, float x, Color4B clear = {0, 0, 0, 255}) {
  r.beginFrame({100, 100}, clear);
  r.pushClip({0, 0, 50, 50});
  r.drawRect(AffineTransform{1, 0, 0, 1, x, 0}, {10, 10}, {255, 0, 0, 255});
  r.popClip();
  r.endFrame();
}
}  // namespace

TEST(ChangeSkippingRenderer, HandsOnOnlyFramesThatDiffer) {
  NullRenderer target;
  ChangeSkippingRenderer skip(target);
  struct Step { float x; Color4B clear; bool force; bool handedOn; };
  const Step steps[] = {
      {0, {0, 0, 0, 255}, false, true},    // the first frame always goes
      {0, {0, 0, 0, 255}, false, false},   // the same again
      {1, {0, 0, 0, 255}, false, true},    // a moved quad
      {1, {0, 0, 9, 255}, false, true},    // another clear colour
      {1, {0, 0, 9, 255}, false, false},
      {1, {0, 0, 9, 255}, true, true},     // the target lost its pixels
  };
  unsigned long long expected = 0;
  for (const Step& s : steps) {
    // Must come before the frame it applies to; an otherwise equal frame then goes through.
    if (s.force) skip.forceNextFrame();
    frame(skip, s.x, s.clear);
    expected += s.handedOn;
    EXPECT_EQ(skip.lastFrameSkipped(), !s.handedOn) << s.x;
    EXPECT_EQ(target.framesFinished(), expected);
  }
  // The last step was handed on, so the target holds that frame's single quad.
  EXPECT_EQ(target.drawsThisFrame().size(), 1u);
}
