// A clipping node: its subtree draws inside its rectangle, in window points,
// and without a rectangle it is a plain node.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "eng/scene/ClippingNode.h"
#include "eng/ui/Panel.h"

using eng::Rect;

TEST(ClippingNode, ItsSubtreeDrawsInsideItsRectangleInWindowPoints) {
  testing_support::EngineScope engine;
  eng::RefPtr<eng::ClippingNode> clip = eng::ClippingNode::create();
  clip->setPosition(100, 200);
  clip->setScale(2);
  eng::Panel* plate = eng::Panel::create({30, 30}, {255, 0, 0, 255});
  clip->addChild(plate);
  testing_support::RecordingRenderer r;

  r.drawTree(clip.get());
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_FALSE(r.calls[0].clipped);

  clip->setClipRect(Rect(0, 10, 50, 40));  // its own space: scaled by 2 from (100, 200)
  r.drawTree(clip.get());
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_TRUE(r.calls[0].clipped);
  EXPECT_EQ(r.calls[0].clip, Rect(100, 220, 100, 80));
  EXPECT_EQ(r.clipDepth(), 0);  // the clip is taken off again

  clip->clearClip();
  r.drawTree(clip.get());
  EXPECT_FALSE(r.calls[0].clipped);
}
