/*
 * Checks the reader for BMFont text files: the fields and lookups of a full font, the oddities it
 * tolerates, and the damage it refuses with a log line. Whole fonts are loaded from fixture files,
 * which also gives the page images a folder to resolve against, while the small cases are parsed
 * from strings built on a shared header.
 */
#include <gtest/gtest.h>

#include "RejectionCases.h"
#include "TestSupport.h"
#include "eng/ui/BitmapFontData.h"

using eng::BitmapFontData;
using testing_support::LogCapture;

namespace {
std::string fixture(const std::string& name) { return testing_support::testDataDir() + "fnt/" + name; }

// A valid start with a single 32 by 32 page. Cases that append a line to it fail because of that
// line alone.
const std::string kHeader = "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"a.png\"\n";
}  // namespace

TEST(BitmapFontData, ReadsTheTextFormat) {
  auto f = BitmapFontData::loadFile(fixture("candy.fnt"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->face, "Candy Sans");
  EXPECT_EQ(f->size, -24);
  EXPECT_TRUE(f->bold);
  EXPECT_FALSE(f->italic);
  EXPECT_TRUE(f->unicode);
  EXPECT_EQ(f->stretchH, 100);
  EXPECT_EQ(std::vector<int>(f->padding, f->padding + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<int>(f->spacing, f->spacing + 2), (std::vector<int>{2, 1}));
  EXPECT_EQ(f->lineHeight, 28);
  EXPECT_EQ(f->base, 22);
  EXPECT_EQ(f->scaleW, 128);
  EXPECT_EQ(f->scaleH, 64);
  EXPECT_EQ(f->pageFiles, (std::vector<std::string>{"candy_0.png", "pages/candy 1.png"}));
  // Page names are kept as written, and the paths join them to the folder of the font file. The
  // quoted name with a space in it has to survive whole.
  EXPECT_EQ(f->pagePaths, (std::vector<std::string>{fixture("candy_0.png"), fixture("pages/candy 1.png")}));
  EXPECT_EQ(f->declaredCharCount, 5);
  EXPECT_EQ(f->glyphs.size(), 5u);

  const auto* a = f->glyph('A');
  ASSERT_TRUE(a);
  EXPECT_EQ(a->x, 1);
  EXPECT_EQ(a->y, 1);
  EXPECT_EQ(a->width, 14);
  EXPECT_EQ(a->height, 18);
  EXPECT_EQ(a->xoffset, -1);
  EXPECT_EQ(a->yoffset, 4);
  EXPECT_EQ(a->xadvance, 13);
  EXPECT_EQ(a->page, 0);
  EXPECT_EQ(a->chnl, 15);
  const auto* ni = f->glyph(20320);  // a CJK glyph on the second page
  ASSERT_TRUE(ni);
  EXPECT_EQ(ni->page, 1);
  EXPECT_EQ(f->glyph('Z'), nullptr);

  EXPECT_EQ(f->kerningCount(), 2u);
  // Kerning belongs to an ordered pair, so AV and VA differ, and a pair the file does not list
  // gives 0.
  EXPECT_EQ(f->kerning('A', 'V'), -2);
  EXPECT_EQ(f->kerning('V', 'A'), -1);
  EXPECT_EQ(f->kerning('A', 'a'), 0);
}

TEST(BitmapFontData, ToleratedOddities) {
  // The byte order mark, the unknown key, the bare word, the unknown tag and the blank line are
  // all passed over. The first glyph 66 fills the page exactly, 0 + 32 = 32, which still counts as
  // inside.
  auto f = BitmapFontData::parse("\xEF\xBB\xBFinfo face=\"x\" size=8 unknownKey=3 flag\n" + kHeader +
                                 "future tag=1\n\nchar id=-1 x=0 y=0\nchar id=66 x=0 y=0 width=32 "
                                 "height=32\nchar id=66 x=1 y=1 width=2 height=2\n");
  ASSERT_TRUE(f);
  // Id -1 adds no glyph and the two entries for 66 share one, so one remains.
  EXPECT_EQ(f->glyphs.size(), 1u);
  EXPECT_EQ(f->glyph(66)->x, 1);  // a repeated char keeps the last
}

TEST(BitmapFontData, BadInputFailsWithALogLine) {
  // Each row has a label, the input and a piece of the expected log line. The binary case gives
  // its length because it contains zero bytes. For the glyph off the page, 30 + 4 = 34 passes the
  // width of 32.
  expectAllRejected(
      {
          {"binary", std::string("BMF\x03\x01\x00\x00\x00", 8), "binary BMFont format"},
          {"XML", "<?xml version=\"1.0\"?>\n<font/>", "XML BMFont format"},
          {"empty", "", "no 'common' line"},
          {"no common", "page id=0 file=\"a.png\"\n", "no 'common' line"},
          {"bad number", kHeader + "char id=65 x=1x y=0\n", "x=\"1x\" is not a number"},
          {"bad id", kHeader + "char x=1\n", "a char needs a valid id"},
          {"unterminated quote", "info face=\"abc\n" + kHeader, "unterminated quote"},
          {"short padding", "info padding=1,2,3\n" + kHeader, "padding needs 4"},
          {"long spacing", "info spacing=1,2,3\n" + kHeader, "spacing needs 2"},
          {"no pages", "common lineHeight=10 scaleW=32 scaleH=32 pages=0\n", "pages must be 1.."},
          {"too many pages", "common pages=100000\n", "pages must be 1.."},
          {"page out of range", kHeader + "page id=1 file=\"b.png\"\n", "page id 1 is outside 0..0"},
          {"page without file", "common scaleW=32 scaleH=32 pages=1\npage id=0\n", "or has no file"},
          {"missing page", "common scaleW=32 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n", "page 1 has no file"},
          {"glyph on missing page", kHeader + "char id=65 x=0 y=0 width=2 height=2 page=1\n",
           "char 65 lies outside its page"},
          {"glyph off the page", kHeader + "char id=65 x=30 y=0 width=4 height=2\n", "char 65 lies outside its page"},
          {"negative glyph size", kHeader + "char id=65 x=3 y=0 width=-2 height=2\n", "char 65 lies outside its page"},
          {"bad kerning", kHeader + "kerning first=65 second=B amount=1\n", "second=\"B\""},
      },
      [](const std::string& in) { return bool(BitmapFontData::parse(in)); });
  LogCapture log;
  EXPECT_FALSE(BitmapFontData::loadFile(fixture("none.fnt")));
  EXPECT_TRUE(log.contains("cannot read"));
}
