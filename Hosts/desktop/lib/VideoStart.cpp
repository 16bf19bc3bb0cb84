#include "VideoStart.h"

#include <SDL.h>
#include <langinfo.h>
#include <sys/stat.h>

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

bool sessionBusNamed() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return false;
  struct stat bus {};
  return stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

// Opening X's input method reads the locale's whole table of compose
// sequences, a fifth of the work before the first frame. The game takes no
// typed text (keys reach it as keys), so SDL's start reads an empty table. A
// table the player chose is left alone, and the variable goes again at once,
// so nothing started later (a browser opening a link) inherits it.
//
// Without a session bus (no address, none at the runtime folder's usual
// place), SDL's start has libdbus fork a helper to launch one: nothing would
// listen on such a bus, and a fork from a process with threads can hang the
// helper before it runs (seen under the sanitizers). An address of no known
// kind makes the connection fail at once; it too goes again at once.
bool initialiseVideo() {
  const bool ownTable = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!ownTable) setenv("XCOMPOSEFILE", "/dev/null", 0);
  const bool noBus = !sessionBusNamed();
  if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "none:", 0);
  const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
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
