// The size limit on pictures, and the full decode of a picture file held in
// memory: the header is read and checked before the decoder sees a byte,
// and only the decoder of the format the header names is used.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"

namespace eng {

bool pictureSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

SDL_Surface* decodePicture(const uint8_t* data, size_t size, const std::string& name) {
  int w = 0, h = 0;
  PictureFormat format{};
  if (!data || !readImageHeader(data, size, format, w, h)) {
    ENG_LOGW("decodePicture, %s is not a readable PNG, JPEG, BMP, GIF, TGA or WebP", name.c_str());
    return nullptr;
  }
  if (!pictureSizeAllowed(w, h)) {
    ENG_LOGW("decodePicture, %s claims %dx%d pixels, beyond the size limit of %d a side: refused", name.c_str(), w, h,
             kMaxPictureSide);
    return nullptr;
  }
  if (size > static_cast<size_t>(INT32_MAX)) return nullptr;  // SDL reads sizes as int
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  // The loader of that format itself: SDL_image's own choice goes by what
  // it finds in the bytes, and would take a JPEG header followed by "<svg"
  // for a drawing of whatever size that claims.
  SDL_Surface* s = nullptr;
  switch (format) {
    case PictureFormat::Png: s = IMG_LoadPNG_RW(rw); break;
    case PictureFormat::Jpeg: s = IMG_LoadJPG_RW(rw); break;
    case PictureFormat::Bmp: s = IMG_LoadBMP_RW(rw); break;
    case PictureFormat::Gif: s = IMG_LoadGIF_RW(rw); break;
    case PictureFormat::Tga: s = IMG_LoadTGA_RW(rw); break;
    case PictureFormat::Webp: s = IMG_LoadWEBP_RW(rw); break;
  }
  SDL_RWclose(rw);
  if (!s) {
    ENG_LOGW("decodePicture, cannot decode %s: %s", name.c_str(), IMG_GetError());
    return nullptr;
  }
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

}  // namespace eng
