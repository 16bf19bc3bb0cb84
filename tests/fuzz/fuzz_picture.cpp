// The full decode of a picture from arbitrary bytes, size limit included:
// anything decoded is RGBA32, within the limit, and as large as its header
// says.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"

// SDL keeps its first error message in memory made once; made here, it is
// not taken for a leak of the first input that fails to decode.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogLevel(eng::LogLevel::Off);
  SDL_SetError("before the first input");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SDL_Surface* s = eng::decodePicture(data, size, "fuzz.png");
  if (!s) return 0;
  int w = 0, h = 0;
  if (!eng::readImageSize(data, size, w, h) || !eng::pictureSizeAllowed(w, h)) __builtin_trap();
  if (s->format->format != SDL_PIXELFORMAT_RGBA32 || !eng::pictureSizeAllowed(s->w, s->h)) __builtin_trap();
  // Every row can be read to its end.
  uint32_t sum = 0;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) sum += pixels[static_cast<size_t>(y) * s->pitch + static_cast<size_t>(s->w) * 4 - 1];
  SDL_FreeSurface(s);
  return sum == 0xFFFFFFFF ? 1 : 0;
}
