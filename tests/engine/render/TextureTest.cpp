#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "PictureFiles.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "eng/render/Texture.h"

using eng::Texture;
using TextureTest = render_test::RenderTest;

namespace {

// Writes the 8-byte signature and the start of one chunk, with no CRC and no image data behind it.
// Exactly four characters are copied from chunk, so it must have at least that many. Changing
// chunk or len spoils that one field and leaves the rest well formed.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h, const char* chunk = "IHDR", uint32_t len = 13) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto be32 = [&](uint32_t v) {
    // Most significant byte first, as PNG stores its integers: 70000 is 0x00011170 and goes out as
    // 00 01 11 70.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(len);
  b.insert(b.end(), chunk, chunk + 4);
  be32(w);
  be32(h);
  b.insert(b.end(), {8, 6, 0, 0, 0});  // depth, colour type, methods
  return b;
}

// SOI, an APP0 segment, then a frame header of the given marker.
std::vector<uint8_t> jpegHeader(uint16_t w, uint16_t h, uint8_t sof = 0xC0) {
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
  b.insert(b.end(),
           {0xFF, 0xFF, sof, 0x00, 0x0B, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 1, 1, 0x11, 0});
  return b;
}

// A logical screen with a two-colour table, a comment extension when asked,
// then an image of its own size (the decoder's size), one tiny LZW block,
// and after it the further images asked for (an animation's frames).
std::vector<uint8_t> gifHeader(uint16_t screenW, uint16_t screenH, uint16_t imageW, uint16_t imageH,
                               bool comment = false, std::vector<std::pair<uint16_t, uint16_t>> later = {}) {
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
  auto le16 = [&](uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  le16(screenW);
  le16(screenH);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
  if (comment) b.insert(b.end(), {0x21, 0xFE, 3, 'h', 'i', '!', 2, 'o', 'k', 0});
  later.insert(later.begin(), {imageW, imageH});
  for (const auto& [w, h] : later) {
    b.push_back(0x2C);
    le16(0);
    le16(0);
    le16(w);
    le16(h);
    b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0});
  }
  b.push_back(0x3B);
  return b;
}

std::string writeBytes(const testing_support::TempDir& dir, const std::string& name,
                       const std::vector<uint8_t>& bytes) {
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file before
  // its path is returned.
  std::ofstream(dir.file(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return dir.file(name);
}

}  // namespace

TEST(ImageHeader, SizesComeFromPngJpegAndGifHeadersAndBadHeadersAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
    int w, h;
  };
  auto truncatedPng = pngHeader(5, 6);
  truncatedPng.resize(20);
  auto scanFirst = jpegHeader(4, 4);
  scanFirst[11] = 0xDA;  // start of scan before any frame header
  auto shortSegment = jpegHeader(4, 4);
  shortSegment[5] = 0x01;  // APP0 length below its own 2 bytes
  std::vector<uint8_t> hugeSkip = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 1, 2, 3};
  auto gifScreenOnly = gifHeader(8, 8, 5, 6);
  gifScreenOnly.resize(19);  // signature, screen and colour table: no block follows
  const Case cases[] = {
      {"png", pngHeader(37, 21), true, 37, 21},
      {"large png", pngHeader(70000, 3), true, 70000, 3},
      {"baseline jpeg", jpegHeader(640, 480), true, 640, 480},
      {"progressive jpeg", jpegHeader(13, 9, 0xC2), true, 13, 9},
      {"zero width png", pngHeader(0, 21), false, 0, 0},
      {"width past int", pngHeader(0x80000000u, 1), false, 0, 0},
      {"first chunk not IHDR", pngHeader(4, 4, "IDAT"), false, 0, 0},
      {"IHDR with wrong length", pngHeader(4, 4, "IHDR", 12), false, 0, 0},
      {"truncated png", truncatedPng, false, 0, 0},
      {"huffman table is no frame", jpegHeader(4, 4, 0xC4), false, 0, 0},
      {"scan before frame", scanFirst, false, 0, 0},
      {"segment length too short", shortSegment, false, 0, 0},
      {"segment longer than the data", hugeSkip, false, 0, 0},
      // A GIF's size is its first image's: the screen may say anything.
      {"gif", gifHeader(13, 9, 13, 9), true, 13, 9},
      {"gif image larger than its screen", gifHeader(8, 8, 9000, 2), true, 9000, 2},
      {"gif image after an extension", gifHeader(8, 8, 5, 6, true), true, 5, 6},
      {"gif without an image", gifScreenOnly, false, 0, 0},
      {"gif image of no width", gifHeader(8, 8, 0, 6), false, 0, 0},
      {"plain text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false, 0, 0},
      {"empty", {}, false, 0, 0},
  };
  testing_support::TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int w = -1, h = -1;
    EXPECT_EQ(eng::readImageSize(c.bytes.data(), c.bytes.size(), w, h), c.ok);
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
    // The file reader walks the same bytes without loading them whole.
    int fw = -1, fh = -1;
    std::string path = writeBytes(dir, "f" + std::to_string(n++), c.bytes);
    EXPECT_EQ(eng::readImageSize(path, fw, fh), c.ok);
    if (c.ok) {
      EXPECT_EQ(fw, c.w);
    }
  }
  int w = 0, h = 0;
  EXPECT_FALSE(eng::readImageSize(dir.file("missing.png"), w, h));
}

