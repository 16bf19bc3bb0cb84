/*
 * Owns the loaded scripts, at most one for each file name, and remembers the current one by name.
 * StartScript loads a script and runs it to its first touch point; RunScriptToTouch takes the
 * current one further. m_Running holds the scripts with a line under way, which may be nested when
 * one starts another.
 */
#include "Game/GameScript/ScriptManager.h"

#include <algorithm>

#include "GameContext.h"
#include "eng/base/Log.h"

ScriptManager* ScriptManager::Instance() { return &GameContext::Get().Scripts(); }

ScriptManager::~ScriptManager() { FreeAll(); }

void ScriptManager::LoadScript(const char* fileName) {
  if (!fileName) return;
  // A script already loaded under this name is destroyed, so pointers to it become invalid.
  FreeScript(fileName);
  m_Scripts.push_back(std::make_unique<Script>(fileName));
}

void ScriptManager::FreeScript(const char* fileName) {
  if (!fileName) return;
  auto it = std::find_if(m_Scripts.begin(), m_Scripts.end(),
                         [&](const std::unique_ptr<Script>& s) { return s->GetFileName() == fileName; });
  if (it != m_Scripts.end()) m_Scripts.erase(it);
}

void ScriptManager::FreeAll() { m_Scripts.clear(); }

// The manager keeps ownership; the pointer lasts until that script is freed or loaded again.
Script* ScriptManager::GetScript(const char* fileName) {
  if (!fileName) return nullptr;
  for (auto& s : m_Scripts)
    if (s->GetFileName() == fileName) return s.get();
  return nullptr;
}

void ScriptManager::StartScript(const std::string& name) {
  if (m_Running.size() >= kDeepestChain) {
    ENG_LOGW("ScriptManager::StartScript, %s not started: %zu scripts already start one another, the most there may be",
             name.c_str(), m_Running.size());
    return;
  }
  // Checked before LoadScript, which would destroy the script whose line is making this call.
  Script* existing = GetScript(name.c_str());
  if (existing && std::find(m_Running.begin(), m_Running.end(), existing) != m_Running.end()) {
    ENG_LOGW("ScriptManager::StartScript, %s cannot restart itself while it runs", name.c_str());
    return;
  }
  // Set before the run, so a script started from inside it stays current afterwards: if a.s starts
  // b.s, touches then advance b.s.
  SetScriptName(name);
  LoadScript(name.c_str());
  if (Script* script = GetScript(name.c_str())) {
    m_Running.push_back(script);
    script->RunToNeedTouch();
    m_Running.erase(std::find(m_Running.begin(), m_Running.end(), script));
  }
}

void ScriptManager::RunScriptToTouch() {
  // Copied because a line may start another script and change m_ScriptName, while the free below
  // must name the script that ran.
  const std::string name = m_ScriptName;
  Script* script = GetScript(name.c_str());
  if (!script) return;
  m_Running.push_back(script);
  script->RunToNeedTouch();
  m_Running.erase(std::find(m_Running.begin(), m_Running.end(), script));
  if (script->IsRunFinish()) FreeScript(name.c_str());
}

void ScriptManager::StopScript() {
  Script* script = GetScript(m_ScriptName.c_str());
  if (script && std::find(m_Running.begin(), m_Running.end(), script) != m_Running.end()) {
    ENG_LOGW("ScriptManager::StopScript, %s cannot be stopped while one of its lines runs", m_ScriptName.c_str());
    return;
  }
  if (script) FreeScript(m_ScriptName.c_str());
  m_ScriptName.clear();
}
