/*
 * Saves RGBA pixels as a PNG in two stages. SDL_image first encodes into a growing byte buffer
 * through a set of SDL_RWops callbacks, and only a complete picture is then handed to
 * writeWholeFile().
 */
#include "eng/render/ImageWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "eng/base/FileWrite.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

// SDL_image reports no failed write of its own (a full disk gave a PNG
// "saved" empty): the picture is made in memory, and the file written whole
// with every error seen.
struct Encoded {
  std::vector<uint8_t> bytes;
  // The write position. It may lie past the end after a seek; the next write then fills the gap
  // with zeros.
  size_t at = 0;
};

// savePng() stores the address of its local Encoded here, so the stream must not be used after
// that function returns.
Encoded& encodedOf(SDL_RWops* rw) { return *static_cast<Encoded*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL encodedSize(SDL_RWops* rw) { return static_cast<Sint64>(encodedOf(rw).bytes.size()); }

Sint64 SDLCALL encodedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Encoded& e = encodedOf(rw);
  const Sint64 from = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(e.at)
                                              : static_cast<Sint64>(e.bytes.size());
  // With 100 bytes held, an offset of -100 from the end gives position 0, while -101 is an error,
  // reported as -1.
  if (offset < -from) return SDL_SetError("seek before the start");
  e.at = static_cast<size_t>(from + offset);
  return static_cast<Sint64>(e.at);
}

size_t SDLCALL encodedRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Returns the number of items, not bytes, as SDL expects. The division keeps size * count from
// wrapping around.
size_t SDLCALL encodedWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Encoded& e = encodedOf(rw);
  if (size == 0 || count > SIZE_MAX / size) return 0;
  const size_t n = size * count;
  // Grows only by what passes the end: 4 bytes written at position 8 of 10 overwrite two and make
  // the size 12.
  if (e.bytes.size() < e.at + n) e.bytes.resize(e.at + n);
  std::memcpy(e.bytes.data() + e.at, data, n);
  e.at += n;
  return count;
}

int SDLCALL encodedClose(SDL_RWops*) { return 0; }

}  // namespace

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  // Divides instead of multiplying so that large sides cannot overflow. For 2x2, 16 bytes give 16
  // / 4 / 2 = 2 rows and pass; 15 give 1 and are refused. A longer buffer is accepted.
  if (w <= 0 || h <= 0 || rgba.size() / 4 / static_cast<size_t>(w) < static_cast<size_t>(h)) {
    ENG_LOGW("savePng, %zu bytes do not hold %dx%d pixels for %s", rgba.size(), w, h, path.c_str());
    return false;
  }
  // SDL only reads through this pointer while saving.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    ENG_LOGW("savePng, %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  Encoded encoded;
  SDL_RWops* rw = SDL_AllocRW();
  bool made = rw != nullptr;
  if (made) {
    rw->size = encodedSize;
    rw->seek = encodedSeek;
    rw->read = encodedRead;
    rw->write = encodedWrite;
    rw->close = encodedClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &encoded;
    // The 0 tells SDL_image not to close the stream, which is freed below. An empty buffer counts
    // as failure even when the encoder reports success.
    made = IMG_SavePNG_RW(s, rw, 0) == 0 && !encoded.bytes.empty();
    SDL_FreeRW(rw);
  }
  // The surface only borrowed the caller's pixels, so freeing it leaves `rgba` untouched.
  SDL_FreeSurface(s);
  if (!made) {
    ENG_LOGW("savePng, cannot make the picture for %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  std::string why;
  if (writeWholeFile(path, encoded.bytes.data(), encoded.bytes.size(), why)) return true;
  ENG_LOGW("savePng, cannot write %s: %s", path.c_str(), why.c_str());
  return false;
}

}  // namespace eng
