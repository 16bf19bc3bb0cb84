#pragma once
// A fresh game context for as long as the scope lives (GameContext.h): every
// registry of the game empty, the save data a new player's, no hooks, the
// system's random draws and clock. It is the current one meanwhile; the one
// before comes back afterwards. Hold it after the fixture's EngineScope, so
// it goes first: it ends the running scene and frees the board's pieces
// while the engine still stands.
#include "GameContext.h"

namespace testing_support {

class GameScope {
 public:
  GameScope() : m_before(GameContext::Current()), m_context(GameContext::Create()) {}
  ~GameScope() {
    GameContext::Destroy(m_context);
    GameContext::SetCurrent(m_before);
  }
  GameScope(const GameScope&) = delete;
  GameScope& operator=(const GameScope&) = delete;

  GameContext& context() { return *m_context; }

 private:
  GameContext* m_before;
  GameContext* m_context;
};

}  // namespace testing_support
