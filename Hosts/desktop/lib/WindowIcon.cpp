/*
 * Decodes the PNG built into the program and hands it to SDL as the window's icon.
 */
#include "WindowIcon.h"

#include <SDL_image.h>

#include <cstddef>

#include "eng/base/Log.h"

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

namespace host {

bool setWindowIcon(SDL_Window* window) {
  // The final 1 makes SDL_image close the stream, even on failure.
  SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(kWindowIconPng, static_cast<int>(kWindowIconPng_size)), 1);
  if (!icon) {
    ENG_LOGW("plindor: no window icon: %s", IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the picture, so ours can go.
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace host
