#pragma once
// Gamepads on the desktop, through SDL's game controller layer: every
// controller SDL knows is opened as it comes (one plugged in while the game
// runs works at once) and closed as it goes, and its buttons and stick reach
// the game as the keys they stand for (GamepadKeys.h). Whether one is
// connected is told to the engine's view (eng::View::hasGamepad), so the
// game can say what the buttons do.
//
// Controllers are read when the host asks (SDL does not read them by
// itself), so a waiting game does not wake a thousand times a second: the
// host reads them each frame and, while it waits, every 1/60 s while one is
// connected. While none is, nothing is read until the devices folder
// changes (InputDeviceWatch), and then for a few seconds, while the system
// makes the new device ready; without a watch, every half second.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GamepadKeys.h"
#include "InputDeviceWatch.h"

namespace host {

class DesktopGamepad {
 public:
  using Send = std::function<void(eng::KeyCode, bool pressed)>;
  static constexpr double kReadWhileConnected = 1.0 / 60;
  static constexpr double kReadForNewOnes = 0.5;
  // After the devices change: how long, and how often, SDL is asked for new ones.
  static constexpr double kLookAfterChange = 3.0;
  static constexpr double kReadAfterChange = 0.1;

  // Keys go to `send`, by default to the engine.
  explicit DesktopGamepad(Send send = nullptr);
  // Opens SDL's controller subsystem (once; the first frame need not wait
  // for it); without one (a log line says why) the game plays on without.
  // `devices` is the folder whose changes say a controller may have come.
  void start(const std::string& devices = InputDeviceWatch::kDevices);
  ~DesktopGamepad();
  DesktopGamepad(const DesktopGamepad&) = delete;
  DesktopGamepad& operator=(const DesktopGamepad&) = delete;

  // Reads the controllers (what happened joins SDL's event queue) and sends
  // the held direction's repeats due by `now` (seconds).
  void update(double now);
  // A controller's event at `now`: false for any other.
  bool handle(const SDL_Event& event, double now);
  // Reads the controllers while the host waits. What changes nothing for the
  // game (SDL's raw joystick events, a stick moving within its direction) is
  // taken off the queue at once, so it wakes no frame. True when the game
  // has something to hear: an event left queued, or a repeat due.
  bool readWhileWaiting(double now);
  // How long a wait may last before update() is due; negative: as long as it likes.
  double secondsUntilUpdate(double now) const;
  bool connected() const { return !m_pads.empty(); }
  // Whether changes of the devices folder are heard (else new pads are looked for now and then).
  bool watchingDevices() const { return m_watch != nullptr; }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int stickX = 0, stickY = 0;
    eng::KeyCode stick = eng::KeyCode::None;  // the way the stick points
    eng::KeyCode dpad = eng::KeyCode::None;   // the pad's direction held
  };
  void added(int deviceIndex);
  void removed(SDL_JoystickID id);
  void moveStick(Pad& pad, const SDL_ControllerAxisEvent& e, double now);
  void tellTheView() const;
  void send(eng::KeyCode key, bool pressed);
  auto sender() {
    return [this](eng::KeyCode key, bool pressed) { send(key, pressed); };
  }
  Send m_send;
  bool m_started = false;
  bool m_open = false;
  std::map<SDL_JoystickID, Pad> m_pads;
  HeldDirection m_held;
  Uint32 m_devicesChanged = 0;  // the watch's event type
  std::unique_ptr<InputDeviceWatch> m_watch;
  double m_lookUntil = -1;  // seconds: new pads are looked for until then
};

}  // namespace host
