#include "VideoStart.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace host {
namespace {

// X takes a window's title in the locale's character type: without UTF-8
// there, a title with Chinese in it never reaches the window manager.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Opening X's input method reads the locale's whole table of compose
// sequences, a fifth of the work before the first frame. The game takes no
// typed text (keys reach it as keys), so SDL's start reads an empty table. A
// table the player chose is left alone, and the variable goes again at once,
// so nothing started later (a browser opening a link) inherits it.
bool initialiseVideo() {
  const bool ownTable = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!ownTable) setenv("XCOMPOSEFILE", "/dev/null", 0);
  const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!ownTable) unsetenv("XCOMPOSEFILE");
  return initialised;
}

}  // namespace

bool startVideo(VideoQuiet quiet) {
  useUtf8Characters();
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const bool initialised = initialiseVideo();
  const std::string driver = initialised && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible = driver == "offscreen" || driver == "dummy";
  if (initialised && (!invisible || driverChosen)) return true;
  if (quiet == VideoQuiet::No)
    std::fprintf(stderr,
                 "plindor: no display available (%s). Run it on a desktop, or under Xvfb "
                 "(xvfb-run plindor).\n",
                 initialised ? "only an invisible video driver" : SDL_GetError());
  SDL_Quit();
  return false;
}

}  // namespace host
