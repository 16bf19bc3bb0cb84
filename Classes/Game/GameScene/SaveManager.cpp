/*
 * Keeps the player's values in one SaveImage and moves them between memory and the save file.
 * Setters scramble and getters unscramble, so the image is written as it stands. Writes, at once
 * or through the writer thread, take their bytes from FileImage, which undoes held tool uses and
 * the running level's points on a copy; NoteWritten then settles which best score is shown.
 * ReadData waits for pending writes, replaces the image and drops what was pending. Only the
 * edition is guarded by a lock; the rest expects its calls on one thread.
 */
#include "Game/GameScene/SaveManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Base/BaseMusic.h"
#include "Base/BaseStream.h"
#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/SaveSlotRules.h"
#include "GameContext.h"
#include "eng/base/Log.h"

namespace {

// Slot 0 is left out on purpose: GetNumData gives 0 for it and SetNumData ignores it.
bool validNum(int index) { return index >= 1 && index < SaveImage::kNumSlots; }
bool validStr(int index) { return index >= 1 && index < SaveImage::kStrSlots; }

// Paying, holding and refunding accept these slots only, so other entries of m_Held stay at zero.
bool isToolSlot(SavNumIndex slot) { return slot == SavNum_Bomb || slot == SavNum_Shuffle || slot == SavNum_Paint; }

// Box.csv column with the hours until a new box opens.
constexpr int kBoxHoursColumn = 4;

}  // namespace

SaveManager* SaveManager::Instance() { return &GameContext::Get().Save(); }

SaveManager::SaveManager() { ResetToDefaults(); }

// ForgetPending comes last because it takes the best score on file from the slot just set.
void SaveManager::ResetToDefaults() {
  m_Image = SaveImage{};
  for (const SaveSlotRule& rule : SaveSlotRules()) SetNumData(rule.slot, rule.newPlayer);
  ForgetPending();
}

void SaveManager::KeepSlotsInRange() {
  for (const SaveSlotRule& rule : SaveSlotRules()) {
    const int value = GetNumData(rule.slot);
    if (value >= rule.lowest && value <= rule.highest) continue;
    ENG_LOGE("SaveManager::ReadData, slot %d (%s) holds %d, outside %d to %d: read as %d", rule.slot, rule.what, value,
             rule.lowest, rule.highest, rule.newPlayer);
    SetNumData(rule.slot, rule.newPlayer);
  }
}

// ---- scrambling ---------------------------------------------------------------

char* SaveManager::StrEncription(char* _pchSrc, int len, char key) {
  ENG_ASSERT(NULL != _pchSrc, "Classes/Game/GameScene/SaveManager");
  if (!_pchSrc) return nullptr;
  for (int i = 0; i < len; ++i) _pchSrc[i] = static_cast<char>(_pchSrc[i] ^ key);
  return _pchSrc;
}

// XOR undoes itself, so the same call scrambles and unscrambles. With the key 0xB5 the mask is
// 0xFFFFFFB5: 5 becomes 0xFFFFFFB0, stored as -80, and a second call gives 5 again. The cast to
// signed char keeps this the same where plain char is unsigned. The number is changed in place, so
// callers pass a copy.
int SaveManager::NumEncription(int* _pNum, char key) {
  ENG_ASSERT(NULL != _pNum, "Classes/Game/GameScene/SaveManager");
  if (!_pNum) return 0;
  const int mask = static_cast<signed char>(key);  // sign-extended to 32 bits
  *_pNum ^= mask;
  return *_pNum;
}

// ---- slots ----------------------------------------------------------------------

int SaveManager::GetNumData(SavNumIndex index) const {
  if (!validNum(index)) return 0;
  int v = m_Image.numbers[index];
  return NumEncription(&v, kScrambleKey);
}

void SaveManager::SetNumData(SavNumIndex index, int value) {
  if (!validNum(index)) return;
  m_Image.numbers[index] = NumEncription(&value, kScrambleKey);
}

int SaveManager::GetNumStored(int index) const {
  return (index >= 0 && index < SaveImage::kNumSlots) ? m_Image.numbers[index] : 0;
}

