#pragma once
// The registry of loaded scripts and the current one, which touches of the
// dialogue box advance.
#include <memory>
#include <string>
#include <vector>

#include "Game/GameScript/Script.h"

class ScriptManager {
 public:
  static ScriptManager* Instance();
  ~ScriptManager();

  void LoadScript(const char* fileName);
  void FreeScript(const char* fileName);
  void FreeAll();
  Script* GetScript(const char* fileName);
  void SetScriptName(const std::string& name) { m_ScriptName = name; }
  const std::string& GetScriptName() const { return m_ScriptName; }
  void RunScriptToTouch();
  // The current script ends where it waits: it is freed and no touch runs
  // it on. Refused (logged) while one of its lines runs.
  void StopScript();

  // How many scripts may run inside one another (a script's line starting
  // the next); the game's own chains are a few deep. One more is refused.
  static constexpr size_t kDeepestChain = 32;

  // Makes `name` current, loads it afresh and runs it to its first touch
  // point. A script may not restart itself while one of its lines runs, nor
  // start one more when kDeepestChain already run inside one another: the
  // request is refused with a log line (the first would destroy the running
  // script, a chain without end would use up the stack) and the chain ends.
  void StartScript(const std::string& name);
  size_t GetScriptCount() const { return m_Scripts.size(); }

 private:
  friend class GameContext;
  ScriptManager() = default;
  std::vector<std::unique_ptr<Script>> m_Scripts;
  std::string m_ScriptName;
  std::vector<const Script*> m_Running;  // scripts with a step under way
};
