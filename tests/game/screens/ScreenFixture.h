#pragma once
// A running play layer for screen tests, on an engine of the test's own: the
// game's search paths behind the fixture layouts of tests/data/screens
// (which win), a private writable folder, the silent audio back-end, a fresh
// save, a 720 x 1280 window (so touches are in design units) and seeded
// random draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/BaseMusic.h"
#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "EngineScope.h"
#include "Game/GameScene/GameInit.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScript/ScriptManager.h"
#include "GameScope.h"
#include "TestSupport.h"
#include "eng/audio/AudioEngine.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"
#include "eng/ui/LayoutReader.h"
#include "eng/ui/Timeline.h"

namespace screen_test {

class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    auto& fu = eng::FileUtils::instance();
    fu.setWritablePath(save.path());
    fu.setResourceRoot(testing_support::resourceRootDir());
    std::vector<std::string> paths = {testing_support::testDataDir() + "screens"};
    paths.insert(paths.end(), GameSearchPaths().begin(), GameSearchPaths().end());
    fu.setSearchPaths(paths);
    eng::Director::instance().setWinSize({720, 1280});
    eng::AudioEngine::instance().recordCalls();
    eng::AudioEngine::instance().init(eng::AudioBackendKind::Silent);
    // A player who has seen the tutorial and signed in today: neither opens
    // by itself over what a test looks at.
    SaveManager::Instance()->SetNumData(SavNum_TeachStarted, 1);
    SaveManager::Instance()->SetNumData(SavNum_SignInDay, static_cast<int>(BaseUtil::TimeToDay(BaseUtil::Time())));
    BaseInit();
    BaseUtil::SeedRandom(7);
    eng::AudioEngine::instance().clearRecordedCalls();
  }

  // Runs the game's scene: the loading screen over the main menu.
  GamePlay* StartGame() {
    eng::Director::instance().runWithScene(GamePlay::createScene());
    play = GamePlay::Instance();
    return play;
  }
  // The game with the loading screen gone: the main menu is on top.
  GamePlay* StartAtMainMenu() {
    StartGame();
    play->MenuRemove(kLayerLoadRes);
    return play;
  }

  // Builds a screen the way the play layer does, under a layer id of its own.
  template <class T>
  T* AddScreen(int id) {
    T* screen = eng::create<T>();
    screen->setPosition(360, 640);
    play->addChild(screen, id, id);
    return screen;
  }
  template <class T>
  T* ScreenAt(int id) {
    return dynamic_cast<T*>(play->getChildByTag(id));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
  }

  // Touches in window points (design units here).
  static void TouchAt(eng::TouchPhase phase, eng::Vec2 p) {
    eng::Director::instance().getEventDispatcher().dispatchTouch(phase, 0, p);
  }
  static void Tap(eng::Vec2 p) { Drag(p, p); }
  static void Drag(eng::Vec2 from, eng::Vec2 to) {
    TouchAt(eng::TouchPhase::Began, from);
    if (!(from == to)) TouchAt(eng::TouchPhase::Moved, to);
    TouchAt(eng::TouchPhase::Ended, to);
  }

  // Where a node's anchor point lies on the screen.
  static eng::Vec2 CentreOf(eng::Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()); }

  // The frame a button's timeline shows: 0 for "an0", 1 for "an1"; -1 without one.
  static int LookOf(eng::Node* node) {
    eng::Timeline* tl = node ? eng::Timeline::find(node, BaseLayer::kTimelineTag) : nullptr;
    return tl ? tl->getCurrentFrame() : -1;
  }

  static int CountAudio(eng::AudioOp op, const std::string& file = "") {
    int n = 0;
    for (const eng::AudioCall& call : eng::AudioEngine::instance().recordedCalls())
      if (call.op == op && (file.empty() || call.file == file)) ++n;
    return n;
  }
  static int TouchSounds() { return CountAudio(eng::AudioOp::PlayEffect, "sound_touch.mp3"); }
  static void ClearAudio() { eng::AudioEngine::instance().clearRecordedCalls(); }

  // A slot as the save file holds it: memory takes the file's values.
  static int Saved(SavNumIndex slot) {
    SaveManager* s = SaveManager::Instance();
    s->ResetToDefaults();
    s->ReadData();
    return s->GetNumData(slot);
  }

  // Long enough for the registry's pop-in (0.5 s) or pop-out (0.2 s).
  void FinishPop() { Frames(40); }

  testing_support::EngineScope engine;  // first in, last out
  testing_support::TempDir save;
  // The game's own registries, fresh; it ends the scene as it goes, before
  // the save folder and the engine do.
  testing_support::GameScope game;
  GamePlay* play = nullptr;
};

}  // namespace screen_test
