#include "GameContext.h"

#include <algorithm>
#include <vector>

#include "Base/BaseMusic.h"
#include "Base/BaseStepPathFinder.h"
#include "Base/CSVFileReader.h"
#include "Base/HostMethodTable.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScene/SceneManage.h"
#include "Game/GameScript/ScriptFunc.h"
#include "Game/GameScript/ScriptManager.h"
#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {
// Every context that exists, so a stale pointer is never used or freed
// twice. Never destroyed: contexts left to the process end stay reachable.
std::vector<GameContext*>& live() {
  static auto* contexts = new std::vector<GameContext*>();
  return *contexts;
}

bool isLive(const GameContext* ctx) { return std::find(live().begin(), live().end(), ctx) != live().end(); }
}  // namespace

GameContext::GameContext()
    : m_HostCalls(std::make_unique<HostMethodTable>()),
      m_Music(new BaseMusic()),
      m_Tables(new CSVFileReader()),
      m_PathFinder(new BaseStepPathFinder()),
      m_Save(new SaveManager()),  // a node never put in a tree: the context alone holds it
      m_Records(new PlayerRecords()),
      m_Board(new NpcManager()),
      m_Scripts(new ScriptManager()),
      m_ScriptCommands(new ScriptFunc()),
      m_Scenes(std::make_unique<SceneHistory>()) {
  m_Music->BaseMusicInit();
  live().push_back(this);
}

GameContext::~GameContext() {
  // Whatever runs now reaches the game through the current context: this one.
  GameContext* const before = s_Current.exchange(this);
  // The play layer lives in the running scene and uses the registries as it
  // goes; the board's pieces are the engine's nodes.
  if (eng::currentContext()) eng::Director::instance().reset();
  m_Board->FreeAll();
  m_ScriptCommands.reset();
  m_Scripts.reset();
  m_Board.reset();
  m_Records.reset();
  m_Save.reset();
  m_PathFinder.reset();
  m_Tables.reset();
  m_Music.reset();
  m_Scenes.reset();
  m_HostCalls.reset();
  std::erase(live(), this);
  s_Current = before == this ? nullptr : before;
}

GameContext* GameContext::Create() {
  auto* ctx = new GameContext();
  s_Current = ctx;
  return ctx;
}

void GameContext::Destroy(GameContext* ctx) {
  if (!ctx) ctx = s_Current;
  if (!ctx || !isLive(ctx)) return;
  delete ctx;
}

void GameContext::SetCurrent(GameContext* ctx) {
  ENG_ASSERT(!ctx || isLive(ctx), "GameContext::SetCurrent, that context was destroyed: make a new one");
  s_Current = ctx && isLive(ctx) ? ctx : nullptr;
}
