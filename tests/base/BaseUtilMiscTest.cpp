// Random numbers, clock, geometry, files and paths.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <sys/resource.h>
#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "Base/BaseUtil.h"
#include "BaseFixtures.h"
#include "GameScope.h"

namespace {

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator gives its entries in no fixed order; sorting lets tests compare the list
  // with a literal.
  std::sort(names.begin(), names.end());
  return names;
}

// Sets a name's own time (a link's, not what it names) `seconds` back.
void age(const std::string& path, int seconds) {
  timespec times[2];
  // Access and modification time are both set, so the age is the same whichever one is read.
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A source that replays fixed values, including the extremes.
std::function<uint32_t()> replay(std::vector<uint32_t> values) {
  // A std::function may be copied, and the shared counter keeps all copies at the same place in
  // the list. The list starts over at its end and must not be empty, as the size is used as a
  // divisor.
  auto i = std::make_shared<size_t>(0);
  return [values, i] { return values[(*i)++ % values.size()]; };
}

TEST(BaseUtilRandom, RangesHoldForExtremeDraws) {
  testing_support::GameScope game;  // its own random source
  // 0x80000000 is the smallest int and has no positive counterpart, so taking its absolute value
  // as an int would overflow. The range 10 to 720 has 711 values, which makes 710 the draw for its
  // upper end.
  BaseUtil::SetRandomSource(replay({0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 719u, 710u}));
  EXPECT_EQ(BaseUtil::randNum(0), 0);
  EXPECT_EQ(BaseUtil::randNum(0), 1);
  for (int i = 0; i < 70; ++i) {
    EXPECT_EQ(BaseUtil::randNum1(1, 0), 0);
    const int v = BaseUtil::randNum2(10, 720, 0);
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 720);
    const int w = BaseUtil::randNum1(7, 0);
    EXPECT_GE(w, 0);
    EXPECT_LT(w, 7);
  }
  BaseUtil::SetRandomSource(replay({0xFFFFFFFFu}));
  EXPECT_EQ(BaseUtil::randNum(0), -1);
  EXPECT_EQ(BaseUtil::randNum1(10, 0), 1);  // |-1| % 10
  // A bound of zero or less gives 0, which also avoids a division by zero.
  EXPECT_EQ(BaseUtil::randNum1(0, 0), 0);
  EXPECT_EQ(BaseUtil::randNum1(-3, 0), 0);
  // A range that ends below its start gives the start.
  EXPECT_EQ(BaseUtil::randNum2(5, 3, 0), 5);
  EXPECT_EQ(BaseUtil::randNum2(0, 5, 0), 0);
}

TEST(BaseUtilRandom, SeededDrawsRepeatAndCoverTheRange) {
  testing_support::GameScope game;  // its own random source
  // A fixed seed makes the draws the same on every run, so seeing both 1 and 2 within 200 draws
  // does not depend on luck.
  BaseUtil::SeedRandom(42);
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    first.push_back(BaseUtil::randNum2(1, 2, 0));
    seen.insert(first.back());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  // Seeding again must bring back the whole series from its first value.
  BaseUtil::SeedRandom(42);
  for (int v : first) EXPECT_EQ(BaseUtil::randNum2(1, 2, 0), v);
}

TEST(BaseUtilClock, DayNumbersAndClockText) {
  EXPECT_EQ(BaseUtil::TimeToDay(86399), 0);
  EXPECT_EQ(BaseUtil::TimeToDay(86400), 1);
  EXPECT_EQ(BaseUtil::TimeToHour(7199), 1);
  EXPECT_EQ(BaseUtil::TimeToMin(119), 1);
  // 3725 seconds are one hour, two minutes and five seconds. Hours are padded to two digits but
  // neither cut nor wrapped at 24, as the next line shows with 100.
  EXPECT_EQ(BaseUtil::TimeToStr(3600 + 120 + 5), "01:02:05");
  EXPECT_EQ(BaseUtil::TimeToStr(100 * 3600), "100:00:00");
  EXPECT_EQ(BaseUtil::TimeToStr(0), "00:00:00");
  const int us = BaseUtil::currentTime();
  EXPECT_GE(us, 0);
  // The value stays below 1000000, so it cannot measure a span of a second or more.
  EXPECT_LT(us, 1000000);
}

