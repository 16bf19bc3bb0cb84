/*
 * Launches the game for a script run and reads its state back from the game's own singletons.
 * Launching first silences audio and seeds the random streams, then puts the view and URL handler
 * in place, and only then starts the game. The readers fetch GamePlay and its map afresh on each
 * call, so before a board exists they give empty rows or no point.
 */
#include "PlindorGame.h"

#include <sstream>

#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "GameLaunch.h"
#include "eng/audio/AudioEngine.h"
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

namespace sim {

// Both values are used only by launch(); a host that starts the game itself can pass an empty
// edition and no seed.
PlindorGame::PlindorGame(std::string edition, std::optional<uint32_t> seed)
    : m_edition(std::move(edition)), m_seed(seed) {}

// Static, so a host with its own launch can run it beforehand. Without a seed the two general
// generators are left as they are, while the board stream is still told that there is none.
void PlindorGame::prepareLaunch(std::optional<uint32_t> seed) {
  eng::AudioEngine::instance().init(eng::AudioBackendKind::Silent);
  if (seed) {
    BaseUtil::SeedRandom(*seed);
    eng::Random::instance().seed(*seed);
  }
  // Boards draw on their own stream: the same seed fills the same first
  // board as plindor-balance's board of that seed.
  NpcManager::Instance()->SeedBoardDraws(seed);
}

void PlindorGame::launch() {
  prepareLaunch(m_seed);
  // Scripts press a desktop's keys, so the game shows it has them.
  eng::View* view = eng::View::create("Plindor");
  view->setHasKeyboard(true);
  eng::Director::instance().setView(view);
  // The handler captures this, so the object must stay in place while the handler is installed.
  m_urlHandler = host::setOpenUrlHandler([this](const std::string& url) {
    ENG_LOGI("plindor-sim, the game asks to open %s", url.c_str());
    m_openedUrls.push_back(url);
  });
  host::launchGame(m_edition);
}

void PlindorGame::enterBackground() {
  if (auto* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
}

void PlindorGame::enterForeground() {
  if (auto* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
}

std::vector<std::string> PlindorGame::boardRows() {
  std::vector<std::string> rows;
  GamePlay* gp = GamePlay::Instance();
  BaseTiledMap* map = gp ? gp->GetMap() : nullptr;
  if (!map) return rows;
  const int columns = static_cast<int>(map->m_MapSize.width), count = static_cast<int>(map->m_MapSize.height);
  rows.assign(count, std::string(columns, '.'));
  for (Npc* npc : NpcManager::Instance()->GetList(NpcManagerTag_Candy)) {
    // A dying piece is skipped, so its cell stays '.' unless another piece is there.
    if (npc->GetState() == NpcState_Dying) continue;
    eng::Vec2 c = npc->GetMapGrid();
    int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    // The sign is tested on the floats because the cast drops the fraction: -0.5 would become
    // column 0.
    if (c.x < 0 || c.y < 0 || x >= columns || y >= count) continue;
    // Only the last digit of the id fits the cell, so ids 3 and 13 both show as '3'.
    rows[y][x] = static_cast<char>('0' + npc->GetId() % 10);
  }
  return rows;
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the keys
// in the state line.
nlohmann::ordered_json PlindorGame::state() {
  SaveManager* save = SaveManager::Instance();
  GamePlay* gp = GamePlay::Instance();
  NpcManager* board = NpcManager::Instance();
  nlohmann::ordered_json s;
  s["level"] = save->GetNumData(SavNum_Level);
  s["score"] = save->GetNumData(SavNum_Score);
  s["best"] = save->GetNumData(SavNum_BestScore);
  s["target"] = save->GetLevelTarget();
  s["diamonds"] = save->GetNumData(SavNum_Diamond);
  s["bomb"] = save->GetNumData(SavNum_Bomb);
  s["shuffle"] = save->GetNumData(SavNum_Shuffle);
  s["paint"] = save->GetNumData(SavNum_Paint);
  s["music"] = BaseMusic::Instance()->m_MusicOn;
  s["sound"] = BaseMusic::Instance()->m_SoundOn;
  // The board takes touches: no screen and no script overlay takes them first.
  s["input"] = gp && gp->IsGameInitSucc() && !gp->TouchTarget() && !board->IsFinished();
  s["moving"] = board->Npc_IsMove();
  nlohmann::ordered_json screens = nlohmann::ordered_json::array();
  // The ids of the shown screens are listed in rising order, both ends of the range included; the
  // array stays empty without a GamePlay.
  if (gp)
    for (int id = kLayerDialog; id <= kLayerLoad; ++id)
      if (gp->MenuIsShow(id)) screens.push_back(id);
  s["screens"] = screens;
  s["board"] = boardRows();
  const eng::Vec2 cursor = gp ? gp->GetCursor() : eng::Vec2();
  s["cursor"] = {static_cast<int>(cursor.x), static_cast<int>(cursor.y)};
  const std::optional<std::string> focus = gp ? gp->FocusName() : std::nullopt;
  s["focus"] = focus ? nlohmann::ordered_json(*focus) : nlohmann::ordered_json(nullptr);
  return s;
}

// The path is a child's tag followed by names, each sought below the node before it: "12/panel/ok"
// takes child 12, then its descendant "panel", then "ok" under that.
std::optional<eng::Vec2> PlindorGame::nodeCentre(const std::string& path) {
  GamePlay* gp = GamePlay::Instance();
  if (!gp) return std::nullopt;
  std::stringstream parts(path);
  std::string part;
  if (!std::getline(parts, part, '/')) return std::nullopt;
  char* end = nullptr;
  long tag = std::strtol(part.c_str(), &end, 10);
  // The whole first part must be a number: "12x" and "/ok" are refused.
  if (part.empty() || *end != '\0') return std::nullopt;
  eng::Node* node = gp->getChildByTag(static_cast<int>(tag));
  while (node && std::getline(parts, part, '/')) node = node->findDescendantByName(part);
  if (!node) return std::nullopt;
  return eng::worldCentre(*node);
}

// Column comes first here, while boardRows is indexed by row first: cell (2, 5) is rows[5][2].
std::optional<eng::Vec2> PlindorGame::cellCentre(int column, int row) {
  GamePlay* gp = GamePlay::Instance();
  BaseTiledMap* map = gp ? gp->GetMap() : nullptr;
  if (!map) return std::nullopt;
  return map->PointSwitch_MapGrid2Screen({float(column), float(row)});
}

}  // namespace sim
