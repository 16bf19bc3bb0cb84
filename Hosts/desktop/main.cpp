// Plindor on a desktop: an SDL2 window, mouse presses as touches, Escape or
// the Android back key as the back key, minimise and restore as background
// and foreground, frames paced at 60 per second.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "DesktopWindow.h"
#include "GameLaunch.h"
#include "HostOptions.h"
#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/ChangeSkippingRenderer.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

namespace {

const char* kUsage =
    "usage: plindor [--res DIR] [--data-dir DIR] [--window WxH] [--edition NAME] [--demo] [--log]\n"
    "  --res DIR       folder holding res_game/ (default: the project's Resources)\n"
    "  --data-dir DIR  writable folder for the save file (default: $XDG_DATA_HOME/plindor)\n"
    "  --window WxH    window size in points (default 450x800)\n"
    "  --edition NAME  edition identifier handed to the game (default pelby)\n"
    "  --demo          an engine demo scene instead of the game\n"
    "  --log           the game's debug log on standard error\n";

bool isBackKey(const SDL_KeyboardEvent& k) {
  return k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK;
}

}  // namespace

int main(int argc, char** argv) {
  host::CommonOptions opts;
  opts.window = eng::Size(450, 800);
  bool verbose = false;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    std::string error;
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (args[i] == "--log") {
      verbose = true;
      continue;
    }
    if (!host::takeCommonOption(args, i, opts, error)) error = "unknown option " + args[i];
    if (!error.empty()) {
      std::fprintf(stderr, "plindor: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
  }

  // SDL falls back to drivers that show nothing when there is no display;
  // those count as no display unless asked for by name.
  if (!verbose) eng::setLogLevel(eng::LogLevel::Warning);
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  const char* driver = initialised ? SDL_GetCurrentVideoDriver() : nullptr;
  const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
  if (!initialised || (invisible && !driverChosen)) {
    std::fprintf(stderr,
                 "plindor: no display available (%s). Run it on a desktop, or under Xvfb "
                 "(xvfb-run plindor).\n",
                 initialised ? "only an invisible video driver" : SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  auto window = host::DesktopWindow::open("Plindor", opts.window);
  if (!window) {
    SDL_Quit();
    return 1;
  }

  host::configureEngine(opts);
  auto& director = eng::Director::instance();
  // A still screen is not drawn again: an idle board costs next to nothing.
  eng::ChangeSkippingRenderer renderer(window->renderer());
  director.setRenderer(&renderer);
  bool quit = false;
  if (opts.demo) {
    director.runWithScene(host::createDemoScene());
  } else {
    host::setExitRequestHandler([&quit] { quit = true; });
    if (!host::launchGame(opts.edition)) {
      std::fprintf(stderr, "plindor: the game did not start\n");
      return 1;
    }
  }

  auto& input = director.getEventDispatcher();
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const double frameTime = 1.0 / 60.0;
  Uint64 last = SDL_GetPerformanceCounter();
  bool mouseDown = false, minimized = false;

  while (!quit) {
    SDL_Event ev;
    // Minimised: wait for events instead of drawing frames nobody sees.
    if (minimized && SDL_WaitEvent(&ev)) SDL_PushEvent(&ev);
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
            minimized = true;
            if (auto* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
            else director.stopAnimation();
          } else if ((ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                      ev.window.event == SDL_WINDOWEVENT_SHOWN) && minimized) {
            minimized = false;
            if (auto* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
            else director.startAnimation();
            last = SDL_GetPerformanceCounter();
            renderer.forceNextFrame();
          } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            window->updateViewport();
            renderer.forceNextFrame();
          } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
            renderer.forceNextFrame();
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button == SDL_BUTTON_LEFT) {
            eng::Vec2 p;
            if (window->toLogical(ev.button.x, ev.button.y, p)) {
              mouseDown = true;
              input.dispatchTouch(eng::TouchPhase::Began, 0, p);
            }
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown) {
            eng::Vec2 p;
            window->toLogical(ev.motion.x, ev.motion.y, p);
            input.dispatchTouch(eng::TouchPhase::Moved, 0, p);
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button == SDL_BUTTON_LEFT && mouseDown) {
            eng::Vec2 p;
            window->toLogical(ev.button.x, ev.button.y, p);
            mouseDown = false;
            input.dispatchTouch(eng::TouchPhase::Ended, 0, p);
          }
          break;
        case SDL_KEYDOWN:
          if (isBackKey(ev.key) && !ev.key.repeat) input.dispatchKey(eng::KeyCode::Back, true);
          break;
        case SDL_KEYUP:
          if (isBackKey(ev.key)) input.dispatchKey(eng::KeyCode::Back, false);
          break;
        default: break;
      }
    }
    if (quit || minimized) continue;

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    last = now;
    // A stall (a dragged window, a debugger) must not fast-forward the game.
    director.mainLoop(static_cast<float>(std::min(dt, 0.1)));

    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < frameTime) SDL_Delay(static_cast<Uint32>((frameTime - spent) * 1000.0));
  }

  director.setRenderer(nullptr);
  host::shutdownGame();
  window.reset();
  SDL_Quit();
  return 0;
}