// The text lies in m_StrResult, which the next call overwrites: copy it to keep it. An index out
// of range gives nullptr.
const char* SaveManager::GetStrData(SavStrIndex index) {
  if (!validStr(index)) return nullptr;
  const char* slot = m_Image.strings[index];
  std::memset(m_StrResult, 0, sizeof m_StrResult);
  // A slot of zero bytes was never set (a new player's file holds those).
  if (std::all_of(slot, slot + SaveImage::kStrSlotSize, [](char c) { return c == 0; })) {
    return m_StrResult;
  }
  std::memcpy(m_StrResult, slot, sizeof m_StrResult);
  StrEncription(m_StrResult, sizeof m_StrResult, kScrambleKey);
  // A damaged slot may lack its terminator: never read past the longest string.
  m_StrResult[kMaxStrLen] = '\0';
  return m_StrResult;
}

void SaveManager::SetStrData(SavStrIndex index, const char* str) {
  if (!validStr(index) || !str) return;
  const size_t len = strnlen(str, kMaxStrLen + 1);
  // Text that is too long is ignored, not cut: 254 bytes are taken, while 255 leave the slot as it
  // was.
  if (len > static_cast<size_t>(kMaxStrLen)) return;
  char plain[SaveImage::kStrSlotSize] = {};
  std::memcpy(plain, str, len);
  // The zero padding is scrambled along with the text, so the terminator comes back when the whole
  // slot is unscrambled.
  StrEncription(plain, sizeof plain, kScrambleKey);
  std::memcpy(m_Image.strings[index], plain, sizeof plain);
}

// ---- file -----------------------------------------------------------------------

bool SaveManager::LoadFrom(InputStream& in, std::string* why) { return ReadSaveImage(in, m_Image, why); }

void SaveManager::SaveTo(OutputStream& out) const { WriteSaveImage(FileImage(), out); }

SaveImage SaveManager::FileImage() const {
  SaveImage file = m_Image;
  // Both helpers work on the copy, never on m_Image: the game goes on with the uses paid and the
  // points counted.
  auto set = [&file](int slot, long long value) {
    int v = BaseUtil::ClampToInt(value);
    file.numbers[slot] = NumEncription(&v, kScrambleKey);
  };
  auto get = [&file](int slot) {
    int v = file.numbers[slot];
    return NumEncription(&v, kScrambleKey);
  };
  long long heldDiamonds = 0;
  for (int slot = 0; slot < SaveImage::kNumSlots; ++slot) {
    // With 3 bombs and one held, memory says 2 and the file gets 2 + 1 = 3.
    if (m_Held[slot].stock > 0) set(slot, static_cast<long long>(get(slot)) + m_Held[slot].stock);
    heldDiamonds += static_cast<long long>(m_Held[slot].diamonds) * kSkillDiamondCost;
  }
  if (heldDiamonds > 0) set(SavNum_Diamond, get(SavNum_Diamond) + heldDiamonds);
  if (m_LevelStartScore) set(SavNum_Score, *m_LevelStartScore);
  return file;
}

// Call this only once the slots have their final values, since the best in memory is taken for the
// one on file.
void SaveManager::ForgetPending() {
  m_Held.fill(Held{});
  m_LevelStartScore.reset();
  m_BestUnsaved = false;
  m_BestOnFile = GetNumData(SavNum_BestScore);
}

SaveReadResult SaveManager::ReadData() {
  // The file's values replace the memory's: a best still waiting goes first.
  if (m_BestUnsaved) WriteData();
  // Without this wait, a file just handed to the writer could still be absent or old when it is
  // looked up below.
  FinishWrites();
  if (!BaseUtil::hasFile(kSaveFileName)) {
    const std::string path = BaseUtil::getSavPath(kSaveFileName);
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing counts as something in the way
    // and not as a missing file.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
      // A new player's values: lost to a kill, they are made again next time.
      if (m_WriteBehind) WriteLater();
      else WriteData();
      return SaveReadResult::Created;
    }
    // A link, a folder or a pipe in its place is never read (a planted link
    // would make the game read, and later write, whatever it names).
    const std::string kept = KeepDamagedFile(path);
    ENG_LOGE(
        "SaveManager::ReadData, %s is not a regular file: not read, kept as %s, playing on with the "
        "values in memory",
        path.c_str(), kept.empty() ? "(could not move it)" : kept.c_str());
    return SaveReadResult::Damaged;
  }
  InputStream in(kSaveFileName, true);
  std::string why;
  // A failed load has changed nothing in memory, which is why play can go on with the values
  // there.
  if (!LoadFrom(in, &why)) {
    const std::string path = BaseUtil::getSavPath(kSaveFileName);
    const std::string kept = KeepDamagedFile(path);
    ENG_LOGE(
        "SaveManager::ReadData, damaged save file (%s): kept as %s, playing on with the "
        "values in memory",
        why.c_str(), kept.empty() ? "(could not move it)" : kept.c_str());
    return SaveReadResult::Damaged;
  }
  if (in.remaining() > 0) {
    ENG_LOGW("SaveManager::ReadData, %d unused bytes at the end of the save file", in.remaining());
  }
  // Ranges come first, so that ForgetPending notes the corrected best. The holds must go because
  // the file already counts them in: with 3 in the file and an old hold of 1 kept, the next write
  // would say 4.
  KeepSlotsInRange();
  ForgetPending();  // the memory is the file's now: nothing in it is held
  BaseMusic::Instance()->m_MusicOn = GetNumData(SavNum_Music) != 0;
  BaseMusic::Instance()->m_SoundOn = GetNumData(SavNum_Sound) != 0;
  return SaveReadResult::Read;
}

