#pragma once
// The commands a script line can call. Each gets the whole command text of
// its line ("DialogShow,Mia,Hello,head_01") and splits it itself at commas
// into fixed-size argument rows; a command with too few parts does nothing.
#include <string>
#include <vector>

#include "Base/Registration.h"

// What script commands ask of the play layer: its dialogue box and choice
// list. The play layer registers itself as the overlays while it lives
// (ScriptFunc::SetOverlays); without them the commands show nothing.
class ScriptOverlays {
 public:
  virtual void DialogShow(const std::string& name, const std::string& text, const std::string& head) = 0;
  virtual void SelectInit() = 0;
  virtual void SelectAdd(const std::string& text, const std::string& action, const std::string& marker) = 0;
  virtual void SelectShow() = 0;

 protected:
  ~ScriptOverlays() = default;
};

class ScriptFunc {
 public:
  static ScriptFunc* Instance();
  virtual ~ScriptFunc();

  Registration SetOverlays(ScriptOverlays* overlays) { return m_Overlays.Set(overlays); }

  void NeedTouch(const std::string& text);
  void LoadScript(const std::string& text);
  void PlayMusic(const std::string& text);
  void PlaySound(const std::string& text);
  void Sleep(const std::string& text);
  void DialogShow(const std::string& text);
  void MsgShow(const std::string& text);
  void SelectInit(const std::string& text);
  void SelectAdd(const std::string& text);
  void SelectShow(const std::string& text);

  // The parts of the last split (part 0 is the command name).
  const std::vector<std::string>& GetParts() const { return m_Parts; }
  int GetPartCount() const { return m_PartCount; }

 private:
  friend class GameContext;
  ScriptFunc() = default;
  // Splits into at most `rows` parts of at most `rowSize` - 1 bytes each; a
  // longer argument is cut to its row (the text a row can hold).
  void Split(const std::string& text, int rows, int rowSize);
  std::vector<std::string> m_Parts;
  int m_PartCount = 0;
  Registered<ScriptOverlays*> m_Overlays;
};