// Each format, written by SDL, SDL_image or by hand: the header gives the
// size and names the format, and its own decoder gives pixels of that size.
TEST(ImageHeader, RealEncodedFilesReportTheirSizeAndFormatAndDecode) {
  testing_support::TempDir dir;
  const render_test::Picture p(13, 9, {200, 100, 50, 255});
  const struct {
    const char* format;
    eng::PictureFormat named;
  } cases[] = {{"png", eng::PictureFormat::Png}, {"jpg", eng::PictureFormat::Jpeg}, {"bmp", eng::PictureFormat::Bmp},
               {"gif", eng::PictureFormat::Gif}, {"tga", eng::PictureFormat::Tga},  {"webp", eng::PictureFormat::Webp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string path = dir.file(std::string("p.") + c.format);
    ASSERT_TRUE(render_test::writePicture(p, c.format, path));
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readImageSize(path, w, h));
    EXPECT_EQ(w, 13);
    EXPECT_EQ(h, 9);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::PictureFormat named{};
    ASSERT_TRUE(eng::readImageHeader(bytes.data(), bytes.size(), named, w, h));
    EXPECT_EQ(named, c.named);
    SDL_Surface* s = eng::decodePicture(bytes.data(), bytes.size(), path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 13);
    EXPECT_EQ(s->h, 9);
    SDL_FreeSurface(s);
  }
  // A header of no format TGA defines (a colour map type of 2) is no picture.
  std::string tga = render_test::tgaBytes(p);
  tga[1] = 2;
  int w = 0, h = 0;
  EXPECT_FALSE(eng::readImageSize(reinterpret_cast<const uint8_t*>(tga.data()), tga.size(), w, h));
}

TEST_F(TextureTest, FileTextureKnowsItsSizeBeforeDecodingAndAFailedDecodeLogsOnce) {
  testing_support::TempDir dir;
  // A valid header followed by garbage: the size must come from the header
  // alone, and only asking for pixels can find out the rest is broken.
  auto bytes = pngHeader(64, 32);
  // The filler begins where the CRC of IHDR belongs, right after the 29 bytes built by pngHeader,
  // so the header fields stay intact while a decoder must fail.
  bytes.insert(bytes.end(), 40, 0xAB);
  Texture* t = Texture::createFromFile(writeBytes(dir, "broken.png", bytes));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixelWidth(), 64);
  EXPECT_EQ(t->pixelHeight(), 32);
  EXPECT_EQ(t->contentSize(), eng::Size(64, 32));
  testing_support::LogCapture log;
  // Asked twice on purpose: the texture has to remember the failure, or the second call would log
  // again.
  EXPECT_EQ(t->surface(), nullptr);
  EXPECT_EQ(t->surface(), nullptr);
  EXPECT_EQ(log.count("no pixels"), 1);
}

