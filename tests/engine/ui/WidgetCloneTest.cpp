/*
 * Checks that cloning a widget copies its state and its children but shares no nodes with the
 * source. One test clones a template from a layout file through Node::clone, the other builds
 * widgets in code and uses cloneWidget, which returns the widget's own type. Both set values that
 * differ from a new widget's, or change one side afterwards, so that a missing copy or a shared
 * child would show.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Panel.h"
#include "eng/ui/ProgressTimer.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

using namespace eng;
using layout_test::LayoutTest;

TEST_F(LayoutTest, DeepCloneOfATemplateKeepsTextsPicturesAndPlainChildren) {
  LoadedLayout l = LayoutReader::load("screen.csb");
  ASSERT_TRUE(l);
  Node* item = l.root->getChildByName("scroll_item");
  ASSERT_NE(item, nullptr);
  RefPtr<Node> copy(item->clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isWidget());
  // Tag, hidden state and size belong to the widget itself and must come along with its children.
  EXPECT_EQ(copy->getTag(), 13);
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(copy->getContentSize(), Size(400, 96));
  ASSERT_EQ(copy->getChildrenCount(), 3u);
  auto* text = dynamic_cast<Text*>(copy->getChildByName("txt_desc"));
  auto* hot = dynamic_cast<ImageView*>(copy->getChildByName("img_hot"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(hot, nullptr);
  EXPECT_NE(copy->getChildByName("plain"), nullptr);
  EXPECT_EQ(text->getString(), "item");
  EXPECT_EQ(hot->getFileName(), "logo.png");
  EXPECT_EQ(hot->getContentSize(), Size(64, 32));
  // Changing the copy's text must leave the template's alone, or one list item would rewrite the
  // others.
  text->setString("changed");
  EXPECT_EQ(dynamic_cast<Text*>(item->getChildByName("txt_desc"))->getString(), "item");
}

TEST_F(LayoutTest, ClonesOfEachWidgetKindKeepTheirOwnState) {
  LoadingBar* bar = LoadingBar::create("bar.png", 30);
  bar->setDirection(LoadingBarDirection::Right);
  auto* barCopy = cloneWidget(bar);
  EXPECT_EQ(barCopy->getFileName(), "bar.png");
  EXPECT_FLOAT_EQ(barCopy->getPercent(), 30);
  EXPECT_EQ(barCopy->getDirection(), LoadingBarDirection::Right);
  EXPECT_EQ(barCopy->getContentSize(), Size(100, 10));

  auto* panelCopy = cloneWidget(Panel::create({5, 6}, {1, 2, 3, 4}));
  EXPECT_EQ(panelCopy->getFillColor(), Color4B(1, 2, 3, 4));
  EXPECT_EQ(panelCopy->getContentSize(), Size(5, 6));

  auto* atlasCopy = cloneWidget(TextAtlas::create("42", "digits.png", 8, 12, "0"));
  EXPECT_EQ(atlasCopy->getString(), "42");
  EXPECT_EQ(atlasCopy->getContentSize(), Size(16, 12));

  ProgressTimer* timer = ProgressTimer::create(Sprite::create("square.png"));
  timer->setType(ProgressTimerType::Bar);
  timer->setReverseDirection(true);
  timer->setPercentage(65);
  auto* timerCopy = cloneWidget(timer);
  EXPECT_EQ(timerCopy->getType(), ProgressTimerType::Bar);
  EXPECT_TRUE(timerCopy->isReverseDirection());
  EXPECT_FLOAT_EQ(timerCopy->getPercentage(), 65);
  ASSERT_NE(timerCopy->getSprite(), nullptr);
  // The timer's picture is a sprite of its own, so the copy needs a separate one, while the
  // texture behind both may be shared.
  EXPECT_NE(timerCopy->getSprite(), timer->getSprite());
  EXPECT_EQ(timerCopy->getSprite()->getTexture(), timer->getSprite()->getTexture());

  ScrollView* view = ScrollView::create();
  view->setContentSize({100, 100});
  view->setInnerContainerSize({100, 300});
  view->addChildToInner(Text::create("a", "Arial", 20));
  view->addChildToInner(Text::create("b", "Arial", 20));
  view->addChild(Widget::create());  // a child of the view itself
  // Moves the container to y 0. At the top it would be at 100 - 300 = -200, so the position read
  // from the copy below shows that the scroll offset was carried over.
  view->scrollToBottom();
  auto* viewCopy = cloneWidget(view);
  // The source's inner container must not be added beside one the copy already has; that would
  // make three children.
  EXPECT_EQ(viewCopy->getChildrenCount(), 2u);  // one inner container, one own child
  // The two texts must land in the inner container, not on the view.
  EXPECT_EQ(viewCopy->getInnerContainer()->getChildrenCount(), 2u);
  EXPECT_EQ(viewCopy->getInnerContainerSize(), Size(100, 300));
  EXPECT_EQ(viewCopy->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_NE(viewCopy->getInnerContainer(), view->getInnerContainer());
}
