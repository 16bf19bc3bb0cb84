/*
 * Turns SDL's controller events into key presses. update() reads the devices, which queues events,
 * and handle() then takes them one by one. Directions, from the pad or the left stick, go through
 * m_held, which also sends their repeats; other buttons go straight to send(). m_pads has one
 * entry per open controller, and whether it is empty decides how often secondsUntilUpdate() asks
 * for a read. Until start() has opened the subsystem, update() and readWhileWaiting() do nothing.
 */
#include "DesktopGamepad.h"

#include <algorithm>
#include <array>

#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

namespace host {
namespace {

bool isArrow(eng::KeyCode k) {
  return k == eng::KeyCode::Left || k == eng::KeyCode::Right || k == eng::KeyCode::Up || k == eng::KeyCode::Down;
}

}  // namespace

DesktopGamepad::DesktopGamepad(Send send) : m_send(std::move(send)) {
  if (!m_send)
    m_send = [](eng::KeyCode key, bool pressed) {
      eng::Director::instance().getEventDispatcher().dispatchKey(key, pressed);
    };
}

void DesktopGamepad::start(const std::string& devices) {
  if (m_started) return;
  m_started = true;
  // With this hint SDL's event pump leaves the joysticks alone, so they are read when
  // SDL_GameControllerUpdate() is called.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  m_open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m_open) {
    ENG_LOGW("plindor: no gamepads: %s", SDL_GetError());
    return;
  }
  m_devicesChanged = SDL_RegisterEvents(1);
  // SDL_RegisterEvents gives this value when no event types are left. There is then no watch, and
  // secondsUntilUpdate() falls back to kReadForNewOnes.
  if (m_devicesChanged != static_cast<Uint32>(-1)) m_watch = InputDeviceWatch::start(devices, m_devicesChanged);
}

DesktopGamepad::~DesktopGamepad() {
  m_watch.reset();
  for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad.controller);
  // The engine may be gone by now: the view is not told.
  if (m_open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopGamepad::send(eng::KeyCode key, bool pressed) { m_send(key, pressed); }

bool DesktopGamepad::readWhileWaiting(double now) {
  if (!m_open) return false;
  SDL_GameControllerUpdate();
  std::array<SDL_Event, 256> evs;
  // A call removes at most 256 raw joystick events, so it is repeated until one removes none.
  while (SDL_PeepEvents(evs.data(), static_cast<int>(evs.size()), SDL_GETEVENT, SDL_JOYAXISMOTION,
                        SDL_JOYBATTERYUPDATED) > 0) {
  }
  // Would the queued stick motion turn a stick another way? Then it waits for pump().
  const int n = SDL_PeepEvents(evs.data(), static_cast<int>(evs.size()), SDL_PEEKEVENT, SDL_CONTROLLERAXISMOTION,
                               SDL_CONTROLLERAXISMOTION);
  // A full buffer may mean that more motion is queued than was seen, so the decision is left to
  // pump().
  if (n == static_cast<int>(evs.size())) return true;
  // The motion is tried on copies of the pads it concerns. If a stick would turn, the function
  // returns with m_pads and the queue's motion untouched, and moveStick() later sees the change
  // for itself.
  std::map<SDL_JoystickID, Pad> after;
  for (int i = 0; i < n; ++i) {
    const SDL_ControllerAxisEvent& e = evs[static_cast<size_t>(i)].caxis;
    auto pad = m_pads.find(e.which);
    if (pad == m_pads.end()) continue;
    // The first event of a pad copies its state; later ones build on that copy.
    Pad& p = after.try_emplace(e.which, pad->second).first->second;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) p.stickX = e.value;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) p.stickY = e.value;
    if (stickDirection(p.stickX, p.stickY, p.stick) != p.stick) return true;
  }
  // Takes off just the events examined above, then keeps the stick positions they led to.
  SDL_PeepEvents(evs.data(), n, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERAXISMOTION);
  for (auto& [id, p] : after) m_pads[id] = p;
  return m_held.secondsUntilRepeat(now) == 0;
}