TEST_F(TextureTest, FileTextureDecodesToRgba32OnFirstRequest) {
  testing_support::TempDir dir;
  ASSERT_TRUE(render_test::writePng(dir.file("c.png"), 3, 2, {10, 200, 30, 255}));
  Texture* t = Texture::createFromFile(dir.file("c.png"));
  ASSERT_NE(t, nullptr);
  SDL_Surface* s = t->surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(s->w, 3);
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  // RGBA32 fixes the byte order in memory as R, G, B, A on any endianness, which is why the pixel
  // can be read byte by byte.
  EXPECT_EQ(eng::Color4B(p[0], p[1], p[2], p[3]), eng::Color4B(10, 200, 30, 255));
  // The decoded surface is kept between calls, so the same pointer comes back until
  // releaseSurface() drops it.
  EXPECT_EQ(t->surface(), s);
  t->releaseSurface();
  EXPECT_NE(t->surface(), nullptr);  // produced again on demand
}

TEST_F(TextureTest, SourceRunsOnlyWhenPixelsAreNeededAndUidsAreNeverReused) {
  int calls = 0;
  auto source = [&calls]() {
    ++calls;
    return render_test::makeSurface(2, 2, std::vector<eng::Color4B>(4));
  };
  Texture* a = Texture::createFromSource("a", 2, 2, source);
  EXPECT_EQ(calls, 0);
  a->surface();
  a->surface();
  EXPECT_EQ(calls, 1);
  uint64_t oldUid = a->uid();
  eng::AutoreleasePool::instance().drain();  // a dies
  Texture* b = Texture::createFromSource("a", 2, 2, source);
  // The new texture has the same key and might even get the address of the dead one, so the uid is
  // what tells them apart.
  EXPECT_GT(b->uid(), oldUid);

  Texture* empty = Texture::createFromSource("empty", 0, 20, source);
  // A side of 0 makes a valid texture without pixels, whereas the negative side below is refused.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->surface(), nullptr);
  EXPECT_EQ(calls, 1);  // an empty texture never asks for pixels
  EXPECT_EQ(Texture::createFromSource("neg", -1, 2, source), nullptr);
}

TEST_F(TextureTest, FileThatIsNoPictureGivesNullWithALogLine) {
  testing_support::TempDir dir;
  dir.write("notes.png", "just some text");
  testing_support::LogCapture log;
  EXPECT_EQ(Texture::createFromFile(dir.file("notes.png")), nullptr);
  EXPECT_EQ(Texture::createFromFile(dir.file("absent.png")), nullptr);
  EXPECT_EQ(log.count("not a readable picture (PNG, JPEG, BMP, GIF, TGA or WebP)"), 2);
}

