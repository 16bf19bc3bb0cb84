#pragma once
// The player's persistent data and the save file "Plindor.sav" in the
// writable folder (layout in SaveFileFormat.h).
//
// Values are held scrambled in memory and written in that same form. The
// small rules for spending and earning (diamonds, tool uses, score) live here;
// each writes the file at once, except AddScore (a new best is written by
// Update, at most every kBestWriteEvery seconds; the HUD shows the best the
// file holds, so a best once shown is in the save).
//
// The file holds only what is final. Two things in memory are not yet: a
// tool use that can still be given back (held, HoldSkill), and the points of
// the level being played (the file keeps the score the level began with,
// BeginLevelScore). Every write leaves them out, so a process that dies, or
// a level that is left, loses neither a payment nor a score it never earned.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "Base/Registration.h"
#include "Base/WriteBehind.h"
#include "Game/GameScene/SaveFileFormat.h"
#include "eng/scene/Node.h"

class InputStream;

enum SavNumIndex {
  SavNum_Unused = 0,
  SavNum_Music = 1,
  SavNum_Sound = 2,
  SavNum_Reserved3 = 3,
  SavNum_Diamond = 4,
  SavNum_Bomb = 5,
  SavNum_Shuffle = 6,
  SavNum_Paint = 7,
  SavNum_Level = 8,
  SavNum_BestScore = 9,
  SavNum_Score = 10,
  SavNum_SignInRow = 11,
  SavNum_SignInDay = 12,
  SavNum_Reserved13 = 13,
  SavNum_Reserved14 = 14,
  SavNum_Reserved15 = 15,
  SavNum_TeachStarted = 16,
  // Day number on which the sign-in calendar last opened by itself: it does
  // so on the first start of a day only.
  SavNum_SignInShownDay = 17,
  // The target of the level in slot 8 when it ended below it and the result
  // screen has not been answered yet (0: none): a game closed on the result
  // screen shows it again at the next start.
  SavNum_EndedBelowTarget = 18,
  SavNum_Unused19 = 19,
  SavNum_Count = 20,
};

enum SavStrIndex {
  SavStr_Unused = 0,
  SavStr_1 = 1,
  SavStr_2 = 2,
  SavStr_3 = 3,
  SavStr_4 = 4,
  SavStr_5 = 5,
  SavStr_Count = 6,
};

// How one use of a tool was paid, so that a use that bought nothing can be
// given back in the same coin.
enum class SkillPaid { None, Stock, Diamonds };

enum class SaveReadResult {
  Read,     // the file's values are now in memory
  Created,  // there was no file: one was written from the values in memory
  Damaged,  // unusable file: moved aside, values in memory unchanged
};

class SaveManager : public eng::Node {
 public:
  static constexpr const char* kSaveFileName = "Plindor.sav";
  static constexpr const char* kDefaultEdition = "pelby";
  static constexpr int kMaxStrLen = 254;
  // What a tool use costs once its stock is used up.
  static constexpr int kSkillDiamondCost = 10;
  // A run of new bests (one per landing score label) is written at most this
  // often: each write is flushed to the disk.
  static constexpr float kBestWriteEvery = 0.5f;
  // The one key byte of the scrambling, for numbers, strings and ids alike.
  // This is obfuscation against casual editing, not protection: the key is in
  // the program and anyone can undo it.
  static constexpr char kScrambleKey = static_cast<char>(0xB5);
  // Damaged save files kept aside at most (KeepDamagedFile).
  static constexpr int kMostDamagedCopies = 100;

  static SaveManager* Instance();

  SaveReadResult ReadData();
  // Writes the file now, after any write still on its way.
  bool WriteData();
  // A host whose frames must not wait for the disk has a new best, and a
  // new player's first file, written on a thread of its own (WriteBehind):
  // handed over in the frame, on the disk a moment later. Every other write,
  // and every read, waits for it first. Off by default: the file then holds
  // each best as it is shown.
  void SetWriteBehind(bool behind);
  // Returns once no write is on its way.
  void FinishWrites();
  // The same on any stream: the tool and tests use these. LoadFrom applies
  // the whole file or nothing; `why` says what was wrong.
  bool LoadFrom(InputStream& in, std::string* why = nullptr);
  void SaveTo(OutputStream& out) const;