void DesktopGamepad::update(double now) {
  if (!m_open) return;
  SDL_GameControllerUpdate();
  m_held.repeat(now, sender());
}

// With a pad connected, a repeat due in 5 ms gives 5 ms, and one due in 300 ms gives 1/60 s. With
// none connected but a watch running, the answer is at most 0.1 s until m_lookUntil and negative
// from then on, so the host can sleep undisturbed.
double DesktopGamepad::secondsUntilUpdate(double now) const {
  if (!m_open) return -1;
  if (!connected()) {
    if (!m_watch) return kReadForNewOnes;
    return now < m_lookUntil ? std::min(kReadAfterChange, m_lookUntil - now) : -1;
  }
  const double repeat = m_held.secondsUntilRepeat(now);
  return repeat >= 0 ? std::min(repeat, kReadWhileConnected) : kReadWhileConnected;
}

bool DesktopGamepad::handle(const SDL_Event& ev, double now) {
  if (m_watch && ev.type == m_devicesChanged) {
    // Each further change starts the period again, counted from its own time.
    m_lookUntil = now + kLookAfterChange;
    SDL_GameControllerUpdate();
    return true;
  }
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: added(ev.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: removed(ev.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto pad = m_pads.find(ev.cbutton.which);
      // Events of a pad that is not open count as handled, so they do not go on to the other
      // input.
      if (pad == m_pads.end()) return true;
      const auto key = gamepadKey(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      if (!isArrow(key)) {
        if (key != eng::KeyCode::None) send(key, down);
      } else if (down) {
        pad->second.dpad = key;
        m_held.hold(key, now, sender());
      } else {
        // Only the latest direction is remembered: after Left down, Up down and Left up, dpad is
        // still Up, which removed() would have to release.
        if (pad->second.dpad == key) pad->second.dpad = eng::KeyCode::None;
        m_held.release(key, now, sender());
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = m_pads.find(ev.caxis.which);
      if (pad != m_pads.end()) moveStick(pad->second, ev.caxis, now);
      return true;
    }
    default: return false;
  }
}

void DesktopGamepad::added(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    ENG_LOGW("plindor: cannot open gamepad %d: %s", deviceIndex, SDL_GetError());
    return;
  }
  // The added event carries a device index, while the later events carry an instance id; the map
  // is keyed by the latter.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (m_pads.count(id)) {
    // SDL counts the opens of a controller, so this close gives back only the second one.
    SDL_GameControllerClose(c);  // told twice: it is open already
    return;
  }
  m_pads[id].controller = c;
  ENG_LOGI("plindor: gamepad \"%s\" connected", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
  tellTheView();
}

void DesktopGamepad::removed(SDL_JoystickID id) {
  auto pad = m_pads.find(id);
  if (pad == m_pads.end()) return;
  // What it held is let go, as when its buttons come up.
  for (eng::KeyCode k : {pad->second.stick, pad->second.dpad}) m_held.release(k, 0, sender());
  SDL_GameControllerClose(pad->second.controller);
  m_pads.erase(pad);
  // Told after the erase, so that connected() no longer counts this pad.
  tellTheView();
}

void DesktopGamepad::moveStick(Pad& pad, const SDL_ControllerAxisEvent& e, double now) {
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = e.value;
  else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = e.value;
  else return;
  const eng::KeyCode to = stickDirection(pad.stickX, pad.stickY, pad.stick);
  if (to == pad.stick) return;
  // The old direction is let go before the new one is held: a turn from Left to Up releases Left,
  // then holds Up, and a return to the centre only releases.
  if (pad.stick != eng::KeyCode::None) m_held.release(pad.stick, now, sender());
  pad.stick = to;
  if (to != eng::KeyCode::None) m_held.hold(to, now, sender());
}

void DesktopGamepad::tellTheView() const {
  if (auto* view = eng::Director::instance().getView()) view->setHasGamepad(connected());
}

}  // namespace host