TEST(BaseUtilGeometry, AnglesFollowTheTruncatedDifferences) {
  struct Case {
    eng::Vec2 a, b;
    float angle;
  };
  // The differences lose their fractions before the angle is taken: (0.5, 10) counts as (0, 10)
  // and gives exactly 90, where the full values would give about 87. Equal points give 0.
  const Case cases[] = {
      {{0, 0}, {0.5f, 10}, 90}, {{0, 0}, {10, 10}, 45},   {{0, 0}, {-10, -10}, 225},
      {{0, 0}, {0, 0}, 0},      {{0, 0}, {0, -5}, 270},   {{0, 0}, {5, 0}, 0},
      {{0, 0}, {-5, 0}, 180},   {{0, 0}, {-10, 10}, 135}, {{0, 0}, {10, -10}, 315},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
    EXPECT_NEAR(BaseUtil::AngleForLine(c.a, c.b), c.angle, 1e-3);
  }
  // Compared exactly, as the shorter constant is part of the behaviour. The next line makes sure
  // that it differs from pi rounded to a float.
  EXPECT_EQ(BaseUtil::Angle2HuDu(180), 3.1415925f);
  EXPECT_NE(BaseUtil::Angle2HuDu(180), 3.14159265358979f);
  EXPECT_FLOAT_EQ(BaseUtil::HuDu2Angle(3.1415925f), 180.0f);
  EXPECT_EQ(BaseUtil::AngleSwitch(90), 270);
  EXPECT_EQ(BaseUtil::AngleSwitch(360), 0);
  EXPECT_EQ(BaseUtil::AngleSwitch(-1), 0);
  // The distance is exactly 5, and a radius of 5 does not include it.
  EXPECT_FALSE(BaseUtil::PointInArea({0, 0}, {3, 4}, 5));
  EXPECT_TRUE(BaseUtil::PointInArea({0, 0}, {3, 4}, 5.01f));
  EXPECT_TRUE(BaseUtil::PointInArea({0, 0}, {3.9f, 4.9f}, 5.01f));  // truncated to (3, 4)
  // An angle of 90 points towards larger y, so two units from (1, 1) lead to (1, 3). A negative
  // length leaves the start point as it is.
  const eng::Vec2 p = BaseUtil::GetLinePoint({1, 1}, 90, 2);
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_EQ(BaseUtil::GetLinePoint({1, 1}, 90, -1), eng::Vec2(1, 1));
  EXPECT_FLOAT_EQ(BaseUtil::GetPointDistance({0, 0}, {3, 4}), 5);
  // The first two rectangles share the square from 9 to 10 on both axes. The third begins at x 10,
  // where the first ends.
  const short r1[4] = {0, 0, 10, 10}, r2[4] = {9, 9, 20, 20}, r3[4] = {10, 0, 20, 10};
  EXPECT_TRUE(BaseUtil::isUnionRect(r1, r2));
  EXPECT_FALSE(BaseUtil::isUnionRect(r1, r3));  // touching edges do not overlap
  EXPECT_FALSE(BaseUtil::isUnionRect(r1, nullptr));
}

using BaseUtilFiles = base_test::FolderFixture;

TEST_F(BaseUtilFiles, PathsFitTheirBuffersOrAreRefused) {
  EXPECT_EQ(std::string(BaseUtil::getSavPath("x.sav")), save.path() + "x.sav");
  // A path that does not fit is refused with an empty text and never shortened, because a
  // shortened path would name a different file.
  const std::string huge(2000, 'n');
  EXPECT_STREQ(BaseUtil::getSavPath(huge.c_str()), "");
  EXPECT_STREQ(BaseUtil::getSavPath(nullptr), "");
  EXPECT_FALSE(BaseUtil::hasFile(huge.c_str()));

  EXPECT_STREQ(BaseUtil::getFileName("icon_", "1.png"), "icon_1.png");
  // The word "null" as the first part is treated like a missing name.
  EXPECT_EQ(BaseUtil::getFileName("null", "1.png"), nullptr);
  EXPECT_EQ(BaseUtil::getFileName("a", nullptr), nullptr);
  // The parts have 300 characters each, and the joined 600 are refused as a whole.
  const std::string half(300, 'h');
  EXPECT_EQ(BaseUtil::getFileName(half.c_str(), half.c_str()), nullptr);
  EXPECT_STREQ(BaseUtil::deviceId(), "");
}

