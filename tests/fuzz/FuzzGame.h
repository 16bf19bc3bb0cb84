#pragma once
// The whole game, started once per fuzzing process the way the sim host
// runs it: the project's resources behind a folder of the fuzzer's own
// (searched first, so files written there replace the game's), a writable
// folder of its own (in memory where the system offers one, since the game
// writes its save often), no sound device, no drawing, seeded draws, a
// player who has seen the tutorial and signed in today, and play already
// begun from the main menu. A target that includes this
// header starts the game before its first input, so the game's one-time
// set-up (fonts found, caches filled) is not taken for a leak of that input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Base/BaseUtil.h"
#include "Game/GameScene/GameInit.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/GamePlayIds.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "GameLaunch.h"
#include "LibraryLeaks.h"
#include "eng/EngineContext.h"
#include "eng/audio/AudioEngine.h"
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"

namespace fuzz {

class Game {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Started on the first call; lives until the process ends.
  static Game& instance() {
    static Game* game = new Game();
    return *game;
  }

  // The folder searched before the game's own, ending with '/'.
  const std::string& files() const { return m_files; }
  void write(const std::string& name, const std::string& content) const {
    std::ofstream(m_files + name, std::ios::binary | std::ios::trunc) << content;
  }

  // A player who has seen the tutorial and signed in today, so that
  // neither opens over the game by itself, and every draw seeded anew.
  void freshSave() const {
    BaseUtil::SeedRandom(1);
    eng::Random::instance().seed(1);
    NpcManager::Instance()->SeedBoardDraws(1);
    SaveManager* save = SaveManager::Instance();
    save->ResetToDefaults();
    save->SetNumData(SavNum_TeachStarted, 1);
    save->SetNumData(SavNum_SignInDay, static_cast<int>(BaseUtil::TimeToDay(BaseUtil::Time())));
  }

  void frames(int n) const {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
  }
  // One frame of `seconds`: game time for what plays out over a while (a
  // board dropping in, pieces dying), where each 1/60 s frame would only
  // repeat the same steps many times over.
  void step(float seconds) const { eng::Director::instance().mainLoop(seconds); }
  // A touch that begins and ends at a window point, one frame apart.
  void tap(eng::Vec2 at) const {
    auto& events = eng::Director::instance().getEventDispatcher();
    events.dispatchTouch(eng::TouchPhase::Began, 0, at);
    frames(1);
    events.dispatchTouch(eng::TouchPhase::Ended, 0, at);
  }

 private:
  Game() {
    namespace fs = std::filesystem;
    eng::setLogLevel(eng::LogLevel::Off);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    m_root = (base / ("plindor-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(m_root + "/files");
    m_files = m_root + "/files/";
    std::atexit([] { std::filesystem::remove_all(instance().m_root); });

    eng::createContext();
    auto& files = eng::FileUtils::instance();
    files.setResourceRoot(PLINDOR_RESOURCE_DIR);
    files.setWritablePath(m_root + "/data");
    eng::Director::instance().setWinSize({720, 1280});
    eng::AudioEngine::instance().init(eng::AudioBackendKind::Silent);
    freshSave();
    SaveManager::Instance()->WriteData();
    SaveManager::Instance()->ResetToDefaults();
    host::launchGame("pelby");
    std::vector<std::string> paths = files.searchPaths();
    paths.insert(paths.begin(), m_files);
    files.setSearchPaths(paths);
    frames(260);  // the loading screen's four seconds
    if (GamePlay* play = GamePlay::Instance()) play->MenuRemove(kLayerMainMenu);
    frames(400);  // the level intro and the board dropping in
  }

  std::string m_root;
  std::string m_files;
};

// The input as up to `most` files, split at NUL bytes; missing ones are empty.
inline std::vector<std::string> splitAtNul(const uint8_t* data, size_t size, size_t most) {
  std::vector<std::string> parts;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  while (parts.size() < most) {
    const size_t end = all.find('\0');
    parts.emplace_back(all.substr(0, end));
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
  }
  return parts;
}

}  // namespace fuzz

// The running game carries over from one input to the next, so an input
// may well end with more memory in use than it began with. libFuzzer would
// then run that input a second time (playing it twice on the game) and scan
// the whole heap, for a thousand such inputs; most of a short run went to
// that. These targets leave the check to the end of the run instead, where
// LeakSanitizer still reports whatever was lost, with where it was
// allocated. Nor do they weigh inputs by how rare their features are
// (libFuzzer's entropic schedule): an input's features depend on the game it
// finds, so none are rare for long, and keeping their counts up to date took
// over a third of a run. Both come first, so a -detect_leaks=1 or
// -entropic=1 given on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args;
  static char noPerInputLeakCheck[] = "-detect_leaks=0";
  static char noEntropicSchedule[] = "-entropic=0";
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + (args.empty() ? 0 : 1), {noPerInputLeakCheck, noEntropicSchedule});
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  fuzz::Game::instance();
  return 0;
}
