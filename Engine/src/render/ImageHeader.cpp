// Picture sizes straight from the file header, so headless runs know content
// sizes without decoding a single pixel. PNG: the IHDR chunk that must come
// first. JPEG: walk the marker segments up to the first start-of-frame.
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

bool readSize(ByteSource& src, int& width, int& height) {
  uint8_t head[8];
  if (!src.read(head, 2)) return false;
  if (head[0] == 0xFF && head[1] == 0xD8) return readJpegSize(src, width, height);
  if (!src.read(head + 2, 6) || std::memcmp(head, kPngSignature, 8) != 0) return false;
  return readPngSize(src, width, height);
}

}  // namespace

bool readImageSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (!data) return false;
  MemorySource src(data, size);
  return readSize(src, width, height);
}

bool readImageSize(const std::string& fullPath, int& width, int& height) {
  std::unique_ptr<ResourceStream> in = FileUtils::instance().openFile(fullPath);
  if (!in) return false;
  StreamSource src(*in);
  return readSize(src, width, height);
}

}  // namespace eng
