/*
 * Checks how a font name becomes a face with Chinese glyphs, and how a string with a style becomes
 * a texture that is measured, cached, coloured, aligned, wrapped and drawn. Names go through the
 * resolver to a face, which the font library opens at a given size; text goes through the texture
 * cache, and its pixels are then read from the surface or from an offscreen renderer. Resolver,
 * library and cache are shared instances, so what one test leaves in them can reach the next, and
 * some tests clear them first or last. Sizes are compared with other measured text or loose
 * bounds, since glyph shapes depend on the installed fonts.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/FontLibrary.h"
#include "eng/render/FontResolver.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/TextureCache.h"

using eng::Color4B;
using eng::TextStyle;
using eng::TextureCache;

namespace {

using TextTextureTest = render_test::RenderTest;

TextStyle style(const char* font, float size, Color4B color = {255, 255, 255, 255}) {
  TextStyle s;
  s.font = font;
  s.size = size;
  s.color = color;
  return s;
}

// The bounds start inverted so that the first inked pixel replaces them. Without ink, opaque stays
// 0, minX stays at 1 << 30, maxX at -1 and allInColour true, so a caller should look at opaque
// before trusting the colour flag.
struct Coverage {
  int opaque = 0;  // pixels with any alpha
  int maxAlpha = 0;
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  bool allInColour = true;
};

// Where the glyphs put any ink, and whether every inked pixel has `colour`.
Coverage coverage(SDL_Surface* s, Color4B colour, int rowFrom = 0, int rowTo = -1) {
  Coverage c;
  // A negative rowTo means down to the bottom; otherwise rows run from rowFrom up to but not
  // including rowTo.
  if (rowTo < 0) rowTo = s->h;
  for (int y = rowFrom; y < rowTo; ++y) {
    // Rows are stepped in bytes by the pitch, and each pixel is read as four bytes in the order
    // red, green, blue, alpha, so the surface must have that layout.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = row + x * 4;
      // A fully transparent pixel shows nothing, so its colour is not held against the text.
      if (p[3] == 0) continue;
      ++c.opaque;
      c.maxAlpha = std::max(c.maxAlpha, int(p[3]));
      c.minX = std::min(c.minX, x);
      c.maxX = std::max(c.maxX, x);
      c.minY = std::min(c.minY, y);
      c.maxY = std::max(c.maxY, y);
      // Alpha is left out of the comparison because it carries the glyph's coverage and varies
      // along smoothed edges.
      if (p[0] != colour.r || p[1] != colour.g || p[2] != colour.b) c.allInColour = false;
    }
  }
  return c;
}

}  // namespace

TEST(FontResolver, FamiliesAndMissingFontFilesResolveToAFaceWithChineseGlyphs) {
  // A family, an empty name, a path to a font file and an unknown family with a style suffix: none
  // may end without a usable face.
  for (const char* name : {"Arial", "", "fonts/Marker Felt.ttf", "NoSuchFamily:bold-x"}) {
    SCOPED_TRACE(name);
    eng::FontFace face = eng::FontResolver::instance().resolve(name);
    ASSERT_TRUE(face.valid());
    EXPECT_TRUE(eng::FileUtils::instance().isFileExist(face.file)) << face.file;
    EXPECT_TRUE(face.coversChinese);
    // Independent of fontconfig's word: the face itself has the glyphs.
    TTF_Font* font = eng::FontLibrary::instance().font(face, 20);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'关'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'卡'));
    EXPECT_EQ(eng::FontLibrary::instance().font(face, 20), font);  // kept open
    EXPECT_NE(eng::FontLibrary::instance().font(face, 33), nullptr);
  }
  // Every name led to the one Chinese font: its file was read once for all sizes.
  EXPECT_EQ(eng::FontLibrary::instance().openCount(), 2u);
  EXPECT_EQ(eng::FontLibrary::instance().mappedFileCount(), 1u);
  eng::FontLibrary::instance().closeAll();
  EXPECT_EQ(eng::FontLibrary::instance().openCount(), 0u);
}

TEST(FontResolver, AConfigurationReadAheadLeadsWhereOneReadOnDemandDoes) {
  eng::FontResolver& resolver = eng::FontResolver::instance();
  // Start from an empty resolver, so that the first look-up cannot be answered from what an
  // earlier test resolved.
  resolver.clear();
  eng::FontResolver::loadConfigurationAhead();
  eng::FontResolver::loadConfigurationAhead();  // once is all it does
  const eng::FontFace ahead = resolver.resolve("Arial");
  resolver.clear();  // the next look-up reads its own
  const eng::FontFace onDemand = resolver.resolve("Arial");
  ASSERT_TRUE(ahead.valid());
  EXPECT_EQ(ahead.file, onDemand.file);
  EXPECT_EQ(ahead.index, onDemand.index);
}

TEST(FontResolver, FontFileShippedWithTheGameWinsOnlyWhenItIsAChineseFont) {
  testing_support::EngineScope engine;
  // Resolved before the resource root moves to the temporary folder, so this is an installed face
  // and can serve as the source of the copy.
  eng::FontFace system = eng::FontResolver::instance().resolve("sans-serif");
  ASSERT_TRUE(system.coversChinese);
  testing_support::TempDir dir;
  // An installed Chinese face stands in for a font the game ships.
  std::string ext = system.file.substr(system.file.size() - 4);
  // The copy keeps the last four characters of the installed file's name, for example ".ttc", so
  // it has a fitting extension.
  std::filesystem::copy_file(system.file, dir.file("game" + ext));
  dir.write("fake.ttf", "not a font");
  eng::FileUtils::instance().setResourceRoot(dir.path());
  eng::FileUtils::instance().setSearchPaths({""});
  eng::FontFace own = eng::FontResolver::instance().resolve("game" + ext);
  eng::FontFace fake = eng::FontResolver::instance().resolve("fake.ttf");
  EXPECT_EQ(own.file, dir.file("game" + ext));
  EXPECT_TRUE(own.coversChinese);
  // The file exists under the requested name but holds plain text, so the resolver has to pass it
  // over and still find a Chinese face.
  EXPECT_NE(fake.file, dir.file("fake.ttf"));
  EXPECT_TRUE(fake.coversChinese);
}

TEST_F(TextTextureTest, ChineseCaptionIsMeasuredAtOnceAndRendersVisibleGlyphsInItsColour) {
  const Color4B red{230, 20, 20, 255};
  auto& cache = TextureCache::instance();
  eng::Texture* caption = cache.textTexture("关卡12", style("Arial", 32, red));
  eng::Texture* digits = cache.textTexture("12", style("Arial", 32, red));
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(digits, nullptr);
  EXPECT_GT(caption->pixelHeight(), 20);
  // Two full-width characters add roughly two font heights of width.
  EXPECT_GT(caption->pixelWidth(), digits->pixelWidth() + 40);

  SDL_Surface* s = caption->surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, caption->pixelWidth());
  EXPECT_EQ(s->h, caption->pixelHeight());
  Coverage ink = coverage(s, red);
  EXPECT_GT(ink.opaque, 100);
  // Opaque colour must reach full alpha somewhere inside a stroke; a lower peak would mean the
  // coverage was scaled down.
  EXPECT_EQ(ink.maxAlpha, 255);
  EXPECT_TRUE(ink.allInColour);  // colour in the pixels, coverage in alpha
  // Ink in the left half: where the Chinese characters are.
  EXPECT_LT(ink.minX, s->w / 4);
}

TEST_F(TextTextureTest, TextIsCachedPerStringAndStyle) {
  auto& cache = TextureCache::instance();
  eng::Texture* a = cache.textTexture("关卡", style("Arial", 24));
  EXPECT_EQ(cache.textTexture("关卡", style("Arial", 24)), a);
  EXPECT_EQ(cache.textTexture("关卡", style("Arial", 24.2f)), a);  // same whole pixel size
  EXPECT_NE(cache.textTexture("关卡", style("Arial", 25)), a);
  EXPECT_NE(cache.textTexture("关卡", style("Arial", 24, {255, 0, 0, 255})), a);
  // A trailing space makes another string, and so another texture, even though it adds no ink.
  EXPECT_NE(cache.textTexture("关卡 ", style("Arial", 24)), a);
  EXPECT_TRUE(cache.hasTexture(a->key()));
}

TEST_F(TextTextureTest, TranslucentColourScalesTheGlyphAlpha) {
  eng::Texture* t = TextureCache::instance().textTexture("关", style("Arial", 30, {0, 0, 255, 128}));
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->surface(), nullptr);
  Coverage ink = coverage(t->surface(), {0, 0, 255, 128});
  EXPECT_GT(ink.opaque, 0);
  EXPECT_LE(ink.maxAlpha, 128);
  // Full coverage of 255 scaled by 128 / 255 gives 128; the two steps below it allow for rounding
  // in the scaling.
  EXPECT_GE(ink.maxAlpha, 126);
}

TEST_F(TextTextureTest, LinesStackAndAlignAndLongTextWraps) {
  auto& cache = TextureCache::instance();
  TextStyle left = style("Arial", 24);
  eng::Texture* one = cache.textTexture("关卡关卡", left);
  eng::Texture* two = cache.textTexture("12\n关卡关卡", left);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  // The longer second line sets the width, so the short "12" above it has room to move when the
  // alignment changes.
  EXPECT_EQ(two->pixelWidth(), one->pixelWidth());
  EXPECT_GT(two->pixelHeight(), one->pixelHeight() * 3 / 2);

  TextStyle centre = left;
  centre.align = eng::TextAlign::Center;
  TextStyle right = left;
  right.align = eng::TextAlign::Right;
  // The short first line starts at the left edge, in the middle or at the right.
  int firstLineRows = one->pixelHeight();
  int minX[3];
  int i = 0;
  for (const TextStyle& s : {left, centre, right}) {
    eng::Texture* t = cache.textTexture("12\n关卡关卡", s);
    ASSERT_NE(t->surface(), nullptr);
    minX[i++] = coverage(t->surface(), s.color, 0, firstLineRows).minX;
  }
  int w = two->pixelWidth();
  EXPECT_LT(minX[0], w / 8);
  EXPECT_GT(minX[1], w / 4);
  EXPECT_LT(minX[1], w / 2);
  EXPECT_GT(minX[2], w / 2);

  TextStyle wrapped = left;
  // If four characters measure 96 pixels, the limit is 50: two of 24 fit with 2 to spare, a third
  // would need 72. Six characters therefore make three lines.
  wrapped.wrapWidth = static_cast<float>(one->pixelWidth()) / 2 + 2;  // two characters a line
  eng::Texture* w1 = cache.textTexture("关卡关卡关卡", wrapped);
  ASSERT_NE(w1, nullptr);
  EXPECT_LE(w1->pixelWidth(), static_cast<int>(wrapped.wrapWidth));
  EXPECT_GT(w1->pixelHeight(), one->pixelHeight() * 5 / 2);  // three lines
  wrapped.wrapWidth = 1;                                     // narrower than any character: one a line, never stuck
  eng::Texture* narrow = cache.textTexture("ab cd", wrapped);
  ASSERT_NE(narrow, nullptr);
  // Four letters at one a line need at least four lines, hence more than three line heights.
  EXPECT_GT(narrow->pixelHeight(), one->pixelHeight() * 3);
}

TEST_F(TextTextureTest, EmptyTextHasLineHeightButNoWidthAndDrawsNothing) {
  eng::Texture* t = TextureCache::instance().textTexture("", style("Arial", 24));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixelWidth(), 0);
  EXPECT_GT(t->pixelHeight(), 20);
  // Having no pixels is the proper result here, not a failed render: the texture itself exists and
  // keeps its line height for layout.
  EXPECT_EQ(t->surface(), nullptr);
  auto r = eng::SdlRenderer::createOffscreen(20, 20);
  r->beginFrame(eng::Size(20, 20), {0, 0, 0, 255});
  r->drawQuad(t, eng::Rect(0, 0, 0, 24), {}, eng::Size(0, 24), {255, 255, 255, 255});
  r->endFrame();
  // A quad without width must be dropped before it counts as a draw call.
  EXPECT_EQ(r->drawCallsThisFrame(), 0);
}

TEST_F(TextTextureTest, TextDrawsThroughTheSoftwareBackend) {
  eng::Texture* t = TextureCache::instance().textTexture("关卡12", style("Arial", 40));
  ASSERT_NE(t, nullptr);
  auto r = eng::SdlRenderer::createOffscreen(200, 60);
  r->beginFrame(eng::Size(200, 60), {0, 0, 0, 255});
  // The quad has the texture's own pixel size and a white tint, so the glyphs arrive neither
  // scaled nor recoloured.
  r->drawQuad(t, eng::Rect(0, 0, float(t->pixelWidth()), float(t->pixelHeight())), {}, t->contentSize(),
              {255, 255, 255, 255});
  r->endFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(rgba, w, h));
  // White text on black makes the red channel enough to tell glyph from background; each
  // comparison adds 0 or 1 to the count.
  int lit = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) lit += render_test::pixelAt(rgba, w, x, y).r > 128;
  EXPECT_GT(lit, 100);
}
