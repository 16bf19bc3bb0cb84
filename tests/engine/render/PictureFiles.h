#pragma once
// Pictures written in each format the engine reads, for tests: PNG and JPEG
// through SDL_image, BMP through SDL, and by hand where neither has a
// writer: TGA (uncompressed, top row first), GIF (up to 256 colours, its
// codes kept at 9 bits by a clear code every 250 pixels) and WebP (lossless,
// one colour: each of its five codes a single symbol, so no pixel costs a
// bit).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include "PixelTargets.h"

namespace render_test {

inline void put16(std::string& out, unsigned v) {
  out += char(v & 255);
  out += char((v >> 8) & 255);
}
inline void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

inline bool writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// Least significant bit first, as GIF and WebP pack their codes.
struct BitWriter {
  std::string bytes;
  int used = 8;
  void put(uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) {
      if (used == 8) {
        bytes += '\0';
        used = 0;
      }
      if ((value >> i) & 1) bytes.back() = char(bytes.back() | (1 << used));
      ++used;
    }
  }
};

inline std::string tgaBytes(const Picture& p) {
  std::string out(2, '\0');
  out += char(2);  // uncompressed true colour
  out += std::string(9, '\0');
  put16(out, unsigned(p.width));
  put16(out, unsigned(p.height));
  out += char(32);
  out += char(0x28);  // 8 bits of alpha, top row first
  for (const eng::Color4B& c : p.pixels) out += {char(c.b), char(c.g), char(c.r), char(c.a)};
  return out;
}

// Null when the picture holds more than 256 colours.
inline std::string gifBytes(const Picture& p) {
  std::map<std::tuple<int, int, int>, int> index;
  std::string table;
  for (const eng::Color4B& c : p.pixels) {
    auto [it, added] = index.emplace(std::make_tuple(c.r, c.g, c.b), int(index.size()));
    if (added) table += {char(c.r), char(c.g), char(c.b)};
  }
  if (index.size() > 256) return {};
  table.resize(256 * 3, '\0');
  std::string out = "GIF89a";
  put16(out, unsigned(p.width));
  put16(out, unsigned(p.height));
  out += {char(0xF7), '\0', '\0'};  // a table of 256 colours
  out += table;
  out += char(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, unsigned(p.width));
  put16(out, unsigned(p.height));
  out += '\0';
  out += char(8);  // codes of 9 bits: 256 clears, 257 ends
  BitWriter codes;
  int since = 250;
  for (const eng::Color4B& c : p.pixels) {
    if (since == 250) {
      codes.put(256, 9);
      since = 0;
    }
    codes.put(uint32_t(index[std::make_tuple(c.r, c.g, c.b)]), 9);
    ++since;
  }
  codes.put(257, 9);
  for (size_t at = 0; at < codes.bytes.size(); at += 255) {
    const std::string block = codes.bytes.substr(at, 255);
    out += char(block.size());
    out += block;
  }
  out += '\0';
  out += char(0x3B);
  return out;
}

inline std::string webpBytes(int width, int height, eng::Color4B c) {
  BitWriter bits;
  bits.put(0x2f, 8);
  bits.put(uint32_t(width - 1), 14);
  bits.put(uint32_t(height - 1), 14);
  bits.put(c.a != 255, 1);
  bits.put(0, 3);  // version
  bits.put(0, 1);  // no transform
  bits.put(0, 1);  // no colour cache
  bits.put(0, 1);  // no meta codes
  for (uint8_t symbol : {c.g, c.r, c.b, c.a}) {
    bits.put(1, 1);  // a simple code
    bits.put(0, 1);  // of one symbol
    bits.put(1, 1);  // of 8 bits
    bits.put(symbol, 8);
  }
  bits.put(1, 1);  // the distance code: one symbol of 1 bit
  bits.put(0, 1);
  bits.put(0, 1);
  bits.put(0, 1);
  std::string chunk = bits.bytes;
  std::string out = "RIFF";
  const size_t padded = chunk.size() + (chunk.size() & 1);
  put32(out, uint32_t(4 + 8 + padded));
  out += "WEBPVP8L";
  put32(out, uint32_t(chunk.size()));
  out += chunk;
  if (chunk.size() & 1) out += '\0';
  return out;
}

// Writes `p` as `format` ("png", "jpg", "bmp", "tga", "gif"; "webp" takes
// the picture's first colour for all of it).
inline bool writePicture(const Picture& p, const std::string& format, const std::string& path) {
  if (format == "tga") return writeBytes(path, tgaBytes(p));
  if (format == "gif") {
    const std::string bytes = gifBytes(p);
    return !bytes.empty() && writeBytes(path, bytes);
  }
  if (format == "webp") return writeBytes(path, webpBytes(p.width, p.height, p.pixels[0]));
  SDL_Surface* s = makeSurface(p.width, p.height, p.pixels);
  int rc = -1;
  if (format == "png") rc = IMG_SavePNG(s, path.c_str());
  if (format == "jpg") rc = IMG_SaveJPG(s, path.c_str(), 100);
  if (format == "bmp") rc = SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  return rc == 0;
}

}  // namespace render_test
