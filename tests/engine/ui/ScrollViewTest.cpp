/*
 * Checks a vertically scrolling view through the y position of its inner container, passing
 * touches straight to the view's handlers in window coordinates. The fixture puts a 600-high
 * container in a 300-high view, so y runs from 300 - 600 = -300 at the top to 0 at the bottom. The
 * last test draws into a recording renderer and compares the clip and bounds rectangles.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "RecordingRenderer.h"
#include "eng/ui/Panel.h"
#include "eng/ui/ScrollView.h"

using namespace eng;

namespace {

struct ScrollViewTest : layout_test::LayoutTest {
  ScrollView* view = nullptr;
  void SetUp() override {
    LayoutTest::SetUp();
    view = ScrollView::create();
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 200);  // window rectangle (100, 200) to (500, 500)
    view->setContentSize({400, 300});
    view->setInnerContainerSize({400, 600});
    scene->addChild(view);
  }
  float innerY() const { return view->getInnerContainerPosition().y; }
};

}  // namespace

TEST_F(ScrollViewTest, InnerContainerStartsAtTheTopAndDragsStayWithinTheView) {
  EXPECT_FLOAT_EQ(innerY(), -300);  // its top edge on the view's top edge
  ASSERT_TRUE(view->onTouchBegan({300, 250}));
  view->onTouchMoved({300, 350});
  EXPECT_FLOAT_EQ(innerY(), -200);
  view->onTouchMoved({300, 900});
  EXPECT_FLOAT_EQ(innerY(), 0);  // bottom edges together
  view->onTouchMoved({300, 100});
  EXPECT_FLOAT_EQ(innerY(), -300);
  // The offset counts from where the touch began, not from the last clamped position: -300 + (330
  // - 250) = -220. Adding the last move to the clamped -300 would give -70.
  view->onTouchEnded({300, 330});
  EXPECT_FLOAT_EQ(innerY(), -220);
  EXPECT_FALSE(view->isDragging());
  view->onTouchMoved({300, 900});  // no drag any more
  EXPECT_FLOAT_EQ(innerY(), -220);

  view->scrollToBottom();
  EXPECT_FLOAT_EQ(innerY(), 0);
  view->scrollToTop();
  EXPECT_FLOAT_EQ(innerY(), -300);
  view->setInnerContainerPosition({0, 50});
  EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, TouchesOutsideTheVisibleAreaStartNoDrag) {
  struct Case {
    Vec2 point;
    bool inside;
  };
  // Points on the edges count as inside. The cases share one view, so each ends its drag and
  // scrolls back to the top for the next.
  for (Case c : {Case{{100, 200}, true}, Case{{500, 500}, true}, Case{{99.9f, 300}, false}, Case{{300, 500.1f}, false},
                 Case{{300, 199}, false}}) {
    EXPECT_EQ(view->isPointInVisibleArea(c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_EQ(view->onTouchBegan(c.point), c.inside);
    view->onTouchMoved({c.point.x, c.point.y + 50});
    EXPECT_FLOAT_EQ(innerY(), c.inside ? -250 : -300);
    view->onTouchCancelled();
    view->scrollToTop();
  }
  // Through a scaled parent, the area follows the transform.
  Node* holder = Node::create();
  holder->setScale(0.5f);
  // The extra reference keeps the view alive while it has no parent. Under the half-scaled holder
  // its window rectangle becomes (50, 100) to (250, 250).
  view->retain();
  view->removeFromParentAndCleanup(false);
  holder->addChild(view);
  view->release();
  scene->addChild(holder);
  EXPECT_TRUE(view->isPointInVisibleArea({60, 110}));
  EXPECT_FALSE(view->isPointInVisibleArea({300, 250}));
}

TEST_F(ScrollViewTest, ShortInnerContainerStaysAtTheTopAndResizingKeepsTheScrolledDistance) {
  view->setInnerContainerSize({400, 200});
  // A container shorter than the view has its top edge at 300 - 200 = 100 and no room to scroll,
  // so the drag below leaves it there.
  EXPECT_FLOAT_EQ(innerY(), 100);
  ASSERT_TRUE(view->onTouchBegan({300, 300}));
  view->onTouchMoved({300, 400});
  EXPECT_FLOAT_EQ(innerY(), 100);

  view->setInnerContainerSize({400, 600});
  view->setInnerContainerPosition({0, -250});  // scrolled 50 from the top
  view->setInnerContainerSize({400, 482});
  EXPECT_FLOAT_EQ(innerY(), 300 - 482 + 50);
  view->setInnerContainerSize({400, 320});  // only 20 left to scroll
  EXPECT_FLOAT_EQ(innerY(), 0);
  // The distance kept is now 20, since the previous resize cut the 50 down to what was left.
  view->setContentSize({400, 100});
  EXPECT_FLOAT_EQ(innerY(), 100 - 320 + 20);
}

TEST_F(ScrollViewTest, ItemsAreClippedToTheWindowBoxOfTheView) {
  Panel* item = Panel::create({400, 96}, {255, 0, 0, 255});
  item->setAnchorPoint({0, 0});
  item->setPosition(0, 504);  // the first item at the inner container's top
  view->addChildToInner(item, 0, 7);
  EXPECT_EQ(view->getInnerContainer()->getChildByTag(7)->getParent(), view->getInnerContainer());
  testing_support::RecordingRenderer r;
  r.drawTree(view);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_TRUE(r.calls[0].clipped);
  EXPECT_EQ(r.calls[0].clip, Rect(100, 200, 400, 300));
  // Window y is the view's 200, plus the inner offset -300, plus the item's 504.
  EXPECT_EQ(r.calls[0].bounds(), Rect(100, 404, 400, 96));
  EXPECT_EQ(r.clipDepth(), 0);

  // The 400 width now points down from y 200 to -200 and the 300 height points right, so the clip
  // box swaps its sides.
  view->setRotation(90);  // clockwise about the bottom-left corner
  r.drawTree(view);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_NEAR(r.calls[0].clip.minX(), 100, 1e-3);
  EXPECT_NEAR(r.calls[0].clip.minY(), -200, 1e-3);
  EXPECT_NEAR(r.calls[0].clip.size.width, 300, 1e-3);
  EXPECT_NEAR(r.calls[0].clip.size.height, 400, 1e-3);

  view->setClippingEnabled(false);
  r.drawTree(view);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_FALSE(r.calls[0].clipped);
}
