// A game with no gamepad waits for one without reading SDL's controllers now
// and then: a change in the devices folder wakes it, through an SDL event a
// watching thread pushes, and only then does it look for a few seconds.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "DesktopGamepad.h"
#include "EngineScope.h"
#include "InputDeviceWatch.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct DeviceWatch : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    type = SDL_RegisterEvents(1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  // Waits (a generous bound: the thread answers at once) for the watch's event.
  bool heard() {
    SDL_Event ev;
    const Uint32 until = SDL_GetTicks() + 5000;
    while (SDL_GetTicks() < until)
      if (SDL_WaitEventTimeout(&ev, 100) == 1 && ev.type == type) return true;
    return false;
  }
  void touch(const fs::path& p) { std::ofstream(p) << "x"; }

  testing_support::TempDir dir;
  Uint32 type = 0;
};

TEST_F(DeviceWatch, ADeviceComingOrGoingIsHeardAndAFolderMadeLaterIsWatchedToo) {
  const fs::path devices = fs::path(dir.path()) / "input";
  auto watch = host::InputDeviceWatch::start(devices.string(), type);
  ASSERT_NE(watch, nullptr);
  fs::create_directory(devices);
  EXPECT_TRUE(heard()) << "the folder came";
  touch(devices / "event7");
  EXPECT_TRUE(heard()) << "a device came";
  fs::remove(devices / "event7");
  EXPECT_TRUE(heard()) << "a device went";
}

TEST_F(DeviceWatch, NothingToWatchIsSaidAtOnce) {
  EXPECT_EQ(host::InputDeviceWatch::start((fs::path(dir.path()) / "no" / "such" / "input").string(), type), nullptr);
}

// With a watch and no pad, the wait has no end; a change opens a few seconds
// of looking, read every tenth of a second, and then the wait is endless again.
TEST(GamepadWait, NoPadMeansNoReadsUntilTheDevicesChange) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    testing_support::EngineScope engine;
    testing_support::TempDir dir;
    host::DesktopGamepad pad([](eng::KeyCode, bool) {});
    pad.start(dir.path());
    ASSERT_TRUE(pad.watchingDevices());
    const double now = 100;
    EXPECT_LT(pad.secondsUntilUpdate(now), 0) << "waits for ever";
    std::ofstream(std::string(dir.path()) + "/event3") << "x";
    SDL_Event ev;
    bool told = false;
    const Uint32 until = SDL_GetTicks() + 5000;
    while (!told && SDL_GetTicks() < until)
      if (SDL_WaitEventTimeout(&ev, 100) == 1) told = pad.handle(ev, now) && ev.type >= SDL_USEREVENT;
    ASSERT_TRUE(told);
    EXPECT_DOUBLE_EQ(pad.secondsUntilUpdate(now), host::DesktopGamepad::kReadAfterChange);
    EXPECT_NEAR(pad.secondsUntilUpdate(now + host::DesktopGamepad::kLookAfterChange - 0.05), 0.05, 1e-9);
    EXPECT_LT(pad.secondsUntilUpdate(now + host::DesktopGamepad::kLookAfterChange), 0) << "and then waits again";
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