TEST_F(BaseUtilFiles, NoWritableFolderWritesNothingAnywhere) {
  testing_support::TempDir cwd;
  const std::filesystem::path before = std::filesystem::current_path();
  // With an empty folder in front, a bare file name would be a relative path and land in the
  // working folder. Moving to an empty folder makes such a stray file visible.
  std::filesystem::current_path(cwd.path());
  eng::FileUtils::instance().setWritablePath("");
  EXPECT_EQ(eng::FileUtils::instance().writablePath(), "");
  EXPECT_STREQ(BaseUtil::getSavPath("Plindor.sav"), "");
  EXPECT_EQ(BaseUtil::writeFile("Plindor.sav", "abc", 3), -1);
  EXPECT_FALSE(BaseUtil::hasFile("Plindor.sav"));
  // Nor is anything there taken for a leftover copy and removed.
  cwd.write(".tmp-1-ab", "theirs");
  age(cwd.file(".tmp-1-ab"), BaseUtil::kLeftoverCopySeconds + 5);
  // An empty path followed by ".tmp" would match this file's name, so an empty path has to mean
  // that there is nothing to clean up. The file was aged past the limit, so it is not spared for
  // being young.
  EXPECT_EQ(BaseUtil::removeLeftoverCopies(BaseUtil::getSavPath("Plindor.sav")), 0);
  EXPECT_TRUE(std::filesystem::exists(cwd.file(".tmp-1-ab")));
  std::filesystem::remove(cwd.file(".tmp-1-ab"));
  // The working folder is set back before `cwd` goes out of scope, so the process does not stay in
  // a folder that is being removed.
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << "nothing in the working folder";
}

TEST_F(BaseUtilFiles, WriteReplacesWholeFileAndReadStopsAtItsEnd) {
  EXPECT_FALSE(BaseUtil::hasFile("d.bin"));
  EXPECT_EQ(BaseUtil::writeFile("d.bin", "abcdef", 6), 0);
  // The second write is shorter than the first, so any rest of "abcdef" would show up in the text
  // read back.
  EXPECT_EQ(BaseUtil::writeFile("d.bin", "xy", 2), 0);
  EXPECT_TRUE(BaseUtil::hasFile("d.bin"));
  char buf[8] = {};
  // Seven bytes are asked for and the file holds two, which still counts as success. readFile gets
  // one byte less than the buffer has, so the zeroed array stays terminated.
  EXPECT_EQ(BaseUtil::readFile("d.bin", buf, sizeof buf - 1), 0);
  EXPECT_STREQ(buf, "xy");
  EXPECT_EQ(namesIn(save.path()), std::vector<std::string>{"d.bin"}) << "no copy is left beside it";
  EXPECT_EQ(BaseUtil::writeFile("d.bin", nullptr, 2), -1);
  // A length of zero is refused like a null pointer, so writeFile cannot be used to empty a file.
  EXPECT_EQ(BaseUtil::writeFile("d.bin", "x", 0), -1);
  EXPECT_EQ(BaseUtil::readFile("none.bin", buf, 4), -1);
  EXPECT_EQ(BaseUtil::readFile("d.bin", nullptr, 4), -1);

  res.write("r.txt", "r");
  EXPECT_TRUE(BaseUtil::hasResFile("r.txt"));
  EXPECT_EQ(BaseUtil::getPath("r.txt"), res.path() + "r.txt");
  EXPECT_FALSE(BaseUtil::hasResFile("missing.txt"));
  // When nothing is found getPath hands back the name unchanged, so its result alone does not
  // prove that the file exists.
  EXPECT_EQ(BaseUtil::getPath("missing.txt"), "missing.txt");
}

