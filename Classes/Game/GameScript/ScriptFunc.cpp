/*
 * Carries out script commands, passing dialogue and choices to the registered overlays and script
 * loads to ScriptManager. Commands with arguments first call Split, which refills the shared
 * m_Parts and m_PartCount, then check the count before reading a part. The parts therefore last
 * only until the next split.
 */
#include "Game/GameScript/ScriptFunc.h"

#include "Game/GameScript/ScriptManager.h"
#include "GameContext.h"
#include "eng/base/Log.h"

ScriptFunc* ScriptFunc::Instance() { return &GameContext::Get().ScriptCommands(); }

ScriptFunc::~ScriptFunc() = default;

void ScriptFunc::Split(const std::string& text, int rows, int rowSize) {
  m_Parts.assign(static_cast<size_t>(rows), std::string());
  int part = 0;
  bool cut = false;
  for (char c : text) {
    if (c == ',') {
      // Text after the last wanted part is dropped: "A,b,c" with two rows gives "A" and "b", and a
      // count of 2.
      if (++part >= rows) break;
      continue;
    }
    std::string& row = m_Parts[static_cast<size_t>(part)];
    if (static_cast<int>(row.size()) < rowSize - 1) row.push_back(c);
    else cut = true;
  }
  m_PartCount = part < rows ? part + 1 : rows;
  if (cut) ENG_LOGW("ScriptFunc::Split, an argument of \"%s\" was longer than its row and was cut", text.c_str());
}

// Nothing to do here: Script::RunToNeedTouch does the waiting, going by the line's name.
void ScriptFunc::NeedTouch(const std::string&) {}
void ScriptFunc::PlayMusic(const std::string&) {}
void ScriptFunc::PlaySound(const std::string&) {}
void ScriptFunc::Sleep(const std::string&) {}

void ScriptFunc::LoadScript(const std::string& text) {
  Split(text, 2, 256);
  if (m_PartCount < 2) return;
  // The new script runs inside this call and its commands may refill m_Parts, so nothing may read
  // the parts afterwards.
  ScriptManager::Instance()->StartScript(m_Parts[1] + ".s");
}

void ScriptFunc::DialogShow(const std::string& text) {
  Split(text, 4, 1024);
  if (m_PartCount < 4) return;
  if (ScriptOverlays* overlays = m_Overlays.Get()) overlays->DialogShow(m_Parts[1], m_Parts[2], m_Parts[3]);
}

void ScriptFunc::MsgShow(const std::string& text) {
  Split(text, 2, 1024);
  if (m_PartCount < 2) return;
  if (ScriptOverlays* overlays = m_Overlays.Get()) overlays->DialogShow("null", m_Parts[1], "null");
}

void ScriptFunc::SelectInit(const std::string&) {
  if (ScriptOverlays* overlays = m_Overlays.Get()) overlays->SelectInit();
}

void ScriptFunc::SelectAdd(const std::string& text) {
  Split(text, 4, 512);
  if (m_PartCount < 3) return;
  // The marker is optional; without a fourth part "null" is passed.
  if (ScriptOverlays* overlays = m_Overlays.Get())
    overlays->SelectAdd(m_Parts[1], m_Parts[2], m_PartCount >= 4 ? m_Parts[3] : std::string("null"));
}

void ScriptFunc::SelectShow(const std::string&) {
  if (ScriptOverlays* overlays = m_Overlays.Get()) overlays->SelectShow();
}
