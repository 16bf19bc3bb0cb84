#include "GameContext.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Base/BaseMusic.h"
#include "Base/BaseStepPathFinder.h"
#include "Base/CSVFileReader.h"
#include "Base/HostMethodTable.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScene/SceneManage.h"
#include "Game/GameScript/ScriptFunc.h"
#include "Game/GameScript/ScriptManager.h"
#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {
// Read from the host's own thread too (the edition it hands in).
std::atomic<GameContext*> g_current{nullptr};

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
      m_Board(new NpcManager()),
      m_Scripts(new ScriptManager()),
      m_ScriptCommands(new ScriptFunc()),
      m_Scenes(std::make_unique<SceneHistory>()) {
  m_Music->BaseMusicInit();
  live().push_back(this);
}

GameContext::~GameContext() {
  // Whatever runs now reaches the game through the current context: this one.
  GameContext* const before = g_current.exchange(this);
  // The play layer lives in the running scene and uses the registries as it
  // goes; the board's pieces are the engine's nodes.
  if (eng::currentContext()) eng::Director::instance().reset();
  m_Board->FreeAll();
  m_ScriptCommands.reset();
  m_Scripts.reset();
  m_Board.reset();
  m_Save.reset();
  m_PathFinder.reset();
  m_Tables.reset();
  m_Music.reset();
  m_Scenes.reset();
  m_HostCalls.reset();
  std::erase(live(), this);
  g_current = before == this ? nullptr : before;
}

GameContext* GameContext::Create() {
  auto* ctx = new GameContext();
  g_current = ctx;
  return ctx;
}

void GameContext::Destroy(GameContext* ctx) {
  if (!ctx) ctx = g_current;
  if (!ctx || !isLive(ctx)) return;
  delete ctx;
}

GameContext* GameContext::Current() { return g_current; }

void GameContext::SetCurrent(GameContext* ctx) {
  ENG_ASSERT(!ctx || isLive(ctx), "GameContext::SetCurrent, that context was destroyed: make a new one");
  g_current = ctx && isLive(ctx) ? ctx : nullptr;
}

GameContext& GameContext::Get() {
  if (!g_current) Create();
  return *g_current;
}
