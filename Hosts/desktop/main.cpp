// Plindor on a desktop: an SDL2 window whose title the game keeps, mouse
// presses as touches and the mouse as a pointer that hovers, the game's
// keys, Escape or the Android back key as the back key, minimise and
// restore as background and foreground, frames paced at 60 per second while
// anything moves and none while nothing does. The terminal gets only what a
// player can act on; the rest is the debug log.
#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "DemoScene.h"
#include "DesktopEvents.h"
#include "DesktopLoop.h"
#include "DesktopOptions.h"
#include "DesktopWindow.h"
#include "FramePacer.h"
#include "GameLaunch.h"
#include "StdoutToLog.h"
#include "VideoStart.h"
#include "eng/audio/AudioEngine.h"
#include "eng/base/Log.h"
#include "eng/platform/Application.h"
#include "eng/render/DamageRenderer.h"
#include "eng/render/FontResolver.h"
#include "eng/scene/Director.h"

namespace {

// `endStatus` takes the status the game asks to end with, as long as the
// registrations put into `handlers` live.
bool startGame(const host::CommonOptions& opts, host::DesktopEvents& events, int& endStatus,
               std::vector<Registration>& handlers) {
  if (opts.demo) {
    eng::Director::instance().runWithScene(host::createDemoScene());
    return true;
  }
  handlers.push_back(host::setExitRequestHandler([&events, &endStatus](int status) {
    endStatus = status;
    events.requestQuit();
  }));
  // SDL hands the page to the desktop's opener and does not wait for it.
  handlers.push_back(host::setOpenUrlHandler([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) ENG_LOGW("plindor, cannot open %s: %s", url.c_str(), SDL_GetError());
  }));
  eng::AudioEngine::instance().deferDevice();  // opened once the first frame shows
  if (host::launchGame(opts.edition)) return true;
  std::fprintf(stderr, "plindor: the game did not start\n");
  return false;
}

// The game in the window until the player or the game closes it; the exit status.
int play(const host::CommonOptions& opts, host::DesktopWindow& window) {
  host::configureEngine(opts);
  host::sayIfProgressIsNotKept("plindor", opts.dataDir);
  auto& director = eng::Director::instance();
  eng::View* view = eng::View::create("Plindor");
  view->setHasKeyboard(true);
  view->setTitleObserver([&window](const std::string& title) { window.setTitle(title); });
  director.setView(view);
  // Only what changed is drawn again, and a still screen not at all.
  eng::DamageRenderer renderer(window.renderer());
  director.setRenderer(&renderer);
  host::FramePacer pacer;
  host::DesktopEvents events(window, renderer, pacer);
  int endStatus = 0;
  std::vector<Registration> handlers;  // end before what they capture
  const bool started = startGame(opts, events, endStatus, handlers);
  if (started) host::runFrames(events, pacer);
  director.setRenderer(nullptr);
  host::shutdownGame();
  return started ? endStatus : 1;
}

}  // namespace

int main(int argc, char** argv) {
  host::DesktopOptions opts;
  auto commandLine = host::desktopCommandLine(opts);
  if (int status = commandLine.parse(argc, argv); status >= 0) return status;
  if (!opts.common.log) eng::setLogLevel(eng::LogLevel::Warning);
  if (opts.common.dataDir.empty()) {
    const std::optional<std::string> dataDir = host::defaultDataDir();
    if (!dataDir) {
      std::fprintf(stderr, "%s\n", host::noDataDirMessage("plindor").c_str());
      return 1;
    }
    opts.common.dataDir = *dataDir;
  }
  host::StdoutToLog stdoutToLog;
  // The first labels need fontconfig's configuration: it is read while the window opens.
  eng::FontResolver::loadConfigurationAhead();
  if (!host::startVideo()) return 1;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  int status = 1;
  if (auto window = host::DesktopWindow::open("Plindor", opts.common.window, opts.renderer))
    status = play(opts.common, *window);
  SDL_Quit();
  return status;
}
