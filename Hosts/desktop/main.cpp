// Plindor on a desktop: an SDL2 window whose title the game keeps, fitted
// to the screen the first time and as the player left it after that, mouse
// presses as touches and the mouse as a pointer that hovers, the game's
// keys and a gamepad's buttons, Escape or the Android back key as the back
// key, F11 and Alt+Enter for fullscreen, minimise and restore as background
// and foreground, frames paced at 60 per second while anything moves and
// none while nothing does. One game at a time on a data folder. The
// terminal gets only what a player can act on; the rest is the debug log.
#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BigBlocks.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "DemoScene.h"
#include "DesktopEvents.h"
#include "DesktopLoop.h"
#include "DesktopOptions.h"
#include "DesktopWindow.h"
#include "FramePacer.h"
#include "GameLaunch.h"
#include "InstalledResources.h"
#include "KeptWindowFile.h"
#include "SecondGameNotice.h"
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
  host::writeSavesBehind();
  if (host::launchGame(opts.edition)) return true;
  std::fprintf(stderr, "plindor: the game did not start\n");
  return false;
}

std::string keptWindowPath(const host::CommonOptions& opts) { return opts.dataDir + "/" + host::kKeptWindowFile; }

// The game in the window until the player or the game closes it; the exit status.
int play(const host::CommonOptions& opts, host::DesktopWindow& window) {
  host::configureEngine(opts);
  host::sayIfProgressIsNotKept("plindor", opts.dataDir);
  auto& director = eng::Director::instance();
  eng::View* view = eng::View::create("Plindor");
  view->setHasKeyboard(true);
  view->setDesktop(true);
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
  if (!opts.demo) host::writeKeptWindow(keptWindowPath(opts), events.keptWindow());
  director.setRenderer(nullptr);
  host::shutdownGame();
  return started ? endStatus : 1;
}

// Where the resources are when --res does not say; false, with a line, when
// they are nowhere.
bool findOwnResources(host::CommonOptions& opts) {
  const host::ResourcePlaces places{host::runningProgram(), PLINDOR_BUILT_PROGRAM, PLINDOR_DEFAULT_RES,
                                    PLINDOR_RESOURCES_BESIDE_PROGRAM, PLINDOR_INSTALLED_RESOURCES};
  if (auto found = host::findResources(places)) {
    opts.resourceRoot = *found;
    ENG_LOGI("plindor: resources from %s", found->c_str());
    return true;
  }
  std::string looked;
  for (const auto& c : host::resourceCandidates(places)) looked += (looked.empty() ? "" : ", ") + c;
  std::fprintf(stderr, "plindor: the game's resources (res_game/) are not in %s; give their folder with --res DIR\n",
               looked.c_str());
  return false;
}

// The window as --window asks, else as last closed while it fits a display, else fitted.
host::WindowPlacement placeWindow(const host::DesktopOptions& opts) {
  const SDL_Point design{static_cast<int>(opts.common.window.width), static_cast<int>(opts.common.window.height)};
  const SDL_Point minimum{host::DesktopWindow::kMinimumWidth, host::DesktopWindow::kMinimumHeight};
  const host::Desktop desktop = host::thisDesktop();
  if (opts.windowGiven) return host::exactPlacement(desktop, design, minimum);
  std::optional<host::KeptWindow> kept;
  if (!opts.common.demo) kept = host::readKeptWindow(keptWindowPath(opts.common));
  return host::choosePlacement(kept, desktop, design, minimum);
}

}  // namespace

int main(int argc, char** argv) {
  host::giveBigBlocksBack();
  host::DesktopOptions opts;
  auto commandLine = host::desktopCommandLine(opts);
  if (int status = commandLine.parse(argc, argv); status >= 0) return status;
  if (!opts.common.log) eng::setLogLevel(eng::LogLevel::Warning);
  if (!opts.resourcesGiven && !findOwnResources(opts.common)) return 1;
  if (opts.common.dataDir.empty()) {
    const std::optional<std::string> dataDir = host::defaultDataDir();
    if (!dataDir) {
      std::fprintf(stderr, "%s\n", host::noDataDirMessage("plindor").c_str());
      return 1;
    }
    opts.common.dataDir = *dataDir;
  }
  // Before anything is read from the folder or written to it, and before any thread starts.
  std::optional<host::DataFolderLock> lock;
  if (!opts.common.demo) lock.emplace(opts.common.dataDir);
  if (lock && lock->outcome() == host::DataFolderLock::Outcome::HeldElsewhere) {
    host::tellAnotherGameHasTheFolder(opts.common.dataDir, lock->holder());
    return 1;
  }
  host::StdoutToLog stdoutToLog;
  // SDL's start changes the environment for its own while it runs, so no
  // other thread may read it then (a read meeting the change crashes).
  if (!host::startVideo()) return 1;
  // The first labels need fontconfig's configuration: it is read while the window opens.
  eng::FontResolver::loadConfigurationAhead();
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  int status = 1;
  if (auto window = host::DesktopWindow::open("Plindor", opts.common.window, opts.renderer, placeWindow(opts)))
    status = play(opts.common, *window);
  SDL_Quit();
  return status;
}
