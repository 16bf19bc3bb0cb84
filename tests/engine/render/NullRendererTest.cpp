/*
 * Checks the bookkeeping of a renderer that records what it is asked to draw: counts of calls and
 * triangles, bounds and clip of each draw, and the messages for malformed calls. Records build up
 * after beginFrame(), stay readable after endFrame(), and are emptied by the next beginFrame(). A
 * refused draw is logged and leaves no record.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "eng/render/NullRenderer.h"
#include "eng/render/Texture.h"

using eng::BlendMode;
using eng::Color4B;
using eng::NullRenderer;
using eng::Rect;
using eng::Size;

using NullRendererTest = render_test::RenderTest;

TEST_F(NullRendererTest, CountsDrawCallsAndTrianglesPerFrame) {
  NullRenderer r;
  // The source yields no surface; the draw is recorded all the same.
  eng::Texture* t = eng::Texture::createFromSource("t", 8, 8, [] { return nullptr; });
  r.beginFrame(Size(720, 1280), {1, 2, 3, 255});
  r.drawRect({1, 0, 0, 1, 10, 20}, Size(30, 40), {255, 0, 0, 255});
  r.drawQuad(t, Rect(0, 0, 8, 8), {2, 0, 0, 2, 100, 100}, Size(8, 8), {9, 9, 9, 9}, BlendMode::Additive);
  const eng::Vertex v[6] = {};
  // Six vertices without indices make two triangles; with two each for the rectangle and the quad
  // the frame has 6.
  r.drawTriangles(nullptr, v, 6, nullptr, 0, BlendMode::Alpha);
  EXPECT_EQ(r.drawCallsThisFrame(), 3);
  EXPECT_EQ(r.trianglesThisFrame(), 6);
  r.endFrame();
  EXPECT_EQ(r.framesFinished(), 1);
  EXPECT_EQ(r.windowSize(), Size(720, 1280));
  EXPECT_EQ(r.clearColor(), Color4B(1, 2, 3, 255));

  const auto& d = r.drawsThisFrame();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].textureUid, 0u);
  EXPECT_EQ(d[0].bounds, Rect(10, 20, 30, 40));
  EXPECT_EQ(d[0].color, Color4B(255, 0, 0, 255));
  EXPECT_EQ(d[1].textureUid, t->uid());
  EXPECT_EQ(d[1].blend, BlendMode::Additive);
  EXPECT_EQ(d[1].bounds, Rect(100, 100, 16, 16));
  EXPECT_EQ(d[2].triangles, 2);

  r.beginFrame(Size(720, 1280), {});
  EXPECT_EQ(r.drawCallsThisFrame(), 0);
  EXPECT_EQ(r.trianglesThisFrame(), 0);
  EXPECT_TRUE(r.drawsThisFrame().empty());
  r.endFrame();
}

TEST_F(NullRendererTest, RecordsTheIntersectedClipAndRefusesMalformedCalls) {
  NullRenderer r;
  testing_support::LogCapture log;
  r.beginFrame(Size(100, 100), {});
  r.pushClip(Rect(0, 0, 50, 50));
  // Reaches from x 25 to 75, but the outer clip ends at 50, which leaves 25 by 10.
  r.pushClip(Rect(25, 10, 50, 10));
  EXPECT_EQ(r.clipDepth(), 2);
  r.drawRect({}, Size(5, 5), {});
  r.popClip();
  r.popClip();
  r.drawRect({}, Size(5, 5), {});
  const eng::Vertex v[3] = {};
  const int bad[3] = {0, 1, -1};
  r.drawTriangles(nullptr, v, 3, bad, 3, BlendMode::Alpha);
  r.drawTriangles(nullptr, v, 2, nullptr, 0, BlendMode::Alpha);
  // The clip stack is already empty here, so this call is reported.
  r.popClip();
  r.endFrame();
  ASSERT_EQ(r.drawsThisFrame().size(), 2u);
  EXPECT_TRUE(r.drawsThisFrame()[0].clipped);
  EXPECT_EQ(r.drawsThisFrame()[0].clip, Rect(25, 10, 25, 10));
  EXPECT_FALSE(r.drawsThisFrame()[1].clipped);
  EXPECT_EQ(r.drawCallsThisFrame(), 2);
  EXPECT_TRUE(log.contains("index -1 out of range"));
  EXPECT_TRUE(log.contains("2 vertices do not make whole triangles"));
  EXPECT_TRUE(log.contains("popClip without a pushClip"));
}

TEST_F(NullRendererTest, UnbalancedClipIsReportedAtTheEndOfTheFrameAndCleared) {
  NullRenderer r;
  testing_support::LogCapture log;
  r.beginFrame(Size(10, 10), {});
  r.pushClip(Rect(0, 0, 1, 1));
  // The clip is still pushed here; ending the frame brings the depth back to 0 as well as logging
  // it.
  r.endFrame();
  EXPECT_TRUE(log.contains("pushClip has no popClip"));
  EXPECT_EQ(r.clipDepth(), 0);
}