TEST_F(TextureTest, PicturesBeyondTheSizeLimitAreRefusedBeforeAnyPixelIsDecoded) {
  // A file of a few bytes may claim any size; decoding 60000 x 60000 would
  // take 16 GB. The limit is read from the header, so nothing is decoded.
  testing_support::TempDir dir;
  const int most = eng::kMaxPictureSide;
  struct Case {
    std::vector<uint8_t> bytes;
    bool allowed;
  };
  const Case cases[] = {
      {pngHeader(60000, 60000), false},
      {pngHeader(most + 1, 16), false},
      {pngHeader(16, most + 1), false},
      {jpegHeader(65535, 65535), false},
      {pngHeader(most, 1), true},
      {jpegHeader(most, 2), true},
      {gifHeader(8, 8, 65535, 65535), false},
      {gifHeader(8, 8, most + 1, 2), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    testing_support::LogCapture log;
    Texture* t = Texture::createFromFile(writeBytes(dir, "p" + std::to_string(i) + ".png", cases[i].bytes));
    EXPECT_EQ(t != nullptr, cases[i].allowed);
    EXPECT_EQ(log.contains(eng::LogLevel::Warning, "beyond the size limit"), !cases[i].allowed);
    // The full decode refuses the same, with a line naming the picture.
    log.clear();
    EXPECT_EQ(eng::decodePicture(cases[i].bytes.data(), cases[i].bytes.size(), "claimed.png"), nullptr);
    EXPECT_EQ(log.contains(eng::LogLevel::Warning, "claimed.png"), true);
  }
}

// Only a GIF's first image is decoded, so the size limit read from it holds
// for the whole file: frames after it, however large they claim to be, are
// never made into pixels (65535 x 65535 would take 17 GB).
TEST_F(TextureTest, AGifIsItsFirstImageWhateverTheFramesAfterItClaim) {
  testing_support::TempDir dir;
  const std::vector<uint8_t> frames = gifHeader(8, 8, 5, 6, true, {{65535, 65535}, {eng::kMaxPictureSide + 1, 3}});
  SDL_Surface* s = eng::decodePicture(frames.data(), frames.size(), "frames.gif");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 5);
  EXPECT_EQ(s->h, 6);
  SDL_FreeSurface(s);
  Texture* t = Texture::createFromFile(writeBytes(dir, "frames.gif", frames));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixelWidth(), 5);
  EXPECT_EQ(t->pixelHeight(), 6);
  ASSERT_NE(t->surface(), nullptr);  // its pixels, decoded
  EXPECT_EQ(t->surface()->w * t->surface()->h, 5 * 6);
  // The first image decides: one beyond the limit is refused whatever follows.
  const std::vector<uint8_t> firstTooLarge = gifHeader(8, 8, 65535, 65535, false, {{5, 6}});
  EXPECT_EQ(eng::decodePicture(firstTooLarge.data(), firstTooLarge.size(), "first.gif"), nullptr);
}

TEST_F(TextureTest, AWholePictureInMemoryDecodesToRgba32) {
  testing_support::TempDir dir;
  ASSERT_TRUE(render_test::writePng(dir.file("c.png"), 3, 2, {10, 200, 30, 255}));
  std::ifstream in(dir.file("c.png"), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SDL_Surface* s = eng::decodePicture(bytes.data(), bytes.size(), "c.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(s->w, 3);
  EXPECT_EQ(s->h, 2);
  SDL_FreeSurface(s);
  testing_support::LogCapture log;
  // A picture cut in half must be refused as a whole, not returned partly decoded.
  EXPECT_EQ(eng::decodePicture(bytes.data(), bytes.size() / 2, "cut.png"), nullptr);
  EXPECT_EQ(eng::decodePicture(nullptr, 0, "none.png"), nullptr);
  EXPECT_TRUE(log.contains("cut.png"));
}

TEST_F(TextureTest, APictureIsDecodedOnlyAsTheFormatItsHeaderNames) {
  // A JPEG frame header of 272 x 272 (no zero byte before the drawing), then
  // a drawing that a decoder chosen by looking at the contents would take
  // up at the size it claims, past the limit.
  std::vector<uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x01, 8, 0x01, 0x10, 0x01, 0x10, 3};
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="10">)"
                          R"(<rect width="10" height="10"/></svg>)";
  bytes.insert(bytes.end(), svg.begin(), svg.end());
  int w = 0, h = 0;
  ASSERT_TRUE(eng::readImageSize(bytes.data(), bytes.size(), w, h));
  ASSERT_EQ(w, 272);
  testing_support::LogCapture log;
  SDL_Surface* s = eng::decodePicture(bytes.data(), bytes.size(), "mixed.jpg");
  // The streamed text is evaluated only when the check fails, which is when s is not null, so
  // reading s->w is valid there.
  EXPECT_EQ(s, nullptr) << "decoded as " << s->w << "x" << s->h;
  if (s) SDL_FreeSurface(s);
  EXPECT_TRUE(log.contains("cannot decode mixed.jpg"));
}
