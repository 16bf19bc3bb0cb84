// Picture formats and sizes straight from the file header, so headless runs
// know content sizes without decoding a single pixel, and a decoder sees
// only the format its header names. PNG: the IHDR chunk that must come
// first. JPEG: walk the marker segments up to the first start-of-frame.
// BMP: the info header's size. GIF: the first image's. WebP: the first
// chunk (lossy, lossless or extended). TGA, which has no signature: a header
// whose colour map, image type and depth are all ones the format defines.
#include <cstdint>
#include <cstring>
#include <limits>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/Texture.h"
#include "platform/ResourceStream.h"

namespace eng {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Byte source over either a memory block or a file, with skipping, so the
// JPEG walk never has to load the whole file.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual bool read(uint8_t* out, size_t n) = 0;
  virtual bool skip(size_t n) = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool read(uint8_t* out, size_t n) override {
    if (n > m_size - m_pos) return false;
    std::memcpy(out, m_data + m_pos, n);
    m_pos += n;
    return true;
  }
  bool skip(size_t n) override {
    if (n > m_size - m_pos) return false;
    m_pos += n;
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

// A resource file read from its start: skipping reads past the bytes, so a
// file inside an archive is unpacked only as far as its header goes.
class StreamSource : public ByteSource {
 public:
  explicit StreamSource(ResourceStream& in) : m_in(in) {}
  bool read(uint8_t* out, size_t n) override {
    while (n > 0) {
      const long long got = m_in.read(out, n);
      if (got <= 0) return false;
      out += got;
      n -= static_cast<size_t>(got);
    }
    return true;
  }
  bool skip(size_t n) override {
    uint8_t scratch[4096];
    while (n > 0) {
      const size_t step = n < sizeof scratch ? n : sizeof scratch;
      if (!read(scratch, step)) return false;
      n -= step;
    }
    return true;
  }

 private:
  ResourceStream& m_in;
};

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint32_t le24(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16); }

bool acceptSize(uint32_t w, uint32_t h, int& width, int& height) {
  constexpr uint32_t kMax = static_cast<uint32_t>(std::numeric_limits<int>::max());
  if (w == 0 || h == 0 || w > kMax || h > kMax) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// After the 8-byte signature: length, "IHDR", width, height.
bool readPngSize(ByteSource& src, int& width, int& height) {
  uint8_t chunk[16];
  if (!src.read(chunk, sizeof chunk)) return false;
  if (be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  return acceptSize(be32(chunk + 8), be32(chunk + 12), width, height);
}

bool isStartOfFrame(uint8_t marker) {
  // C0..CF carry the frame size except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// After SOI (FF D8). Every segment but the stand-alone markers carries a
// 2-byte length that includes itself.
bool readJpegSize(ByteSource& src, int& width, int& height) {
  for (;;) {
    uint8_t b = 0;
    if (!src.read(&b, 1)) return false;
    if (b != 0xFF) return false;
    uint8_t marker = 0xFF;
    while (marker == 0xFF) {  // fill bytes may repeat FF
      if (!src.read(&marker, 1)) return false;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan data before a frame
    uint8_t lenBytes[2];
    if (!src.read(lenBytes, 2)) return false;
    uint16_t len = be16(lenBytes);
    if (len < 2) return false;
    if (isStartOfFrame(marker)) {
      uint8_t frame[5];  // precision, height, width
      if (len < 2 + sizeof frame || !src.read(frame, sizeof frame)) return false;
      return acceptSize(be16(frame + 3), be16(frame + 1), width, height);
    }
    if (!src.skip(len - 2u)) return false;
  }
}

// After "BM": the rest of the 14-byte file header, then the info header.
bool readBmpSize(ByteSource& src, int& width, int& height) {
  uint8_t head[24];  // file header rest (12), info size (4), width and height (8, or 4 in the oldest)
  if (!src.read(head, 16)) return false;
  const uint32_t info = le32(head + 12);
  if (info == 12) {
    if (!src.read(head + 16, 4)) return false;
    return acceptSize(le16(head + 16), le16(head + 18), width, height);
  }
  if (info < 16 || !src.read(head + 16, 8)) return false;
  const auto w = static_cast<int32_t>(le32(head + 16)), h = static_cast<int32_t>(le32(head + 20));
  // A negative height stores the rows top first.
  if (w <= 0 || h == 0 || h == INT32_MIN) return false;
  return acceptSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h < 0 ? -h : h), width, height);
}

// After "GI": "F87a" or "F89a", the logical screen (width, height, flags,
// two bytes more), its colour table, then blocks up to the first image. The
// decoder makes a picture of that image's size, whatever the screen says
// (a screen of 8 x 8 may hold an image of 65535 x 65535), so that size is
// the picture's.
bool readGifSize(ByteSource& src, int& width, int& height) {
  uint8_t head[11];
  if (!src.read(head, sizeof head)) return false;
  if (std::memcmp(head, "F87a", 4) != 0 && std::memcmp(head, "F89a", 4) != 0) return false;
  int screenWidth = 0, screenHeight = 0;
  if (!acceptSize(le16(head + 4), le16(head + 6), screenWidth, screenHeight)) return false;
  const uint8_t flags = head[8];
  if ((flags & 0x80) && !src.skip(3u << ((flags & 0x07) + 1))) return false;
  for (;;) {
    uint8_t block = 0;
    if (!src.read(&block, 1)) return false;
    if (block == 0x2C) {  // an image: left, top, width, height
      uint8_t image[8];
      return src.read(image, sizeof image) && acceptSize(le16(image + 4), le16(image + 6), width, height);
    }
    if (block != 0x21) return false;  // the end, or no GIF block: no image
    uint8_t label = 0, length = 0;
    if (!src.read(&label, 1)) return false;
    do {  // an extension's sub-blocks, up to an empty one
      if (!src.read(&length, 1) || !src.skip(length)) return false;
    } while (length > 0);
  }
}

// After "RI": "FF", the RIFF size, "WEBP", then the first chunk.
bool readWebpSize(ByteSource& src, int& width, int& height) {
  uint8_t head[28];  // from offset 2 to 30
  if (!src.read(head, 18)) return false;
  if (std::memcmp(head, "FF", 2) != 0 || std::memcmp(head + 6, "WEBP", 4) != 0) return false;
  const uint8_t* chunk = head + 10;  // fourcc, size, then the data at offset 20
  if (std::memcmp(chunk, "VP8 ", 4) == 0) {
    if (!src.read(head + 18, 10)) return false;  // frame tag (3), start code (3), sizes (4)
    const uint8_t* frame = head + 18;
    if (frame[3] != 0x9d || frame[4] != 0x01 || frame[5] != 0x2a) return false;
    return acceptSize(le16(frame + 6) & 0x3fffu, le16(frame + 8) & 0x3fffu, width, height);
  }
  if (std::memcmp(chunk, "VP8L", 4) == 0) {
    if (!src.read(head + 18, 5)) return false;
    if (head[18] != 0x2f) return false;
    const uint32_t bits = le32(head + 19);
    return acceptSize((bits & 0x3fffu) + 1, ((bits >> 14) & 0x3fffu) + 1, width, height);
  }
  if (std::memcmp(chunk, "VP8X", 4) == 0) {
    if (!src.read(head + 18, 10)) return false;  // flags (4), width - 1 (3), height - 1 (3)
    return acceptSize(le24(head + 22) + 1, le24(head + 25) + 1, width, height);
  }
  return false;
}

// `head` holds the first two bytes: the id's length and the colour map type.
bool readTgaSize(ByteSource& src, const uint8_t* head, int& width, int& height) {
  uint8_t rest[16];
  if (head[1] > 1 || !src.read(rest, sizeof rest)) return false;
  const uint8_t type = rest[0], depth = rest[14];
  const bool mapped = type == 1 || type == 9, trueColour = type == 2 || type == 10, grey = type == 3 || type == 11;
  if (!mapped && !trueColour && !grey) return false;
  if (mapped != (head[1] == 1)) return false;
  const bool depthKnown = mapped ? (depth == 8 || depth == 16)
                          : grey ? depth == 8
                                 : (depth == 15 || depth == 16 || depth == 24 || depth == 32);
  if (!depthKnown) return false;
  return acceptSize(le16(rest + 10), le16(rest + 12), width, height);
}

bool readHeader(ByteSource& src, PictureFormat& format, int& width, int& height) {
  uint8_t head[8];
  if (!src.read(head, 2)) return false;
  if (head[0] == 0xFF && head[1] == 0xD8) {
    format = PictureFormat::Jpeg;
    return readJpegSize(src, width, height);
  }
  if (head[0] == 'B' && head[1] == 'M') {
    format = PictureFormat::Bmp;
    return readBmpSize(src, width, height);
  }
  if (head[0] == 'G' && head[1] == 'I') {
    format = PictureFormat::Gif;
    return readGifSize(src, width, height);
  }
  if (head[0] == 'R' && head[1] == 'I') {
    format = PictureFormat::Webp;
    return readWebpSize(src, width, height);
  }
  if (head[0] == kPngSignature[0] && head[1] == kPngSignature[1]) {
    format = PictureFormat::Png;
    if (!src.read(head + 2, 6) || std::memcmp(head, kPngSignature, 8) != 0) return false;
    return readPngSize(src, width, height);
  }
  format = PictureFormat::Tga;
  return readTgaSize(src, head, width, height);
}

bool readSize(ByteSource& src, int& width, int& height) {
  PictureFormat format{};
  return readHeader(src, format, width, height);
}

}  // namespace

bool readImageSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (!data) return false;
  MemorySource src(data, size);
  return readSize(src, width, height);
}

bool readImageHeader(const uint8_t* data, size_t size, PictureFormat& format, int& width, int& height) {
  if (!data) return false;
  MemorySource src(data, size);
  return readHeader(src, format, width, height);
}

bool readImageSize(const std::string& fullPath, int& width, int& height) {
  std::unique_ptr<ResourceStream> in = FileUtils::instance().openFile(fullPath);
  if (!in) return false;
  StreamSource src(*in);
  return readSize(src, width, height);
}

}  // namespace eng