  int GetNumData(SavNumIndex index) const;
  void SetNumData(SavNumIndex index, int value);
  // The value exactly as stored (scrambled; slot 0 is kept plain).
  int GetNumStored(int index) const;
  const char* GetStrData(SavStrIndex index);
  void SetStrData(SavStrIndex index, const char* str);

  static char* StrEncription(char* _pchSrc, int len, char key);
  static int NumEncription(int* _pNum, char key);

  int AddDiamond(int n);
  int UseDiamond(int n);
  int UseSkill(SavNumIndex slot);
  // UseSkill that says how the use was paid (None: it was not).
  SkillPaid PaySkill(SavNumIndex slot);
  // A use that can still be given back (an armed tool, an open colour
  // choice): paid in memory only, and left out of every write until it is
  // kept (it bought something: written then) or given back.
  SkillPaid HoldSkill(SavNumIndex slot);
  void KeepSkill(SavNumIndex slot, SkillPaid paid);
  // Gives back a use paid with PaySkill or HoldSkill: one to the stock, or
  // the diamonds.
  void RefundSkill(SavNumIndex slot, SkillPaid paid);
  // Whether UseSkill would succeed now.
  bool CanUseSkill(SavNumIndex slot) const;
  int AddScore(int n);
  // A level begins: until it ends (KeepLevelScore, then a write) or is left
  // (LeaveLevelScore: the score goes back to what it began with), the file
  // keeps the score it began from.
  void BeginLevelScore();
  void KeepLevelScore();
  void LeaveLevelScore();

  void UpdateUI();
  void Update(float dt);
  bool IsRefreshRequested() const { return m_RefreshRequested; }
  // A new best waits for Update to write it.
  bool HasUnsavedBest() const { return m_BestUnsaved; }
  // The best score as the file holds it: the one to show.
  int GetSavedBest() const { return m_BestOnFile; }
  // The HUD's refresh, called by UpdateUI while the registration lives.
  static Registration SetUiRefreshHook(std::function<void()> hook) {
    return Instance()->m_UiRefresh.Set(std::move(hook));
  }

  void SnakeIdAdd(int id);
  int SnakeIdIsExist(int id) const;
  int SnakeIdGet(int i) const;  // 0 outside the list
  int SnakeIdGetCount() const;

  void BoxAdd(int id);
  void BoxAdd(int id, int openTime);
  int BoxDel(const BoxData& box);
  int BoxDel(int id, int openTime);
  BoxData BoxGet(int i) const;  // {0, 0} outside the list
  int BoxGetCount() const;

  // Set by the host, possibly from its own thread.
  void SetEditionId(const std::string& edition);
  std::string GetEditionId() const;

  void SetLevelTarget(int target) { m_LevelTarget = target; }
  int GetLevelTarget() const { return m_LevelTarget; }

  // A new player's values (tests and the tool start from these).
  void ResetToDefaults();

 private:
  friend class GameContext;
  SaveManager();
  // Moves an unusable save file aside so the next write cannot replace it:
  // to ".damaged", ".damaged.2" and so on; the first ones kept are never
  // replaced, the last name holds the latest. Its new name, or "".
  static std::string KeepDamagedFile(const std::string& path);
  // Slot values outside what the game's rules keep them in are read as a
  // new player's (SaveSlotRules.h).
  void KeepSlotsInRange();
  // What a write puts in the file: the memory without what is not final.
  SaveImage FileImage() const;
  // Nothing held and no level under way (the memory was replaced).
  void ForgetPending();
  void WriteLater();
  // What a write (done or handed over) settles.
  void NoteWritten();

  // Uses held per tool slot, by the coin they were paid in.
  struct Held {
    int stock = 0;
    int diamonds = 0;
  };

  SaveImage m_Image;
  std::array<Held, SaveImage::kNumSlots> m_Held{};
  std::optional<int> m_LevelStartScore;
  bool m_BestUnsaved = false;
  int m_BestOnFile = 0;
  float m_SinceWrite = kBestWriteEvery;  // seconds, up to kBestWriteEvery
  bool m_WriteBehind = false;
  std::unique_ptr<WriteBehind> m_Behind;  // made with the first write handed over
  char m_StrResult[SaveImage::kStrSlotSize] = {};
  bool m_RefreshRequested = false;
  Registered<std::function<void()>> m_UiRefresh;
  int m_LevelTarget = 0;
  mutable std::mutex m_EditionMutex;
  std::string m_Edition = kDefaultEdition;
};
