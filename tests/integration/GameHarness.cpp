#include "GameHarness.h"

#include <filesystem>

#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "GameLaunch.h"
#include "eng/audio/AudioEngine.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"

void GameHarness::launch(const std::string& edition, std::optional<uint32_t> seed) {
  endEngine();
  engine.emplace();
  gameContext.emplace();
  if (clockNow) BaseUtil::SetClockSource([this] { return *clockNow; });
  auto& files = eng::FileUtils::instance();
  files.setResourceRoot(resourceRoot.empty() ? testing_support::resourceRootDir() : resourceRoot);
  files.setWritablePath(data.path());
  if (seenOpeners && !std::filesystem::exists(saveFile())) WriteSeenOpenersSave();
  eng::Director::instance().setWinSize({720, 1280});
  eng::AudioEngine::instance().recordCalls();  // the sim's silent back-end keeps nothing by itself
  game = std::make_unique<sim::PlindorGame>(edition, seed);
  runner = std::make_unique<sim::SimRunner>(*game, out, err);
  // As in the sim host: the game ending the run stops the runner.
  m_exitHandler = host::setExitRequestHandler([this](int status) { runner->requestStop(status); });
  game->launch();
}

void GameHarness::WriteSeenOpenersSave() {
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_TeachStarted, 1);
  save->SetNumData(SavNum_SignInDay, static_cast<int>(BaseUtil::TimeToDay(BaseUtil::Time())));
  save->WriteData();
  save->ResetToDefaults();  // the game reads the file as it starts
}

void GameHarness::endEngine() {
  gameContext.reset();
  engine.reset();
}

void GameHarness::frames(long n) { runner->frames(n); }

void GameHarness::run(const std::string& script) {
  std::istringstream in(script);
  int status = runner->run(in);
  ASSERT_EQ(status, 0) << err.str();
}

nlohmann::json GameHarness::state() {
  out.str("");
  run("state");
  return nlohmann::json::parse(out.str());
}

int GameHarness::framesUntilInput(double limit) {
  const long most = sim::framesForSeconds(limit);
  for (long i = 1; i <= most; ++i) {
    frames(1);
    GamePlay* gp = GamePlay::Instance();
    if (gp && gp->IsGameInitSucc() && !gp->TopScreen()) return static_cast<int>(i);
  }
  return -1;
}

void GameHarness::startNewGame(double limit) {
  wait(4.2);  // the loading screen covers the first four seconds
  run("tap-node 10/btn_start");
  // Over a saved game beyond level 1 the game asks first: the player agrees.
  if (GamePlay::Instance()->MenuIsShow(kLayerMsg)) {
    wait(0.5);
    run("tap-node 17/btn_ok");
  }
  ASSERT_GT(framesUntilInput(limit), 0) << "the board never took input";
}

void GameHarness::setBoard(const std::vector<std::string>& rows) {
  NpcManager* board = NpcManager::Instance();
  GamePlay* gp = GamePlay::Instance();
  ASSERT_TRUE(gp && gp->GetMap());
  // Only the candies go: the board's pending steps must stay as they are.
  while (board->GetCount(NpcManagerTag_Candy) > 0) board->Free(board->GetList(NpcManagerTag_Candy).front());
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] >= '1' && rows[y][x] <= '5')
        board->LoadByMapGrid(rows[y][x] - '0', {float(x), float(y)}, NpcManagerTag_Candy);
  board->MapBuffer_Init(gp->GetMap()->m_MapSize);
}

void GameHarness::tapCell(int column, int row) {
  run("tap-cell " + std::to_string(column) + " " + std::to_string(row));
}
