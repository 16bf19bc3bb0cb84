/*
 * Checks how a player's progress is held in memory, written to the save file and read back. Tests
 * fill the shared SaveManager, call WriteData, then look at the raw bytes or clear memory with
 * ResetToDefaults and call ReadData. The file holds big-endian integers: a 64-byte header, then
 * numbers, 256-byte strings, ids and boxes, each group after its own count. Numbers from slot 1 on
 * and ids are xored with a key. Later tests cut, alter or replace the file and check both what
 * memory keeps and what is left on disk.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <iterator>
#include <memory>
#include <thread>

#include "Base/BaseMusic.h"
#include "Base/BaseStream.h"
#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "BaseFixtures.h"
#include "Game/GameScene/SaveManager.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Save : base_test::FolderFixture {
  static float kBestWriteEvery() { return SaveManager::kBestWriteEvery; }
  SaveManager* s = SaveManager::Instance();
  std::string file() const { return save.file(SaveManager::kSaveFileName); }
  Bytes fileBytes() const { return base_test::readBytes(file()); }
  // The key is sign-extended before the xor, so 0xB5 acts as 0xFFFFFFB5 and flips upper bits too.
  // The cast keeps this the same on platforms where plain char is unsigned.
  int mask() const { return static_cast<signed char>(SaveManager::kScrambleKey); }
  // A player with something in every part of the file.
  void fillEverything() {
    s->SetNumData(SavNum_Diamond, 123);
    s->SetNumData(SavNum_Level, 7);
    // This value and the id -2 below are negative to show that the sign survives the file.
    s->SetNumData(SavNum_Unused19, -5);
    s->SetStrData(SavStr_3, "hello");
    s->SnakeIdAdd(7);
    s->SnakeIdAdd(-2);
    // Box 3 is added before box 1, so a reader that sorted them would be noticed.
    s->BoxAdd(3, 1700000000);
    s->BoxAdd(1, 5);
  }
};

TEST_F(Save, NewPlayerFileIsExactly1696BytesOfTheKnownLayout) {
  EXPECT_EQ(s->ReadData(), SaveReadResult::Created);
  const Bytes b = fileBytes();
  // 64 + 4 + 20 * 4 = 148 is where the string count lies; 148 + 4 + 6 * 256 = 1688 is where the id
  // count lies; the two last counts bring the total to 1696.
  ASSERT_EQ(b.size(), 1696u);
  for (size_t i = 0; i < 64; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_EQ(base_test::beU32(b, 64), 20u);
  EXPECT_EQ(base_test::beU32(b, 68), 0u);  // slot 0 stays a plain 0
  const int defaults[20] = {0, 1, 1, 0, 0, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Starts at 1 because slot 0, checked above, is stored without the key.
  for (int i = 1; i < 20; ++i) {
    EXPECT_EQ(static_cast<int>(base_test::beU32(b, 68 + 4 * i)), defaults[i] ^ mask()) << i;
  }
  // The key is the file format's, not the code's to change: slot 1 (music
  // on, 1) is 1 ^ 0xB5, sign-extended, in every save ever written.
  EXPECT_EQ(base_test::beU32(b, 72), 0xFFFFFFB4u);
  EXPECT_EQ(base_test::beU32(b, 80), 0xFFFFFFB5u) << "slot 3 (unused, 0)";
  EXPECT_EQ(base_test::beU32(b, 148), 6u);
  for (size_t i = 152; i < 152 + 6 * 256; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_EQ(base_test::beU32(b, 1688), 0u);  // no unlocked ids
  EXPECT_EQ(base_test::beU32(b, 1692), 0u);  // no boxes

  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 0);
  EXPECT_EQ(s->GetNumData(SavNum_Bomb), 2);
  EXPECT_EQ(s->GetNumData(SavNum_Shuffle), 2);
  EXPECT_EQ(s->GetNumData(SavNum_Paint), 2);
  EXPECT_EQ(s->GetNumData(SavNum_Level), 1);
  EXPECT_EQ(s->GetNumData(SavNum_Score), 0);
  EXPECT_EQ(s->GetNumData(SavNum_Music), 1);
  EXPECT_EQ(s->GetNumData(SavNum_Sound), 1);
  EXPECT_STREQ(s->GetStrData(SavStr_2), "");  // never set
}

TEST_F(Save, FileWrittenReadAndWrittenAgainIsByteForByteTheSame) {
  fillEverything();
  ASSERT_TRUE(s->WriteData());
  const Bytes first = fileBytes();
  // Two ids of 4 bytes and two boxes of 8 add 24 bytes, which makes 1720.
  EXPECT_EQ(first.size(), 1696u + 4 * 2 + 8 * 2);

  // Memory is cleared so that the values checked below can only come from the file.
  s->ResetToDefaults();
  ASSERT_EQ(s->ReadData(), SaveReadResult::Read);
  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 123);
  EXPECT_EQ(s->GetNumData(SavNum_Unused19), -5);
  EXPECT_STREQ(s->GetStrData(SavStr_3), "hello");
  EXPECT_EQ(s->SnakeIdGetCount(), 2);
  EXPECT_EQ(s->SnakeIdGet(1), -2);
  ASSERT_EQ(s->BoxGetCount(), 2);
  EXPECT_EQ(s->BoxGet(0), (BoxData{3, 1700000000}));
  // Ids are scrambled in the file, boxes are not.
  EXPECT_EQ(static_cast<int>(base_test::beU32(first, 1692)), 7 ^ mask());
  // The two ids fill 1692 to 1699, which puts the box count at 1700 and the first box's id and
  // open time at 1704 and 1708.
  EXPECT_EQ(base_test::beU32(first, 1700), 2u);
  EXPECT_EQ(base_test::beU32(first, 1704), 3u);
  EXPECT_EQ(base_test::beU32(first, 1708), 1700000000u);

  ASSERT_TRUE(s->WriteData());
  EXPECT_EQ(fileBytes(), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(save.path()), fs::directory_iterator()), 1) << "no copy beside it";
}

TEST_F(Save, ReadingSetsTheAudioSwitches) {
  s->SetNumData(SavNum_Music, 0);
  // Any value but 0 means on, so 5 must switch the sound on.
  s->SetNumData(SavNum_Sound, 5);
  s->WriteData();
  s->ResetToDefaults();
  EXPECT_EQ(s->ReadData(), SaveReadResult::Read);
  EXPECT_FALSE(BaseMusic::Instance()->m_MusicOn);
  EXPECT_TRUE(BaseMusic::Instance()->m_SoundOn);
}

TEST_F(Save, SlotIndexesOutsideTheirRangeAreRefused) {
  EXPECT_EQ(s->GetNumData(SavNum_Unused), 0);
  EXPECT_EQ(s->GetNumData(SavNum_Count), 0);
  EXPECT_EQ(s->GetNumData(static_cast<SavNumIndex>(-1)), 0);
  s->SetNumData(SavNum_Count, 5);
  s->SetNumData(SavNum_Unused, 5);
  // Looks at slot 0 itself, to show that the refused writes above left nothing there.
  EXPECT_EQ(s->GetNumStored(0), 0);
  EXPECT_EQ(s->GetStrData(SavStr_Unused), nullptr);
  EXPECT_EQ(s->GetStrData(SavStr_Count), nullptr);

  // 254 characters are the most a slot takes. A longer text is refused whole, not cut, and the
  // slot keeps what it had.
  const std::string s254(254, 'a'), s255(255, 'b');
  s->SetStrData(SavStr_1, s255.c_str());
  EXPECT_STREQ(s->GetStrData(SavStr_1), "");
  s->SetStrData(SavStr_1, s254.c_str());
  EXPECT_EQ(std::string(s->GetStrData(SavStr_1)), s254);
  // Null leaves the old text in place, whereas the empty string further down clears it.
  s->SetStrData(SavStr_1, nullptr);
  s->SetStrData(SavStr_Unused, "x");
  EXPECT_EQ(std::string(s->GetStrData(SavStr_1)), s254);
  s->SetStrData(SavStr_1, "");
  EXPECT_STREQ(s->GetStrData(SavStr_1), "");
}

TEST_F(Save, SkillsCostACountOrTenDiamonds) {
  struct Case {
    int count, diamonds, result, countAfter, diamondsAfter;
    bool written;
  };
  // Stock is spent first: with 2 in stock one goes and no diamonds are needed. With none, 10 of 25
  // diamonds go and 15 stay. With 9 the use is refused, and nothing changes or is written.
  const Case cases[] = {
      {2, 0, 1, 1, 0, true},
      {0, 25, 1, 0, 15, true},
      {0, 9, 0, 0, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << "/" << c.diamonds);
    // Removed so that the file's existence at the end of the round tells whether this use wrote
    // it.
    fs::remove(file());
    s->SetNumData(SavNum_Bomb, c.count);
    s->SetNumData(SavNum_Diamond, c.diamonds);
    EXPECT_EQ(s->UseSkill(SavNum_Bomb), c.result);
    EXPECT_EQ(s->GetNumData(SavNum_Bomb), c.countAfter);
    EXPECT_EQ(s->GetNumData(SavNum_Diamond), c.diamondsAfter);
    EXPECT_EQ(fs::exists(file()), c.written);
  }
  EXPECT_EQ(s->UseSkill(SavNum_Diamond), 0);
  EXPECT_EQ(s->UseSkill(SavNum_Shuffle), 1);
  EXPECT_EQ(s->UseSkill(SavNum_Paint), 1);
}

TEST_F(Save, DiamondsAndScore) {
  int refreshes = 0;
  Registration hook = SaveManager::SetUiRefreshHook([&] { ++refreshes; });
  EXPECT_EQ(s->AddDiamond(30), 30);
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(s->UseDiamond(31), 0);
  EXPECT_EQ(s->UseDiamond(30), 1);
  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 0);
  // One refresh for the add and one for the use that succeeded; the refused use of 31 causes none.
  EXPECT_EQ(refreshes, 2);

  struct Case {
    int score, best, add, scoreAfter, bestAfter;
  };
  // The best moves only when it is passed: 100 + 30 = 130 beats 120, while 10 stays below 500.
  // INT_MAX - 1 plus 5 stops at INT_MAX instead of overflowing.
  const Case cases[] = {{100, 120, 30, 130, 130}, {0, 500, 10, 10, 500}, {INT_MAX - 1, 0, 5, INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    s->SetNumData(SavNum_Score, c.score);
    s->SetNumData(SavNum_BestScore, c.best);
    fs::remove(file());
    EXPECT_EQ(s->AddScore(c.add), c.scoreAfter);
    EXPECT_EQ(s->GetNumData(SavNum_BestScore), c.bestAfter);
    EXPECT_FALSE(fs::exists(file()));  // score is not written at once
  }
  EXPECT_TRUE(s->IsRefreshRequested());
  testing_support::LogCapture log;
  // One Update answers the requests of several AddScore calls together and clears them, so the
  // second Update logs nothing more.
  s->Update(1.0f / 60);
  EXPECT_FALSE(s->IsRefreshRequested());
  EXPECT_TRUE(log.contains("SaveManager::Update..."));
  s->Update(1.0f / 60);
  EXPECT_EQ(log.count("SaveManager::Update..."), 1);
}

// What is not final stays out of every write: tool uses held in either
// coin (two tools at once) and the points of the level being played. A new
// best is written by the next Update; a held use given back writes nothing.
TEST_F(Save, WritesLeaveOutHeldUsesAndTheLevelsPoints) {
  // Reads slot i straight from the file: the numbers start at 64 + 4 = 68, and the xor undoes the
  // scrambling. Not for slot 0, which is stored plain.
  auto saved = [&](SavNumIndex i) { return static_cast<int>(base_test::beU32(fileBytes(), 68 + 4 * i)) ^ mask(); };
  s->SetNumData(SavNum_Bomb, 1);
  s->SetNumData(SavNum_Paint, 0);
  s->SetNumData(SavNum_Diamond, 25);
  s->SetNumData(SavNum_Score, 100);
  s->SetNumData(SavNum_BestScore, 100);
  s->BeginLevelScore();
  // The first bomb takes the one in stock. The paint has none and costs 10 diamonds, leaving 15;
  // the second bomb costs 10 more, leaving 5, too few for another paint.
  EXPECT_EQ(s->HoldSkill(SavNum_Bomb), SkillPaid::Stock);
  EXPECT_EQ(s->HoldSkill(SavNum_Paint), SkillPaid::Diamonds);
  EXPECT_EQ(s->HoldSkill(SavNum_Bomb), SkillPaid::Diamonds);
  EXPECT_EQ(s->HoldSkill(SavNum_Paint), SkillPaid::None) << "5 diamonds left";
  s->AddScore(50);
  EXPECT_FALSE(fs::exists(file()));
  s->Update(1.0f / 60);
  ASSERT_TRUE(fs::exists(file())) << "the new best";
  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 5);
  // Held payments are added back for the file: 5 + 10 + 10 = 25 diamonds and 0 + 1 = 1 bomb. The
  // score goes out as the 100 from before the level, but the best of 150 is written as it is.
  EXPECT_EQ(saved(SavNum_Diamond), 25);
  EXPECT_EQ(saved(SavNum_Bomb), 1);
  EXPECT_EQ(saved(SavNum_Score), 100);
  EXPECT_EQ(saved(SavNum_BestScore), 150);

  // Only the paint's 10 becomes final. The bomb's 10 is still held, so the file gets 5 + 10 = 15.
  s->KeepSkill(SavNum_Paint, SkillPaid::Diamonds);
  EXPECT_EQ(saved(SavNum_Diamond), 15) << "the paint's use is final and written";
  fs::remove(file());
  // Each refund must name the coin its hold was paid in, because that is what is given back: one
  // bomb to the stock, then 10 diamonds.
  s->RefundSkill(SavNum_Bomb, SkillPaid::Stock);
  s->RefundSkill(SavNum_Bomb, SkillPaid::Diamonds);
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(s->GetNumData(SavNum_Bomb), 1);
  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 15);

  s->LeaveLevelScore();
  EXPECT_EQ(s->GetNumData(SavNum_Score), 100) << "a level left counts none of its points";
  // A new level starts again from 100. KeepLevelScore makes its 20 points final, so the next write
  // may include them.
  s->BeginLevelScore();
  s->AddScore(20);
  s->KeepLevelScore();
  s->WriteData();
  EXPECT_EQ(saved(SavNum_Score), 120) << "a level that ended counts them";
  EXPECT_EQ(saved(SavNum_Diamond), 15);
}

// Written behind, a new player's file is handed over by the read that finds
// none, and a new best in the Update that reaches it
// (and shown from then on); a write or a read that follows waits for it, so
// the file never ends older than the memory, and a read finds the best.
TEST_F(Save, WhatIsWrittenBehindIsOnTheDiskBeforeAnyLaterWriteOrRead) {
  auto saved = [&](SavNumIndex i) { return static_cast<int>(base_test::beU32(fileBytes(), 68 + 4 * i)) ^ mask(); };
  s->SetWriteBehind(true);
  EXPECT_EQ(s->ReadData(), SaveReadResult::Created);
  s->FinishWrites();
  EXPECT_EQ(fileBytes().size(), 1696u) << "a new player's file, written behind";
  s->SetNumData(SavNum_BestScore, 100);
  s->AddScore(150);
  EXPECT_TRUE(s->HasUnsavedBest());
  // A step of kBestWriteEvery makes the new best due within this single Update.
  s->Update(kBestWriteEvery());
  // The best stops counting as unsaved once it is handed over, before the wait for the disk below.
  EXPECT_FALSE(s->HasUnsavedBest());
  EXPECT_EQ(s->GetSavedBest(), 150);
  // Needed before saved(), which opens the file directly and so does not wait for a write under
  // way as ReadData does.
  s->FinishWrites();
  EXPECT_EQ(saved(SavNum_BestScore), 150);

  s->AddScore(50);
  s->Update(kBestWriteEvery());
  s->AddDiamond(3);  // written at once, after the best on its way
  // No FinishWrites is needed here: AddDiamond's own write comes after the pending one and carries
  // the best too, 150 + 50 = 200.
  EXPECT_EQ(saved(SavNum_BestScore), 200);
  EXPECT_EQ(saved(SavNum_Diamond), 3);

  s->AddScore(25);
  s->Update(kBestWriteEvery());
  EXPECT_EQ(s->ReadData(), SaveReadResult::Read);
  EXPECT_EQ(s->GetNumData(SavNum_BestScore), 225) << "the read found the best written behind";
  // The manager is shared, so direct writing is put back for whatever uses it next.
  s->SetWriteBehind(false);
}

// The refresh hook is called while its registration lives; a registration
// that ends leaves a newer one alone.
TEST_F(Save, TheRefreshHookLastsAsLongAsItsRegistration) {
  int first = 0, second = 0;
  Registration older = SaveManager::SetUiRefreshHook([&] { ++first; });
  s->UpdateUI();
  {
    Registration newer = SaveManager::SetUiRefreshHook([&] { ++second; });
    // The older registration ends after the newer hook has replaced its own, and must not remove
    // it. The newer one ends with the block, so the last UpdateUI calls neither.
    older.Reset();
    s->UpdateUI();
  }
  s->UpdateUI();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(Save, UnlockedIdsAndBoxes) {
  s->SnakeIdAdd(7);
  s->SnakeIdAdd(7);
  // An id already present is not added again.
  EXPECT_EQ(s->SnakeIdGetCount(), 1);
  EXPECT_EQ(s->SnakeIdIsExist(7), 1);
  EXPECT_EQ(s->SnakeIdIsExist(8), 0);
  EXPECT_EQ(s->SnakeIdGet(5), 0);

  res.write("Box.csv", "id,a,b,c,hours\n1,,,,1\n2,,,,1\n3,,,,2\n");  // row = box id
  testing::internal::CaptureStdout();
  CSVFileReader::Instance()->LoadTable(CSVTable_Box, "Box.csv");
  testing::internal::GetCapturedStdout();
  // The clock is read before and after the call because it may tick in between; the open time must
  // lie in that window plus the 2 hours of row 3, 2 * 3600 = 7200 seconds.
  const long before = BaseUtil::Time();
  s->BoxAdd(3);
  const long after = BaseUtil::Time();
  ASSERT_EQ(s->BoxGetCount(), 1);
  EXPECT_GE(s->BoxGet(0).m_OpenTime, before + 7200);
  EXPECT_LE(s->BoxGet(0).m_OpenTime, after + 7200);
  CSVFileReader::Instance()->FreeTable(CSVTable_Box);

  // Boxes, unlike ids, may repeat. A delete needs both id and time to match and removes a single
  // box, so of three boxes two remain.
  s->BoxAdd(4, 10);
  s->BoxAdd(4, 10);
  EXPECT_EQ(s->BoxDel(4, 11), 0);
  EXPECT_EQ(s->BoxDel(BoxData{4, 10}), 1);
  EXPECT_EQ(s->BoxGetCount(), 2);
  EXPECT_EQ(s->BoxGet(9), BoxData{});
}

TEST_F(Save, ScramblingIsItsOwnInverseAndRefusesNull) {
  int v = 1234;
  SaveManager::NumEncription(&v, SaveManager::kScrambleKey);
  EXPECT_NE(v, 1234);
  EXPECT_EQ(SaveManager::NumEncription(&v, SaveManager::kScrambleKey), 1234);
  int w = 0;
  // The key is widened with its sign: 0x80 becomes 0xFFFFFF80, and 0 xor that gives the same
  // value.
  EXPECT_EQ(SaveManager::NumEncription(&w, static_cast<char>(0x80)), static_cast<int>(0xFFFFFF80u));

  testing_support::LogCapture log;
  // Compared as a difference, since earlier tests may have raised the count already.
  const int asserts = eng::assertionCount();
  EXPECT_EQ(SaveManager::NumEncription(nullptr, 1), 0);
  EXPECT_EQ(SaveManager::StrEncription(nullptr, 4, 1), nullptr);
  EXPECT_EQ(eng::assertionCount(), asserts + 2);
  EXPECT_TRUE(log.contains("NULL != _pNum"));
  EXPECT_TRUE(log.contains("NULL != _pchSrc"));
  EXPECT_TRUE(log.contains("Classes/Game/GameScene/SaveManager"));
}

TEST_F(Save, EditionIdIsSharedSafelyWithTheHostThread) {
  EXPECT_EQ(s->GetEditionId(), "pelby");
  std::thread host([&] {
    for (int i = 0; i < 1000; ++i) s->SetEditionId(i % 2 ? "sorvane2" : "kulmet");
  });
  for (int i = 0; i < 1000; ++i) {
    const std::string e = s->GetEditionId();
    ASSERT_TRUE(e == "pelby" || e == "kulmet" || e == "sorvane2") << e;
  }
  // The join makes the last write visible and final: i = 999 is odd, so "sorvane2" must be left.
  host.join();
  EXPECT_EQ(s->GetEditionId(), "sorvane2");
  s->SetEditionId("kulmet");
  EXPECT_EQ(s->GetEditionId(), "kulmet");
  s->SetEditionId(SaveManager::kDefaultEdition);
}

// ---- damaged files ------------------------------------------------------------

Bytes gameFile(SaveManager* s, const std::string& path) {
  // Writes the current memory as a whole save, so that a test can start from valid bytes and alter
  // them.
  s->WriteData();
  return base_test::readBytes(path);
}

// Stores v with its highest byte first, like the file's integers: k = 0 shifts by 24, k = 3 by 0.
// The four bytes must already exist in b.
void putU32(Bytes& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
}

TEST_F(Save, DamagedFilesAreKeptAsideAndNothingOfThemIsApplied) {
  fillEverything();
  const Bytes good = gameFile(s, file());
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // The cuts follow the layout: 100 lies in the numbers (68 to 147), 1000 in the strings (152 to
  // 1687) and 1694 inside the first id. With two ids the box count is at 1700. The huge counts
  // also catch a size check done in 32 bits, where 0x40000000 boxes * 8 bytes would wrap to 0.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header only", [](Bytes& b) { b.resize(40); }},
      {"cut in the numbers", [](Bytes& b) { b.resize(100); }},
      {"cut in the strings", [](Bytes& b) { b.resize(1000); }},
      {"cut in the ids", [](Bytes& b) { b.resize(1694); }},
      {"cut in the boxes", [](Bytes& b) { b.resize(b.size() - 3); }},
      {"N above 20", [](Bytes& b) { putU32(b, 64, 21); }},
      {"N negative", [](Bytes& b) { putU32(b, 64, 0xFFFFFFFFu); }},
      {"S above 6", [](Bytes& b) { putU32(b, 148, 7); }},
      {"huge U", [](Bytes& b) { putU32(b, 1688, 0x7FFFFFFFu); }},
      {"huge B", [](Bytes& b) { putU32(b, 1700, 0x40000000u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What memory holds before the read: a different player.
    s->ResetToDefaults();
    s->SetNumData(SavNum_Diamond, 999);
    s->SnakeIdAdd(42);
    BaseMusic::Instance()->m_MusicOn = true;
    Bytes bad = good;
    c.damage(bad);
    base_test::writeBytes(file(), bad);
    // Removed so that this round's copy gets the first name again; with an earlier copy there it
    // would go under another one.
    fs::remove(file() + ".damaged");

    testing_support::LogCapture log;
    EXPECT_EQ(s->ReadData(), SaveReadResult::Damaged);
    EXPECT_TRUE(log.contains("damaged save file"));
    // The file cut in the boxes still has readable numbers, yet its 123 diamonds must not show up:
    // a file is applied whole or not at all.
    EXPECT_EQ(s->GetNumData(SavNum_Diamond), 999);
    EXPECT_EQ(s->GetNumData(SavNum_Level), 1);
    EXPECT_EQ(s->SnakeIdGetCount(), 1);
    EXPECT_EQ(s->BoxGetCount(), 0);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(base_test::readBytes(file() + ".damaged"), bad);
  }
}

TEST_F(Save, KeptDamagedFilesAreNotOverwritten) {
  base_test::writeBytes(file(), {1, 2, 3});
  EXPECT_EQ(s->ReadData(), SaveReadResult::Damaged);
  EXPECT_TRUE(s->WriteData());  // the next save writes a fresh file
  base_test::writeBytes(file(), {4, 5});
  EXPECT_EQ(s->ReadData(), SaveReadResult::Damaged);
  EXPECT_EQ(base_test::readBytes(file() + ".damaged"), (Bytes{1, 2, 3}));
  EXPECT_EQ(base_test::readBytes(file() + ".damaged.2"), (Bytes{4, 5}));
  // The damaged file was moved away by the read before, so this one finds none and creates a new
  // player's.
  EXPECT_EQ(s->ReadData(), SaveReadResult::Created);
  EXPECT_EQ(fs::file_size(file()), 1696u);
}

// Once every name is taken, the first copies stay as they are and the last
// name holds the latest one, which is said.
TEST_F(Save, PastTheMostDamagedCopiesTheFirstStayAndTheLastIsTheLatest) {
  const int most = SaveManager::kMostDamagedCopies;
  // The first copy has no number; the second ends in ".damaged.2", and so on up to most.
  auto kept = [&](int n) { return file() + ".damaged" + (n > 1 ? "." + std::to_string(n) : ""); };
  for (int n = 1; n < most; ++n) base_test::writeBytes(kept(n), {static_cast<uint8_t>(n)});
  // 200 takes the one name still free, so no warning is due. 201 finds every name taken and
  // replaces it.
  for (uint8_t latest : {200, 201}) {
    SCOPED_TRACE(static_cast<int>(latest));
    base_test::writeBytes(file(), {latest});
    testing_support::LogCapture log;
    EXPECT_EQ(s->ReadData(), SaveReadResult::Damaged);
    EXPECT_TRUE(log.contains(kept(most)));
    EXPECT_EQ(log.contains(eng::LogLevel::Warning, "holds the latest"), latest == 201) << "said once it replaces one";
    for (int n = 1; n < most; ++n) ASSERT_EQ(base_test::readBytes(kept(n)), Bytes{static_cast<uint8_t>(n)}) << n;
    EXPECT_EQ(base_test::readBytes(kept(most)), Bytes{latest});
    EXPECT_FALSE(fs::exists(file()));
  }
}

// Values the game's rules never make are read as a new player's, with a
// log line; flags and carried slots hold anything.
TEST_F(Save, SlotValuesOutsideTheirRangeAreReadAsANewPlayers) {
  struct Case {
    SavNumIndex slot;
    int stored, read;
  };
  // Each row gives the stored value and what is read back. A refused value becomes the slot's
  // default, which is not 0 for every slot: 1 for the level, 2 for the paint.
  const Case cases[] = {
      {SavNum_SignInRow, INT_MAX, 0}, {SavNum_SignInRow, INT_MAX - 1, INT_MAX - 1},
      {SavNum_SignInDay, -1, 0},      {SavNum_SignInShownDay, INT_MIN, 0},
      {SavNum_Level, INT_MAX, 1},     {SavNum_Paint, -1, 2},
      {SavNum_Music, -7, -7},         {SavNum_Unused19, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << "=" << c.stored);
    s->ResetToDefaults();
    s->SetNumData(c.slot, c.stored);
    ASSERT_TRUE(s->WriteData());
    // This second reset makes sure that the value checked comes from the read and is not the one
    // just set.
    s->ResetToDefaults();
    testing_support::LogCapture log;
    EXPECT_EQ(s->ReadData(), SaveReadResult::Read);
    EXPECT_EQ(s->GetNumData(c.slot), c.read);
    EXPECT_EQ(log.contains(eng::LogLevel::Error, "slot " + std::to_string(c.slot) + " ("), c.read != c.stored);
  }
}

TEST_F(Save, ShorterCountsReadOnlyWhatTheFileCarries) {
  // A file with 2 numeric slots and no string slots is whole, just short.
  Bytes b(64, 0);
  // Grows the buffer first, because putU32 only overwrites bytes that are there.
  auto add = [&](uint32_t v) {
    b.resize(b.size() + 4);
    putU32(b, b.size() - 4, v);
  };
  // In file order: the count of numbers, slot 0 plain, slot 1 with the key, then zero strings, ids
  // and boxes.
  add(2);
  add(0);
  add(static_cast<uint32_t>(0 ^ static_cast<signed char>(SaveManager::kScrambleKey)));
  add(0);
  add(0);
  add(0);
  base_test::writeBytes(file(), b);
  s->SetNumData(SavNum_Diamond, 50);
  EXPECT_EQ(s->ReadData(), SaveReadResult::Read);
  EXPECT_FALSE(BaseMusic::Instance()->m_MusicOn);  // slot 1 holds a scrambled 0
  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 50);    // not in the file: unchanged
}

TEST_F(Save, FailedSaveLeavesThePreviousFileWhole) {
  s->SetNumData(SavNum_Diamond, 10);
  ASSERT_TRUE(s->WriteData());
  const Bytes before = fileBytes();
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit small = was;
  small.rlim_cur = 1024;  // the new copy cannot be written whole
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing_support::LogCapture log;
  s->SetNumData(SavNum_Diamond, 20);
  const bool written = s->WriteData();
  // The limit holds for the whole process, so it is lifted before any check runs; the result is
  // kept in written until then.
  setrlimit(RLIMIT_FSIZE, &was);
  EXPECT_FALSE(written);
  EXPECT_EQ(fileBytes(), before);
  // The same save now succeeds, so a failed write does not block later ones.
  EXPECT_TRUE(s->WriteData());
  EXPECT_NE(fileBytes(), before);
}

// Copies a write cut short left beside the save (a game killed while it
// wrote) go with the next save, once they are old enough not to be another
// game's write under way.
TEST_F(Save, TheNextSaveRemovesCopiesLeftByWritesCutShort) {
  base_test::writeBytes(file() + ".tmp-41-5eed", {1});
  base_test::writeBytes(file() + ".tmp-42-5eed", {2});
  // Only the first copy is dated back, 5 seconds past the age limit. The second is new and must
  // survive.
  const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(BaseUtil::kLeftoverCopySeconds + 5);
  fs::last_write_time(file() + ".tmp-41-5eed", old);
  ASSERT_TRUE(s->WriteData());
  EXPECT_FALSE(fs::exists(file() + ".tmp-41-5eed"));
  EXPECT_TRUE(fs::exists(file() + ".tmp-42-5eed"));
}

TEST_F(Save, OnlyARegularFileIsReadAsTheSave) {
  // A save of level 7 elsewhere, and a link to it where the save belongs.
  testing_support::TempDir elsewhere;
  s->SetNumData(SavNum_Level, 7);
  ASSERT_TRUE(s->WriteData());
  fs::rename(file(), elsewhere.file("other.sav"));
  const Bytes other = base_test::readBytes(elsewhere.file("other.sav"));
  fs::create_symlink(elsewhere.file("other.sav"), file());
  s->ResetToDefaults();
  {
    testing_support::LogCapture log;
    EXPECT_EQ(s->ReadData(), SaveReadResult::Damaged);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "not a regular file"));
  }
  // The link is not followed: level 7 from the file it names must not appear.
  EXPECT_EQ(s->GetNumData(SavNum_Level), 1);
  EXPECT_TRUE(s->WriteData());
  // symlink_status looks at the path itself, so this fails if the write had gone through the link.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
  EXPECT_EQ(base_test::readBytes(elsewhere.file("other.sav")), other) << "what the link named is left alone";

  // A folder in its place: kept aside as well, and the next save is a file.
  fs::remove(file());
  fs::create_directory(file());
  EXPECT_EQ(s->ReadData(), SaveReadResult::Damaged);
  EXPECT_TRUE(s->WriteData());
  EXPECT_EQ(s->ReadData(), SaveReadResult::Read);
}

}  // namespace

namespace {

TEST_F(Save, BytesAfterTheBoxesAreIgnoredWithAWarning) {
  s->SetNumData(SavNum_Diamond, 77);
  Bytes b = gameFile(s, file());
  // Reading stops where the counts say the file ends. Extra bytes are therefore only reported,
  // while a file 3 bytes too short counts as damaged.
  b.insert(b.end(), {9, 9, 9});
  base_test::writeBytes(file(), b);
  s->ResetToDefaults();
  testing_support::LogCapture log;
  EXPECT_EQ(s->ReadData(), SaveReadResult::Read);
  EXPECT_EQ(s->GetNumData(SavNum_Diamond), 77);
  EXPECT_TRUE(log.contains("3 unused bytes"));
}

}  // namespace
