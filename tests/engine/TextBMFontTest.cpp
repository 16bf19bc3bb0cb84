/*
 * Checks a bitmap font label by its measured size, its cloning and the quads it hands to a
 * recording renderer. The size follows both text and font, whichever is set last, and is zero
 * while no font is loaded. Captured log lines show which characters or files could not be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/ui/TextBMFont.h"
#include "render/RenderTestUtil.h"

using eng::Size;
using eng::TextBMFont;
using testing_support::LogCapture;

namespace {
std::string candyFont() { return testing_support::testDataDir() + "fnt/candy.fnt"; }

struct TextBMFontTest : testing_support::EngineFixture {
  LogCapture log;  // the fixture font's pages are not committed
};
}  // namespace

TEST_F(TextBMFontTest, SizeComesFromAdvancesKerningAndLineHeight) {
  // candy.fnt: line height 28; advances A 13, V 12, a 11, space 6, U+4F60 26;
  // kerning A-V -2, V-A -1.
  struct Case {
    const char* text;
    Size size;
  } cases[] = {
      {"AVa", {34, 28}},
      {"VA", {24, 28}},
      {"A V", {31, 28}},
      {"A\nAV", {23, 56}},
      {"", {0, 28}},
      {"\xE4\xBD\xA0"
       "A",
       {39, 28}},
      {"AZV", {25, 28}},             // Z is missing: skipped, and it breaks the A-V pair
      {"A\xFF\xE4\xBDV", {25, 28}},  // each broken UTF-8 byte: one missing character
  };
  TextBMFont* label = TextBMFont::create("", candyFont());
  ASSERT_TRUE(label->hasFont());
  // One label serves every case, so each setString must replace the previous size. A line's width
  // is its advances plus kerning between neighbours: "AVa" gives 13 - 2 + 12 + 11 = 34. The widest
  // line counts, so "A\nAV" is max(13, 23) wide and 2 x 28 = 56 high.
  for (const auto& c : cases) {
    label->setString(c.text);
    EXPECT_EQ(label->getContentSize(), c.size) << c.text;
  }
  EXPECT_TRUE(log.contains("no glyph for 1 character(s) of \"AZV\""));
  // The three are 0xFF, 0xE4 and 0xBD: the last two start a three-byte sequence that V cuts short.
  EXPECT_TRUE(log.contains("no glyph for 3 character(s)"));
}

TEST_F(TextBMFontTest, MissingFontLeavesTheLabelEmptyUntilAFontIsSet) {
  TextBMFont* label = TextBMFont::create("AV", "no_such_font.fnt");
  EXPECT_TRUE(log.contains("no_such_font.fnt"));
  EXPECT_FALSE(label->hasFont());
  EXPECT_EQ(label->getContentSize(), Size());
  EXPECT_EQ(label->getString(), "AV");
  // The text kept from create is measured now, without another setString: 13 - 2 + 12 = 23.
  EXPECT_TRUE(label->setFntFile(candyFont()));
  EXPECT_EQ(label->getContentSize(), Size(23, 28));
}

TEST_F(TextBMFontTest, CloneKeepsFontTextAndSizeAndStandsAlone) {
  TextBMFont* label = TextBMFont::create("AV", candyFont());
  label->setPosition(5, 6);
  auto* copy = eng::cloneWidget(label);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getString(), "AV");
  EXPECT_EQ(copy->getFntFile(), candyFont());
  EXPECT_EQ(copy->getContentSize(), Size(23, 28));
  EXPECT_EQ(copy->getPosition(), eng::Vec2(5, 6));
  copy->setString("a");
  EXPECT_EQ(label->getString(), "AV");
  EXPECT_EQ(label->getContentSize(), Size(23, 28));

  // Drops whatever the candy font logged above, so the emptiness check covers the blank label
  // alone.
  log.clear();
  auto* blank = eng::cloneWidget(TextBMFont::create());
  EXPECT_FALSE(blank->hasFont());
  EXPECT_TRUE(log.lines().empty()) << "cloning a label without a font is not a failure";
}

TEST_F(TextBMFontTest, GlyphsAreDrawnAtThePenWithTheirOffsetsFromTheirPage) {
  testing_support::TempDir dir;
  ASSERT_TRUE(render_test::writePng(dir.file("page.png"), 16, 16, {255, 255, 255, 255}));
  dir.write("small.fnt",
            "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
            "page id=0 file=\"page.png\"\n"
            "char id=65 x=2 y=3 width=4 height=5 xoffset=1 yoffset=2 xadvance=6 page=0\n"
            "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0\n");
  TextBMFont* label = TextBMFont::create("A A", dir.file("small.fnt"));
  label->setAnchorPoint({0, 0});
  label->setColor({255, 0, 0});
  scene->addChild(label);
  EXPECT_EQ(label->getContentSize(), Size(15, 10));
  // The space has no area, so it moves the pen but yields no quad.
  EXPECT_EQ(label->getDrawnGlyphCount(), 2u);

  testing_support::RecordingRenderer r;
  eng::Director::instance().drawScene(r);
  ASSERT_EQ(r.calls.size(), 1u);
  const auto quads = r.calls[0].quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].box, eng::Rect(1, 3, 4, 5));  // 10 - yoffset 2 - height 5 = 3
  // The pen stands at 6 + 3 = 9 after "A" and the space, and xoffset 1 puts the quad at 10.
  EXPECT_EQ(quads[1].box, eng::Rect(10, 3, 4, 5));
  EXPECT_FLOAT_EQ(quads[0].uvBottomLeft.x, 2 / 16.0f);
  // Image rows count downwards, so the quad's bottom takes the larger v: y 3 + height 5 = 8.
  EXPECT_FLOAT_EQ(quads[0].uvBottomLeft.y, 8 / 16.0f);
  EXPECT_FLOAT_EQ(quads[0].uvTopRight.x, 6 / 16.0f);
  EXPECT_FLOAT_EQ(quads[0].uvTopRight.y, 3 / 16.0f);
  EXPECT_EQ(quads[0].color, eng::Color4B(255, 0, 0, 255));
}
