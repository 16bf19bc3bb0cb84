/*
 * Drains SDL's queue and offers each event in turn to quitting, the fullscreen keys, the window,
 * the gamepads and last the mouse and keyboard input. waitForEvent() only sleeps and leaves events
 * for pump(); waitForAnswerable() builds on it and pumps by itself while nothing but motion is
 * queued. Minimising and restoring flip m_minimized, which decides whether pump() blocks.
 */
#include "DesktopEvents.h"

#include <algorithm>
#include <cmath>

#include "DesktopWindow.h"
#include "FramePacer.h"
#include "WindowIcon.h"
#include "eng/platform/Application.h"
#include "eng/render/DamageRenderer.h"
#include "eng/scene/Director.h"

namespace host {

// m_fullscreen is given m_keeper, so m_keeper has to stay declared before it: members are built in
// the order of their declaration.
DesktopEvents::DesktopEvents(DesktopWindow& window, eng::DamageRenderer& renderer, FramePacer& pacer)
    : m_window(window),
      m_renderer(renderer),
      m_pacer(pacer),
      m_input(window),
      m_keeper(window.sdlWindow(), window.placement()),
      m_fullscreen(window.sdlWindow(), m_keeper) {}

namespace {

double secondsNow() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

// Waits up to `seconds` (forever when negative) for an event, which stays
// queued for pump().
bool waitUpTo(double seconds) {
  // Rounded up, so a rest of 0.4 ms waits 1 ms instead of turning into a wait of 0 that would make
  // the caller spin.
  const int ms = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000.0));
  return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

}  // namespace

void DesktopEvents::pump() {
  SDL_Event ev;
  // SDL_WaitEvent takes the event off the queue, so it is put back for the loop below to handle.
  if (m_minimized && SDL_WaitEvent(&ev)) SDL_PushEvent(&ev);
  const double now = secondsNow();
  // Read before the queue is drained, so that what the gamepads report is handled in this same
  // pass.
  m_gamepad.update(now);
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) m_quit = true;
    else if (m_fullscreen.handle(ev)) continue;
    else if (ev.type == SDL_WINDOWEVENT) onWindowEvent(ev.window);
    else if (!m_gamepad.handle(ev, now)) m_input.handle(ev);
  }
}

bool DesktopEvents::waitForEvent(double seconds) {
  // Gamepads are read, not waited on: the wait comes in slices between reads.
  const double start = secondsNow();
  for (;;) {
    const double now = secondsNow();
    const double left = seconds < 0 ? -1 : std::max(seconds - (now - start), 0.0);
    const double slice = m_gamepad.secondsUntilUpdate(now);
    // The last wait covers all the time left, when no gamepad needs reading (a negative slice) or
    // the end comes first. With 0.5 s left and a slice of 1/60 s, the loop goes on in slices.
    if (slice < 0 || (left >= 0 && left <= slice)) return waitUpTo(left);
    // Reading the gamepads can queue button events that readWhileWaiting() does not report in its
    // result, so the queue itself is looked at too.
    if (waitUpTo(slice) || m_gamepad.readWhileWaiting(secondsNow()) || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
      return true;
  }
}

namespace {

// Is anything queued that the game answers with a frame of its own?
bool answerableQueued() {
  // The ranges between these types are what gets tested, each starting just after the previous
  // motion, so the list must stay in ascending order.
  constexpr Uint32 kMotions[] = {SDL_MOUSEMOTION, SDL_JOYAXISMOTION, SDL_CONTROLLERAXISMOTION, SDL_FINGERMOTION};
  static_assert(SDL_MOUSEMOTION < SDL_JOYAXISMOTION && SDL_JOYAXISMOTION < SDL_CONTROLLERAXISMOTION &&
                SDL_CONTROLLERAXISMOTION < SDL_FINGERMOTION);
  Uint32 from = SDL_FIRSTEVENT;
  for (Uint32 motion : kMotions) {
    if (from < motion && SDL_HasEvents(from, motion - 1)) return true;
    from = motion + 1;
  }
  return SDL_HasEvents(from, SDL_LASTEVENT);
}

}  // namespace

bool DesktopEvents::waitForAnswerable(double seconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    // SDL waits in whole milliseconds: rounded down, so the frame is never late (its step is measured).
    const double left = seconds - static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    const double wholeMs = std::floor(left * 1000.0);
    // waitUpTo() rounds up, and the half millisecond taken off keeps a floating-point error from
    // adding one: 7.8 ms left gives 7 whole, 6.5 asked for and 7 waited.
    if (wholeMs < 1 || !waitForEvent((wholeMs - 0.5) / 1000.0)) return false;
    if (answerableQueued()) return true;
    pump();
    // pump() has already taken the quit event off the queue, so only the flag still tells of it.
    if (m_quit) return true;
  }
}

void DesktopEvents::firstFrameShown() {
  if (m_shown) return;
  m_shown = true;
  m_gamepad.start();
  setWindowIcon(m_window.sdlWindow());
}

void DesktopEvents::onWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!m_minimized) enterBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      // Restoring can bring both events; the flag lets just the first one wake the game.
      if (m_minimized) enterForeground();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      m_window.updateViewport();
      m_renderer.forceFullFrame();
      m_keeper.note();
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_MAXIMIZED: m_keeper.note(); break;
    case SDL_WINDOWEVENT_EXPOSED: m_renderer.forceFullFrame(); break;
    case SDL_WINDOWEVENT_LEAVE: m_input.pointerLeft(); break;
    default: break;
  }
}

// The demo scene has no application: the frame loop itself stops and starts.
void DesktopEvents::enterBackground() {
  m_minimized = true;
  if (auto* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
  else eng::Director::instance().stopAnimation();
}

void DesktopEvents::enterForeground() {
  m_minimized = false;
  if (auto* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
  else eng::Director::instance().startAnimation();
  m_pacer.restart();
  m_renderer.forceFullFrame();
}

}  // namespace host
