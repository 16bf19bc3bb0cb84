#include "VideoStart.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace host {

bool startVideo() {
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  const std::string driver = initialised && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible = driver == "offscreen" || driver == "dummy";
  if (initialised && (!invisible || driverChosen)) return true;
  std::fprintf(stderr,
               "plindor: no display available (%s). Run it on a desktop, or under Xvfb "
               "(xvfb-run plindor).\n",
               initialised ? "only an invisible video driver" : SDL_GetError());
  SDL_Quit();
  return false;
}

}  // namespace host
