/*
 * Writes a block of RGBA pixels, four bytes each and rows tightly packed, to a PNG file through
 * SDL_image.
 */
#include "eng/render/ImageWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "eng/base/Log.h"

namespace eng {

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  // Dividing avoids overflow in w * h * 4. For 2x2, 16 bytes give 16 / 4 / 2 = 2 rows and pass; 15
  // bytes give 1 and fail.
  if (w <= 0 || h <= 0 || rgba.size() / 4 / static_cast<size_t>(w) < static_cast<size_t>(h)) {
    ENG_LOGW("savePng, %zu bytes do not hold %dx%d pixels for %s", rgba.size(), w, h, path.c_str());
    return false;
  }
  // SDL only reads through this pointer while saving.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32,
                                                      w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    ENG_LOGW("savePng, %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) ENG_LOGW("savePng, cannot write %s: %s", path.c_str(), IMG_GetError());
  // Frees the surface only; the pixels stay with `rgba`.
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
