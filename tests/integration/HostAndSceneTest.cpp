// What the host hands in, the resource folders, going to the background,
// and replacing the running scene.
#include <fstream>
#include <iterator>

#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScene/SceneManage.h"
#include "GameLaunch.h"
#include "NativeEntry.h"
#include "PlayHelpers.h"
#include "SimScreenshot.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"
#include "eng/scene/Transition.h"

namespace {

using Host = GameHarness;

eng::Scene* running() { return eng::Director::instance().getRunningScene(); }

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int boardPieces() {
  int n = 0;
  for (NpcManagerTag tag : {NpcManagerTag_1, NpcManagerTag_Candy, NpcManagerTag_Burst, NpcManagerTag_Show})
    n += NpcManager::Instance()->GetCount(tag);
  return n;
}

// The play scene: a plain scene whose only child is the live play layer.
bool isPlayScene(eng::Scene* scene) {
  return scene && !dynamic_cast<eng::TransitionScene*>(scene) && scene->getChildrenCount() == 1 &&
         scene->getChildren()[0] == GamePlay::Instance();
}

}  // namespace

TEST_F(Host, TheThirdArgumentAloneSetsTheEdition) {
  struct Case {
    const char* first;
    int second;
    const char* edition;
  };
  for (Case c : {Case{"", 0, "kulmet"}, Case{"com.example.app", -7, "kulmet"}, Case{"x", 123456, "kulmet"},
                 Case{"kulmet", 1, "sorvane2"}}) {
    JniCallC_CSetAndroidAppInfo(c.first, c.second, c.edition);
    EXPECT_EQ(SaveManager::Instance()->GetEditionId(), c.edition) << c.first << " / " << c.second;
  }
}

TEST_F(Host, AnEditionHandedInLaterDecidesWhatTheBackKeyDoes) {
  // Launched as "pelby", whose back key on the main menu would end the
  // process; from "kulmet" on it asks the host to close instead.
  int closeRequests = 0;
  const Registration closing = host::setExitRequestHandler([&closeRequests](int) { ++closeRequests; });
  wait(4.2);
  JniCallC_CSetAndroidAppInfo("ignored", 99, "kulmet");
  run("key back");
  EXPECT_EQ(closeRequests, 1);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({10}));
}

TEST_F(Host, TheBackKeyOnTheMainMenuEndsTheRunThroughTheHostWithStatusZero) {
  // The game ends as the window's close ends it: the host leaves its loop
  // after the frame and shuts the engine down; nothing ends the process
  // from inside the key handler.
  std::vector<int> ends;
  const Registration ending = host::setExitRequestHandler([&](int status) {
    ends.push_back(status);
    runner->requestStop(status);
  });
  testing_support::ExitGuard guard("the back key on the main menu");
  wait(4.2);
  std::istringstream script("key back\nstate\n");
  EXPECT_EQ(runner->run(script), 0);
  EXPECT_EQ(ends, std::vector<int>{0});
  EXPECT_EQ(out.str(), "") << "the run ended before the state line";
}

TEST_F(Host, EachScreenshotDrawsAfreshAndLooksTheSame) {
  // Each shot has a renderer of its own: the pictures the first one drew
  // (whose pixels went to that renderer) are decoded again for the next.
  wait(4.2);
  sim::SimScreenshot shots({720, 1280});
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(shots.take(dir.file("a.png"), error)) << error;
  ASSERT_TRUE(shots.take(dir.file("b.png"), error)) << error;
  EXPECT_EQ(bytesOf(dir.file("b.png")), bytesOf(dir.file("a.png")));
  EXPECT_GT(bytesOf(dir.file("a.png")).size(), 1000u);
}

TEST_F(Host, SwitchingToThePlaySceneWithoutATransitionReplacesItAtOnce) {
  ASSERT_EQ(SceneManage::GetSceneIdCurr(), eSceneId_Play);
  ASSERT_EQ(SceneManage::GetSceneIdOld(), eSceneId_None);
  // Kind 21 lies beyond the table and counts as none.
  for (int kind : {0, 21}) {
    SCOPED_TRACE(kind);
    eng::Scene* before = running();
    SceneManage::SWitchToScene(eSceneId_Play, static_cast<eAnimationType>(kind), 0.5f);
    EXPECT_EQ(SceneManage::GetSceneIdCurr(), eSceneId_Play);
    EXPECT_EQ(SceneManage::GetSceneIdOld(), eSceneId_Play);
    frames(1);
    EXPECT_NE(running(), before);
    EXPECT_TRUE(isPlayScene(running()));
    // The new play layer starts over: loading screen over the main menu.
    EXPECT_EQ(state()["screens"], nlohmann::json::array({10, 20}));
  }
}

