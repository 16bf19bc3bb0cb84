#include <gtest/gtest.h>

#include <string>

#include "EngineScope.h"
#include "RecordingRenderer.h"
#include "eng/ui/Text.h"

using namespace eng;
using testing_support::RecordingRenderer;

namespace {

struct TextMeasureTest : ::testing::Test {
  testing_support::EngineScope engine;
  RecordingRenderer r;

  // The label as a fresh one with its final text and style would be.
  static Text* fresh(const std::string& text, float size, TextAlign align = TextAlign::Left) {
    Text* t = Text::create(text, "Arial", size);
    t->setTextAlign(align);
    return t;
  }
  static void expectSameGeometry(const Text& got, const Text& want) {
    EXPECT_EQ(got.getContentSize(), want.getContentSize());
    EXPECT_EQ(got.getAnchorPointInPoints(), want.getAnchorPointInPoints());
    EXPECT_EQ(got.getBoundingBox(), want.getBoundingBox());
  }
  uint64_t drawnTexture(Text* t) {
    r.drawTree(t);
    return r.calls.size() == 1 ? r.calls[0].textureUid : 0;
  }
};

}  // namespace

TEST_F(TextMeasureTest, SizeReadAfterManyChangesEqualsAFreshLabels) {
  RefPtr<Text> counting(Text::create("0", "Arial", 30));
  counting->setAnchorPoint({0.5f, 0.5f});
  counting->setPosition({100, 200});
  RefPtr<Text> want(fresh("98765", 36, TextAlign::Center));
  want->setAnchorPoint({0.5f, 0.5f});
  want->setPosition({100, 200});
  for (int n = 1; n <= 200; ++n) {
    counting->setString(std::to_string(n * 37));
    // Read now and then, as a game that lines something up with the label does.
    if (n % 50 == 0) {
      EXPECT_EQ(counting->getContentSize(), fresh(counting->getString(), 30)->getContentSize());
    }
  }
  counting->setFontSize(36);
  counting->setTextAlign(TextAlign::Center);
  counting->setString("98765");
  expectSameGeometry(*counting, *want);
  EXPECT_EQ(drawnTexture(counting.get()), drawnTexture(want.get()));
  EXPECT_NE(drawnTexture(counting.get()), 0u);
}

TEST_F(TextMeasureTest, TheLastOfAStringChangeAndASetSizeWins) {
  RefPtr<Text> t(Text::create("1", "Arial", 30));
  const Size one = t->getContentSize();
  // A size set after a change stands, and the new text is what is drawn in it.
  t->setString("22222");
  t->setContentSize({50, 20});
  EXPECT_EQ(t->getContentSize(), Size(50, 20));
  RefPtr<Text> five(fresh("22222", 30));
  five->setContentSize({50, 20});
  const uint64_t wantTexture = drawnTexture(five.get());
  ASSERT_EQ(r.calls.size(), 1u);
  const Rect wantBounds = r.calls[0].bounds();
  EXPECT_EQ(drawnTexture(t.get()), wantTexture);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].bounds(), wantBounds);
  // A change after a set size measures again.
  t->setString("1");
  EXPECT_EQ(t->getContentSize(), one);
  // Setting the same string again keeps a set size.
  t->setContentSize({50, 20});
  t->setString("1");
  EXPECT_EQ(t->getContentSize(), Size(50, 20));
}

TEST_F(TextMeasureTest, ACloneOfAChangedLabelMeasuresLikeItsSource) {
  RefPtr<Text> source(Text::create("a", "Arial", 30));
  source->setString("a longer caption");
  RefPtr<Text> copy(cloneWidget(source.get()));
  expectSameGeometry(*copy, *source);
  EXPECT_EQ(copy->getContentSize(), fresh("a longer caption", 30)->getContentSize());
  EXPECT_EQ(drawnTexture(copy.get()), drawnTexture(source.get()));
}
