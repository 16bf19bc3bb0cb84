// The whole game with a gamepad (SDL's virtual joystick, through the desktop
// host's gamepad): the pad moves the focus over the main menu, A presses and
// B goes back, and the help screen lists the pad's buttons while one is
// connected, and only the keys when none is; on the board the stick moves
// the cursor, A taps, X / Y / a shoulder are the tools, B puts an armed one
// back before it leaves play, and Start pauses.
#include <SDL.h>

#include <memory>

#include "DesktopGamepad.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "VirtualPad.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"

using namespace play_test;

namespace {

struct PadPlay : PlayFixture {
  void SetUp() override {
    PlayFixture::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // As the desktop host does: the pad's buttons reach the game as keys.
    gamepad = std::make_unique<host::DesktopGamepad>(
        [](eng::KeyCode k, bool down) { eng::Director::instance().getEventDispatcher().dispatchKey(k, down); });
    gamepad->start();
  }
  void TearDown() override {
    unplug();
    gamepad.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    PlayFixture::TearDown();
  }
  void plugIn() {
    device = attachVirtualPad();
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
  }
  void unplug() {
    if (device < 0) return;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    pump();
  }
  // One turn of the host's event pump, then a frame of the game.
  void pump() {
    gamepad->update(clock);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) gamepad->handle(ev, clock);
    frames(1);
    clock += 1.0 / 60;
  }
  void button(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(joystick, b, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, b, 0);
    pump();
    wait(0.6);  // a screen's pop-in or pop-out
  }
  // The stick pushed all the way (x, y: -1, 0 or 1) for a frame, and let go.
  void flick(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
    pump();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    pump();
  }
  board_model::Cell cursor() {
    const auto c = state()["cursor"];
    return {c[0].get<int>(), c[1].get<int>()};
  }
  int stock(SavNumIndex slot) { return SaveManager::Instance()->GetNumData(slot); }
  std::string focus() {
    const auto f = state()["focus"];
    return f.is_null() ? "(none)" : f.get<std::string>();
  }
  // The help screen's parts that are shown: the keys, the pad.
  std::pair<bool, bool> helpShows() {
    eng::Node* help = GamePlay::Instance()->getChildByTag(kLayerHelp);
    eng::Node* layout = help ? help->getChildByTag(1) : nullptr;
    const auto shown = [layout](const char* name) {
      eng::Node* n = layout ? layout->getChildByName(name) : nullptr;
      return n && n->isVisible();
    };
    return {shown("keys"), shown("pad")};
  }

  std::unique_ptr<host::DesktopGamepad> gamepad;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
  double clock = 10;  // the host's seconds
};

std::string allTexts(eng::Node* node) {
  std::string all;
  for (eng::Text* t : textsOn(node)) all += t->getString() + "\n";
  return all;
}

}  // namespace

TEST_F(PadPlay, TheHelpScreenListsThePadsButtonsWhileOneIsConnected) {
  wait(4.2);
  // No pad: the keys alone.
  run("tap-node 10/btn_help");
  wait(0.6);
  EXPECT_EQ(helpShows(), (std::pair{true, false}));
  run("key back");
  wait(0.6);

  // Plugged in on the main menu: it works at once, and the help lists it.
  plugIn();
  ASSERT_EQ(focus(), "btn_start");
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus(), "btn_help") << "the locked continue button is passed";
  button(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(shows(state(), kLayerHelp));
  EXPECT_EQ(helpShows(), (std::pair{true, true}));
  const std::string listed =
      allTexts(GamePlay::Instance()->getChildByTag(kLayerHelp)->getChildByTag(1)->getChildByName("pad"));
  for (const char* name : {"A ", "B ", "X ", "Y ", "LB / RB", "Start", "摇杆", "十字键"})
    EXPECT_NE(listed.find(name), std::string::npos) << name << " in\n" << listed;
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(shows(state(), kLayerHelp)) << "B goes back";

  // The records by pad, and back.
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focus(), "btn_records");
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(shows(state(), kLayerRecords));
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));

  // Unplugged: the keys alone again.
  unplug();
  run("tap-node 10/btn_help");
  wait(0.6);
  EXPECT_EQ(helpShows(), (std::pair{true, false}));
}

TEST_F(PadPlay, ALevelPlaysByPad) {
  wait(4.2);
  plugIn();
  button(SDL_CONTROLLER_BUTTON_A);  // the focused start button
  ASSERT_GT(framesUntilInput(10), 0) << "the board never took input";
  board_model::Rows rows = guardedBoard();
  rows[5].replace(3, 2, "11");
  setBoard(rows);

  ASSERT_EQ(cursor(), (board_model::Cell{5, 5}));
  flick(-1, 0);
  flick(-1, 0);
  flick(0, -1);
  flick(0, 1);
  EXPECT_EQ(cursor(), (board_model::Cell{3, 5})) << "the stick moves the cursor a cell a push";
  button(SDL_CONTROLLER_BUTTON_A);
  wait(2.0);
  EXPECT_EQ(now(), board_model::afterClear(rows, {{3, 5}, {4, 5}})) << "A taps the cursor's cell";

  // X arms the bomb; B puts it back and play goes on.
  const int bombs = stock(SavNum_Bomb);
  button(SDL_CONTROLLER_BUTTON_X);
  ASSERT_TRUE(GamePlay::Instance()->IsBombMode());
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(GamePlay::Instance()->IsBombMode());
  EXPECT_EQ(stock(SavNum_Bomb), bombs) << "given back";
  EXPECT_EQ(state()["screens"], nlohmann::json::array()) << "still in play";

  // Y arms the brush; a shoulder shuffles.
  button(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_TRUE(GamePlay::Instance()->IsPaintMode());
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(GamePlay::Instance()->IsPaintMode());
  const int shuffles = stock(SavNum_Shuffle);
  button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(stock(SavNum_Shuffle), shuffles - 1);
  wait(2.0);

  // Start pauses; B closes the pause menu, and a second B leaves play.
  button(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(shows(state(), kLayerPause));
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(state()["screens"], nlohmann::json::array());
  button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
}