TEST_F(BaseUtilFiles, FailedWriteLeavesTheOldFileWhole) {
  // A name so long that no copy beside it can be made (the copy's name
  // passes the longest a folder entry may have): the write fails before the
  // rename, and the old file must survive untouched.
  const std::string name(250, 'k');
  // 250 characters fit the usual limit of 255 bytes for a name, so the old file can be created,
  // but the five left are too few for the copy's suffix.
  base_test::writeBytes(save.file(name), {'o', 'l', 'd'});
  testing_support::LogCapture log;
  EXPECT_EQ(BaseUtil::writeFile(name.c_str(), "new!", 4), -1);
  EXPECT_EQ(base_test::readBytes(save.file(name)), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_TRUE(log.contains("cannot create a copy"));
}

TEST_F(BaseUtilFiles, APlantedLinkBesideTheFileIsNeverWrittenThrough) {
  namespace fs = std::filesystem;
  testing_support::TempDir elsewhere;
  elsewhere.write("victim.txt", "precious");
  // The link bears the file's name plus ".tmp". Opening that name for writing would follow the
  // link and overwrite the file in the other folder.
  fs::create_symlink(elsewhere.file("victim.txt"), save.file("keep.bin.tmp"));
  ASSERT_EQ(BaseUtil::writeFile("keep.bin", "new!", 4), 0);
  EXPECT_EQ(base_test::readBytes(elsewhere.file("victim.txt")),
            (std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
  EXPECT_EQ(base_test::readBytes(save.file("keep.bin")), (std::vector<uint8_t>{'n', 'e', 'w', '!'}));
  // symlink_status looks at the entry itself, so a link moved into place under this name would be
  // noticed.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save.file("keep.bin"))));
}

// Copies that writes cut short left beside a file go once they are a minute
// old; a younger one may be another game's, being written now.
TEST_F(BaseUtilFiles, LeftoverCopiesGoOnceTheyAreOld) {
  namespace fs = std::filesystem;
  const std::string old[] = {"keep.bin.tmp", "keep.bin.tmp-12-00ab", "keep.bin.tmp-999-ffff"};
  for (const std::string& name : old) base_test::writeBytes(save.file(name), {1});
  // The link's target does not exist, so its age can only come from the link itself; following it
  // would fail.
  fs::create_symlink("/nowhere", save.file("keep.bin.tmp-link"));
  base_test::writeBytes(save.file("keep.bin.tmp-7-young"), {2});
  base_test::writeBytes(save.file("other.bin.tmp-3-0"), {3});
  base_test::writeBytes(save.file("keep.bin"), {4});
  fs::create_directory(save.file("keep.bin.tmp-folder"));
  // The young copy is left out of this list on purpose and keeps its fresh time.
  for (const char* name : {"keep.bin.tmp", "keep.bin.tmp-12-00ab", "keep.bin.tmp-999-ffff", "keep.bin.tmp-link",
                           "other.bin.tmp-3-0", "keep.bin", "keep.bin.tmp-folder"})
    age(save.file(name), BaseUtil::kLeftoverCopySeconds + 5);
  // Four go: the three names in `old` and the link. Though just as old, keep.bin itself, the copy
  // beside other.bin and the folder stay.
  EXPECT_EQ(BaseUtil::removeLeftoverCopies(save.file("keep.bin")), 4);
  EXPECT_EQ(namesIn(save.path()),
            (std::vector<std::string>{"keep.bin", "keep.bin.tmp-7-young", "keep.bin.tmp-folder", "other.bin.tmp-3-0"}));
}

TEST_F(BaseUtilFiles, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
  ASSERT_EQ(BaseUtil::writeFile("keep.bin", "old", 3), 0);
  const std::string big(64 * 1024, 'x');
  rlimit before{};
  // Writing past this limit raises SIGXFSZ, which ends the process by default, so writeFile has to
  // turn it into an ordinary error.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // Only the soft limit is lowered. The hard one stays, because without it the old value could not
  // be restored.
  small.rlim_cur = 4096;  // as `ulimit -f 4` would
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing_support::LogCapture log;
  const int result = BaseUtil::writeFile("keep.bin", big.data(), static_cast<int>(big.size()));
  // Restored before the first check, as the limit holds for the whole process and would also hit
  // files written later.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(result, -1);
  // 65536 bytes run into the limit of 4096 partway, while the copy is being written, so the old
  // content must still be whole.
  EXPECT_EQ(base_test::readBytes(save.file("keep.bin")), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(namesIn(save.path()), std::vector<std::string>{"keep.bin"}) << "the cut copy is removed";
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "writeFileReplacing"));
}

}  // namespace