bool SaveManager::WriteData() {
  // One still on its way would land after this one, with older values.
  FinishWrites();
  auto out = std::make_unique<OutputStream>(kSaveFileName);
  SaveTo(*out);
  const bool written = out->close();
  // This runs after a failed write too, so Update does not try the same best again each half
  // second; the caller learns of the failure from the result.
  NoteWritten();
  return written;
}

void SaveManager::WriteLater() {
  const char* path = BaseUtil::getSavPath(kSaveFileName);
  if (path[0] == '\0') {
    WriteData();  // no folder: WriteData says so, as without a writer
    return;
  }
  OutputStream out(kSaveFileName);
  SaveTo(out);
  // If the bytes could not be built for handing over, the direct write is used instead.
  if (out.failed()) {
    WriteData();
    return;
  }
  if (!m_Behind) m_Behind = std::make_unique<WriteBehind>();
  m_Behind->writeLater(path, out.bytes());
  // The stream served only to build the bytes; putting them on the disk is now m_Behind's part.
  out.discard();
  NoteWritten();
}

void SaveManager::SetWriteBehind(bool behind) {
  if (!behind) FinishWrites();
  m_WriteBehind = behind;
}

void SaveManager::FinishWrites() {
  if (m_Behind) m_Behind->finish();
}

void SaveManager::NoteWritten() {
  // Shown from now on even when the folder takes no file: the player has
  // been told that progress is not kept.
  m_BestUnsaved = false;
  // Any write restarts the wait for the next best, not only one made by Update.
  m_SinceWrite = 0;
  if (const int best = GetNumData(SavNum_BestScore); best != m_BestOnFile) {
    m_BestOnFile = best;
    UpdateUI();
  }
}

std::string SaveManager::KeepDamagedFile(const std::string& path) {
  // The first copies stay as they are; once the names run out, the last one
  // holds the latest, and replacing it is said.
  const std::string kept = BaseUtil::keepDamagedCopy(path, kMostDamagedCopies - 1);
  // EEXIST means the names up to the 99th are taken. After any other failure the file stays where
  // it is and the empty name says so.
  if (!kept.empty() || errno != EEXIST) return kept;
  const std::string latest = BaseUtil::damagedCopyName(path, kMostDamagedCopies);
  // rename replaces an existing file silently, so this has to be asked before it.
  const bool replacing = ::access(latest.c_str(), F_OK) == 0;
  if (::rename(path.c_str(), latest.c_str()) != 0) return std::string();
  if (replacing)
    ENG_LOGW("SaveManager::ReadData, %d damaged copies kept already: the first %d stay, %s now holds the latest",
             kMostDamagedCopies, kMostDamagedCopies - 1, latest.c_str());
  return latest;
}

// ---- spending and earning ---------------------------------------------------------

int SaveManager::AddDiamond(int n) {
  // The sum is made in long long, since adding to a nearly full int would overflow before it could
  // be clamped.
  SetNumData(SavNum_Diamond, BaseUtil::ClampToInt(static_cast<long long>(GetNumData(SavNum_Diamond)) + n));
  WriteData();
  UpdateUI();
  return GetNumData(SavNum_Diamond);
}

