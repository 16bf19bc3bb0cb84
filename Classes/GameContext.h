#pragma once
// Everything the game keeps between frames, as one object beside the
// engine's context (eng/EngineContext.h): the game's registries (music, the
// data tables, the path finder, the save data, the player's records, the
// board, the scripts and their commands), the play layer's registrations (the play layer itself,
// the screens' owner; the board's and the scripts' sit in their registries),
// the random and clock sources, the table of host methods and the scene ids.
//
// Made and destroyed as a whole. Hosts make one with the engine and destroy
// it before the engine (platform::createEngine, destroyEngine); tests make a
// fresh one per test (tests/support/GameScope.h), so no test resets a
// registry by hand. Each registry's Instance() front reaches the current
// context; when there is none, the first call makes one (left for the
// process end unless someone destroys it).
//
// Destroying a context first ends the engine's running scene (the play layer
// lives there and reaches the registries as it goes), then frees the board's
// pieces and everything else, while the engine still stands. It is the
// current one meanwhile; registrations that outlive it do nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "Base/Registration.h"

class BaseMusic;
class BaseStepPathFinder;
class CSVFileReader;
class GamePlay;
class HostMethodTable;
class NpcManager;
class PlayerRecords;
class SaveManager;
class ScreenOwner;
class ScriptFunc;
class ScriptManager;
struct SceneHistory;

class GameContext {
 public:
  GameContext();
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // A fresh context, which becomes the current one.
  static GameContext* Create();
  // Destroys `ctx` (null: the current one); nothing for one already gone.
  // When it was the current one, there is none afterwards.
  static void Destroy(GameContext* ctx = nullptr);
  // The current context, or null; never makes one.
  static GameContext* Current() { return s_Current.load(std::memory_order_acquire); }
  // Makes `ctx` (a live context, or null) the current one.
  static void SetCurrent(GameContext* ctx);
  // The current context, made on first use when there is none. Inline: every
  // Instance() of the game comes through here, many times a frame.
  static GameContext& Get() {
    GameContext* ctx = Current();
    return ctx ? *ctx : *Create();
  }

  BaseMusic& Music() { return *m_Music; }
  CSVFileReader& Tables() { return *m_Tables; }
  BaseStepPathFinder& PathFinder() { return *m_PathFinder; }
  SaveManager& Save() { return *m_Save; }
  PlayerRecords& Records() { return *m_Records; }
  NpcManager& Board() { return *m_Board; }
  ScriptManager& Scripts() { return *m_Scripts; }
  ScriptFunc& ScriptCommands() { return *m_ScriptCommands; }
  HostMethodTable& HostCalls() { return *m_HostCalls; }
  SceneHistory& Scenes() { return *m_Scenes; }

  // The play layer while it lives (GamePlay::Instance()), and who the
  // screens talk to (MenuLayer::Owner()).
  Registered<GamePlay*>& PlayLayer() { return m_PlayLayer; }
  Registered<ScreenOwner*>& Screens() { return m_Screens; }
  // Where random draws and the clock come from; empty: the system's.
  std::function<uint32_t()>& RandomSource() { return m_Random; }
  std::function<long()>& ClockSource() { return m_Clock; }

 private:
  // Read from the host's own thread too (the edition it hands in).
  static inline std::atomic<GameContext*> s_Current{nullptr};
  // In the order they are made; each may use those above it.
  std::unique_ptr<HostMethodTable> m_HostCalls;
  std::unique_ptr<BaseMusic> m_Music;
  std::unique_ptr<CSVFileReader> m_Tables;
  std::unique_ptr<BaseStepPathFinder> m_PathFinder;
  std::unique_ptr<SaveManager> m_Save;
  std::unique_ptr<PlayerRecords> m_Records;
  std::unique_ptr<NpcManager> m_Board;
  std::unique_ptr<ScriptManager> m_Scripts;
  std::unique_ptr<ScriptFunc> m_ScriptCommands;
  std::unique_ptr<SceneHistory> m_Scenes;
  Registered<GamePlay*> m_PlayLayer;
  Registered<ScreenOwner*> m_Screens;
  std::function<uint32_t()> m_Random;
  std::function<long()> m_Clock;
};