TEST_F(Host, ATransitionKindShowsBothScenesForItsDuration) {
  SceneManage::SWitchToScene(eSceneId_Play, eAnimationType_SlideInL, 0.5f);
  frames(1);
  auto* transition = dynamic_cast<eng::TransitionScene*>(running());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->getKind(), eng::TransitionKind::SlideInLeft);
  wait(0.5);
  EXPECT_TRUE(isPlayScene(running()));
}

TEST_F(Host, AnUnknownSceneIdPrintsAnErrorAndChangesNothing) {
  eng::Scene* before = running();
  GamePlay* play = GamePlay::Instance();
  testing::internal::CaptureStdout();
  SceneManage::SWitchToScene(static_cast<eSceneId>(2), eAnimationType_SlideInL, 0.5f);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string line = "Error: SceneManage::SWitchToScene ";
  EXPECT_EQ(out.substr(0, line.size()), line);
  EXPECT_LE(out.size(), line.size() + 1) << out;  // at most the line's end
  frames(2);
  EXPECT_EQ(running(), before);
  EXPECT_EQ(GamePlay::Instance(), play);
  EXPECT_EQ(SceneManage::GetSceneIdCurr(), eSceneId_Play);
  EXPECT_EQ(SceneManage::GetSceneIdOld(), eSceneId_None);
}

TEST_F(Host, ResourcesAreLookedUpInTheEightFoldersInOrder) {
  // The engine keeps them resolved below the resource root; the first
  // folder that holds a name wins.
  auto& files = eng::FileUtils::instance();
  std::vector<std::string> expected;
  for (const char* folder : {"res_game/armature/", "res_game/data/", "res_game/map/", "res_game/music/",
                             "res_game/img/", "res_game/script/", "res_game/ui/", "res_game/"})
    expected.push_back(files.resourceRoot() + folder);
  EXPECT_EQ(files.searchPaths(), expected);
  EXPECT_EQ(files.fullPathForFilename("Npc.csv"), files.resourceRoot() + "res_game/data/Npc.csv");
}

TEST_F(Host, InTheBackgroundNothingRunsAndNothingIsSaved) {
  startNewGame();
  board_model::Rows rows = play_test::noGroups();
  rows[9].replace(0, 5, "11111");
  setBoard(rows);
  tapCell(0, 9);
  const std::string saved = bytesOf(saveFile());
  ASSERT_FALSE(saved.empty());
  const int candies = NpcManager::Instance()->GetCount(NpcManagerTag_Candy);
  eng::AudioEngine::instance().clearRecordedCalls();
  run("background");
  frames(300);
  EXPECT_EQ(NpcManager::Instance()->GetCount(NpcManagerTag_Candy), candies);
  EXPECT_TRUE(eng::AudioEngine::instance().recordedCalls().empty());
  EXPECT_EQ(bytesOf(saveFile()), saved);
  run("foreground");
  EXPECT_TRUE(eng::AudioEngine::instance().recordedCalls().empty()) << "no change to music or sound";
  EXPECT_EQ(bytesOf(saveFile()), saved);
  wait(2.0);
  EXPECT_EQ(state()["score"], board_model::groupPoints(5));
}

TEST_F(Host, ReplacingThePlaySceneDuringPlayLeavesNoPieceBehind) {
  for (int kind : {0, 19}) {
    SCOPED_TRACE(kind);
    launch();
    startNewGame();
    board_model::Rows rows = play_test::noGroups();
    rows[9].replace(0, 4, "1111");
    setBoard(rows);
    tapCell(0, 9);  // deaths, labels, a banner and the end check under way
    frames(3);
    SceneManage::SWitchToScene(eSceneId_Play, static_cast<eAnimationType>(kind), 0.5f);
    wait(0.6);
    ASSERT_TRUE(isPlayScene(running()));
    EXPECT_EQ(boardPieces(), 0);
    // The new play layer plays a whole new game.
    startNewGame();
    EXPECT_EQ(NpcManager::Instance()->GetCount(NpcManagerTag_Candy), 100);
    EXPECT_EQ(state()["score"], 0);
    tapCell(0, 9);
    wait(3.0);
    EXPECT_EQ(state()["input"], true);
  }
}