// Gives 1 when paid, and 0 with nothing changed or written when there are too few. The write takes
// the whole image, so slots set just before go along with it, as ResultMenu::Retry relies on.
int SaveManager::UseDiamond(int n) {
  const int have = GetNumData(SavNum_Diamond);
  if (have < n) return 0;
  SetNumData(SavNum_Diamond, BaseUtil::ClampToInt(static_cast<long long>(have) - n));
  WriteData();
  UpdateUI();
  return 1;
}

int SaveManager::UseSkill(SavNumIndex slot) { return PaySkill(slot) != SkillPaid::None ? 1 : 0; }

SkillPaid SaveManager::PaySkill(SavNumIndex slot) {
  if (!isToolSlot(slot)) return SkillPaid::None;
  const int count = GetNumData(slot);
  // Diamonds are touched only when the stock is empty; UseDiamond does its own write and refresh.
  if (count <= 0) return UseDiamond(kSkillDiamondCost) ? SkillPaid::Diamonds : SkillPaid::None;
  SetNumData(slot, count - 1);
  WriteData();
  UpdateUI();
  return SkillPaid::Stock;
}

// Pays in the same order as PaySkill but writes nothing. With no stock and 25 diamonds, memory
// drops to 15 while FileImage still gives 25. The caller keeps the returned coin and passes it to
// KeepSkill or RefundSkill, which need it to find the hold.
SkillPaid SaveManager::HoldSkill(SavNumIndex slot) {
  if (!isToolSlot(slot)) return SkillPaid::None;
  const int count = GetNumData(slot);
  SkillPaid paid = SkillPaid::None;
  if (count > 0) {
    SetNumData(slot, count - 1);
    ++m_Held[slot].stock;
    paid = SkillPaid::Stock;
  } else if (GetNumData(SavNum_Diamond) >= kSkillDiamondCost) {
    SetNumData(SavNum_Diamond, GetNumData(SavNum_Diamond) - kSkillDiamondCost);
    ++m_Held[slot].diamonds;
    paid = SkillPaid::Diamonds;
  }
  if (paid != SkillPaid::None) UpdateUI();
  return paid;
}

namespace {
// Takes one use of that coin off a tool's holds; false when none is held.
template <class Held>
bool releaseHeld(Held& held, SkillPaid paid) {
  // None also picks the diamonds here, but the next test turns it away before the count changes.
  int& n = paid == SkillPaid::Stock ? held.stock : held.diamonds;
  if (paid == SkillPaid::None || n <= 0) return false;
  --n;
  return true;
}
}  // namespace

void SaveManager::KeepSkill(SavNumIndex slot, SkillPaid paid) {
  // The hold must be released before the write: from then on FileImage no longer adds the use
  // back, and the payment reaches the file. With nothing held there is nothing to write.
  if (!isToolSlot(slot) || !releaseHeld(m_Held[slot], paid)) return;
  WriteData();
}

void SaveManager::RefundSkill(SavNumIndex slot, SkillPaid paid) {
  if (!isToolSlot(slot) || paid == SkillPaid::None) return;
  // A held use never reached the file: it comes back in memory only.
  const bool held = releaseHeld(m_Held[slot], paid);
  const bool diamonds = paid == SkillPaid::Diamonds;
  const SavNumIndex into = diamonds ? SavNum_Diamond : slot;
  SetNumData(into, BaseUtil::ClampToInt(static_cast<long long>(GetNumData(into)) + (diamonds ? kSkillDiamondCost : 1)));
  // A use paid with PaySkill is already in the file, so its return has to be written as well.
  if (!held) WriteData();
  UpdateUI();
}

bool SaveManager::CanUseSkill(SavNumIndex slot) const {
  return isToolSlot(slot) && (GetNumData(slot) > 0 || GetNumData(SavNum_Diamond) >= kSkillDiamondCost);
}

int SaveManager::AddScore(int n) {
  const int score = BaseUtil::ClampToInt(static_cast<long long>(GetNumData(SavNum_Score)) + n);
  SetNumData(SavNum_Score, score);
  // Only a higher score counts, so equalling the best causes no write. The best shown stays at
  // m_BestOnFile until NoteWritten moves it on.
  if (score > GetNumData(SavNum_BestScore)) {
    SetNumData(SavNum_BestScore, score);
    m_BestUnsaved = true;
  }
  UpdateUI();
  return score;
}

