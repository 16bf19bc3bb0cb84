// A gamepad on the desktop, played through SDL's virtual joystick: it works
// from the moment it is plugged in, its buttons and stick reach the game as
// the keys they stand for, a held direction repeats on simulated time, and
// unplugging it lets go of what it held. The engine's view says whether one
// is connected.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "DesktopGamepad.h"
#include "EngineScope.h"
#include "VirtualPad.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

namespace {

using Key = std::pair<eng::KeyCode, bool>;  // the key, pressed or released

struct GamepadTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    eng::Director::instance().setView(eng::View::create("Plindor"));
    gamepad = std::make_unique<host::DesktopGamepad>([this](eng::KeyCode k, bool down) { sent.emplace_back(k, down); });
    gamepad->start();
  }
  void TearDown() override {
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    gamepad.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Plugs a virtual controller in.
  void plugIn() {
    device = play_test::attachVirtualPad();
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr) << "opened by the gamepad";
  }
  // One turn of the host's event pump at `now` seconds.
  void pump() {
    gamepad->update(now);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) gamepad->handle(ev, now);
  }
  void press(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    pump();
  }
  void stick(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    pump();
  }
  std::vector<Key> take() { return std::exchange(sent, {}); }
  bool viewSaysConnected() { return eng::Director::instance().getView()->hasGamepad(); }

  testing_support::EngineScope engine;
  std::unique_ptr<host::DesktopGamepad> gamepad;
  std::vector<Key> sent;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
  double now = 10;
};

}  // namespace

TEST_F(GamepadTest, APadPluggedInWhilePlayingWorksAtOnce) {
  EXPECT_FALSE(gamepad->connected());
  EXPECT_FALSE(viewSaysConnected());
  plugIn();
  EXPECT_TRUE(gamepad->connected());
  EXPECT_TRUE(viewSaysConnected());
  const std::pair<SDL_GameControllerButton, eng::KeyCode> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, eng::KeyCode::Enter},
      {SDL_CONTROLLER_BUTTON_B, eng::KeyCode::Back},
      {SDL_CONTROLLER_BUTTON_X, eng::KeyCode::B},
      {SDL_CONTROLLER_BUTTON_Y, eng::KeyCode::C},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, eng::KeyCode::S},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, eng::KeyCode::S},
      {SDL_CONTROLLER_BUTTON_START, eng::KeyCode::P},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, eng::KeyCode::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, eng::KeyCode::Up},
  };
  for (const auto& [button, key] : buttons) {
    press(button, true);
    press(button, false);
    EXPECT_EQ(take(), (std::vector<Key>{{key, true}, {key, false}})) << SDL_GameControllerGetStringForButton(button);
  }
  press(SDL_CONTROLLER_BUTTON_GUIDE, true);
  press(SDL_CONTROLLER_BUTTON_GUIDE, false);
  press(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
  EXPECT_TRUE(take().empty()) << "buttons the game has no key for say nothing";
}

TEST_F(GamepadTest, AHeldStickRepeatsAndLetsGoAtTheCentre) {
  plugIn();
  stick(12000, 0);
  EXPECT_TRUE(take().empty()) << "less than half the travel: no direction yet";
  stick(30000, -2000);
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, true}}));
  stick(13000, 9000);
  EXPECT_TRUE(take().empty()) << "falling back, but still past a third that way: still held";
  EXPECT_NEAR(gamepad->secondsUntilUpdate(now), host::DesktopGamepad::kReadWhileConnected, 1e-9);
  now += 0.3;
  pump();
  EXPECT_TRUE(take().empty());
  now += 0.05;  // 0.35 s held: the first repeat
  pump();
  now += 0.1;
  pump();
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, true}, {eng::KeyCode::Right, true}}));
  now += 2;  // a long stall brings one repeat, not twenty
  pump();
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, true}}));
  stick(24000, 25000);
  EXPECT_TRUE(take().empty()) << "a stick on the diagonal keeps the way it came from";
  stick(-3000, 28000);  // turned down: the old way goes first
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, false}, {eng::KeyCode::Down, true}}));
  stick(0, 0);
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Down, false}}));
  now += 1;
  pump();
  EXPECT_TRUE(take().empty()) << "nothing held, nothing repeats";
  stick(-32768, 0);  // the far end of the left side
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Left, true}}));
}

TEST_F(GamepadTest, UnpluggedItLetsGoOfWhatItHeld) {
  plugIn();
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, true}}));
  SDL_JoystickDetachVirtual(device);
  device = -1;
  pump();
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, false}}));
  EXPECT_FALSE(gamepad->connected());
  EXPECT_FALSE(viewSaysConnected());
  now += 1;
  pump();
  EXPECT_TRUE(take().empty()) << "no repeats from a pad that is gone";
  // The next one is heard of as the devices change (or looked for now and then without a watch).
  EXPECT_NEAR(gamepad->secondsUntilUpdate(now), gamepad->watchingDevices() ? -1 : host::DesktopGamepad::kReadForNewOnes,
              1e-9);
}

// While the host waits, a stick resting within its direction wakes nothing;
// turning it another way, or a repeat falling due, does.
TEST_F(GamepadTest, WhatChangesNothingWakesNoFrame) {
  plugIn();
  stick(30000, 0);
  take();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 29000);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 12345);
  EXPECT_FALSE(gamepad->readWhileWaiting(now + 0.1));
  EXPECT_FALSE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) << "taken off the queue";
  EXPECT_TRUE(gamepad->readWhileWaiting(now + 0.35)) << "the first repeat is due";
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_TRUE(gamepad->readWhileWaiting(now + 0.1));
  EXPECT_TRUE(take().empty()) << "nothing is sent while waiting";
  pump();
  EXPECT_EQ(take(), (std::vector<Key>{{eng::KeyCode::Right, false}}));

  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  const int another = SDL_JoystickAttachVirtualEx(&desc);
  gamepad->readWhileWaiting(now);
  EXPECT_TRUE(SDL_HasEvent(SDL_CONTROLLERDEVICEADDED)) << "a pad plugged in during a wait wakes it";
  SDL_JoystickDetachVirtual(another);
}

// By default the keys go where the keyboard's go: to the engine's listeners.
TEST_F(GamepadTest, TheKeysReachTheEnginesListeners) {
  gamepad = std::make_unique<host::DesktopGamepad>();
  gamepad->start();
  std::vector<Key> heard;
  auto* listener = eng::EventListenerKeyboard::create();
  listener->onKeyPressed = [&heard](eng::KeyCode k, eng::Event*) { heard.emplace_back(k, true); };
  listener->onKeyReleased = [&heard](eng::KeyCode k, eng::Event*) { heard.emplace_back(k, false); };
  auto handle = eng::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
  plugIn();
  press(SDL_CONTROLLER_BUTTON_A, true);
  press(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(heard, (std::vector<Key>{{eng::KeyCode::Enter, true}, {eng::KeyCode::Enter, false}}));
}