void SaveManager::BeginLevelScore() { m_LevelStartScore = GetNumData(SavNum_Score); }

void SaveManager::KeepLevelScore() { m_LevelStartScore.reset(); }

void SaveManager::LeaveLevelScore() {
  // A level begun at 1200 and left at 1500 goes back to 1200, the score the file kept meanwhile.
  // The best score is not touched.
  if (m_LevelStartScore) SetNumData(SavNum_Score, *m_LevelStartScore);
  m_LevelStartScore.reset();
  UpdateUI();
}

// ---- refresh --------------------------------------------------------------------

void SaveManager::UpdateUI() {
  m_RefreshRequested = true;
  if (std::function<void()> hook = m_UiRefresh.Get()) hook();  // a copy: the call may take it back
}

void SaveManager::Update(float dt) {
  // The time starts at the full half second, so a session's first best is written at the next
  // Update. One made 0.3 seconds after a write waits about 0.2 more, and the latest value is
  // written for all bests in between.
  m_SinceWrite = std::min(m_SinceWrite + dt, kBestWriteEvery);
  if (m_BestUnsaved && m_SinceWrite >= kBestWriteEvery) {
    if (m_WriteBehind) WriteLater();
    else WriteData();
  }
  if (!m_RefreshRequested) return;
  m_RefreshRequested = false;
  ENG_LOGD("SaveManager::Update...");
}

// ---- unlocked ids ---------------------------------------------------------------

void SaveManager::SnakeIdAdd(int id) {
  // An id is kept once, and the list keeps the order of adding. Like the box methods, this changes
  // memory only; the next write takes it to the file.
  if (SnakeIdIsExist(id)) return;
  m_Image.unlockedIds.push_back(NumEncription(&id, kScrambleKey));
}

int SaveManager::SnakeIdIsExist(int id) const {
  // The loop variable is a copy, so unscrambling it leaves the list as it is.
  for (int stored : m_Image.unlockedIds) {
    if (NumEncription(&stored, kScrambleKey) == id) return 1;
  }
  return 0;
}

int SaveManager::SnakeIdGet(int i) const {
  if (i < 0 || i >= SnakeIdGetCount()) return 0;
  int v = m_Image.unlockedIds[static_cast<size_t>(i)];
  return NumEncription(&v, kScrambleKey);
}

int SaveManager::SnakeIdGetCount() const { return static_cast<int>(m_Image.unlockedIds.size()); }

// ---- boxes ----------------------------------------------------------------------

void SaveManager::BoxAdd(int id) {
  const long long hours = CSVFileReader::Instance()->GetTableDataInt(CSVTable_Box, id, kBoxHoursColumn);
  // 8 hours from 1700000000 give 1700000000 + 28800 = 1700028800. The long long hours keep a large
  // table value from overflowing when multiplied.
  BoxAdd(id, BaseUtil::ClampToInt(static_cast<long long>(BaseUtil::Time()) + hours * 3600));
}

void SaveManager::BoxAdd(int id, int openTime) { m_Image.boxes.push_back(BoxData{id, openTime}); }

int SaveManager::BoxDel(const BoxData& box) {
  // Only the first match goes: of two boxes with the same id and time, one stays.
  auto it = std::find(m_Image.boxes.begin(), m_Image.boxes.end(), box);
  if (it == m_Image.boxes.end()) return 0;
  m_Image.boxes.erase(it);
  return 1;
}

int SaveManager::BoxDel(int id, int openTime) { return BoxDel(BoxData{id, openTime}); }

BoxData SaveManager::BoxGet(int i) const {
  if (i < 0 || i >= BoxGetCount()) return BoxData{};
  return m_Image.boxes[static_cast<size_t>(i)];
}

int SaveManager::BoxGetCount() const { return static_cast<int>(m_Image.boxes.size()); }

// ---- edition --------------------------------------------------------------------

void SaveManager::SetEditionId(const std::string& edition) {
  std::lock_guard<std::mutex> lock(m_EditionMutex);
  m_Edition = edition;
}

std::string SaveManager::GetEditionId() const {
  // The copy is made under the lock; a reference would be read after its release, while the host
  // may be changing the text.
  std::lock_guard<std::mutex> lock(m_EditionMutex);
  return m_Edition;
}
