// Resources read in place from a zip archive, and what a damaged or hostile
// archive, or a file too large for its kind, comes to: a log line and a
// missing file, never a read outside the archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineScope.h"
#include "TestSupport.h"
#include "ZipBuilder.h"
#include "eng/platform/FileUtils.h"

using eng::FileUtils;
using testing_support::ZipMember;

namespace {

// The 64-bit type keeps products and comparisons of file sizes from being done in a narrower one.
constexpr uint64_t kMiB = 1024 * 1024;

// FileUtils is a singleton, so a root or search path set by a test stays until it is replaced;
// tests therefore set both, mostly through use(). Members are destroyed in reverse order, so the
// engine scope outlives the temporary folder and the log capture.
struct ArchiveTest : ::testing::Test {
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  FileUtils& files = FileUtils::instance();

  // The archive as the resource root, searched in res_game/data and res_game.
  std::string use(const std::vector<ZipMember>& members) {
    // The file name is the same on every call. Cases in a loop thus depend on setResourceRoot
    // taking up the new contents although the path has not changed, and on the archive being
    // written before the root is set.
    const std::string zip = dir.file("game.zip");
    testing_support::writeZip(zip, members);
    files.setResourceRoot(zip);
    files.setSearchPaths({"res_game/data", "res_game"});
    return zip;
  }
  std::string read(const std::string& name) {
    std::string text;
    // The marker keeps a failed read apart from a file that was read and is empty.
    return files.readString(name, text) ? text : "<unread>";
  }
};

}  // namespace

TEST_F(ArchiveTest, ResourcesAreReadInPlaceAtTheTopOrUnderAssets) {
  for (const std::string prefix : {"", "assets/"}) {
    SCOPED_TRACE(prefix);
    const std::string zip = use({{prefix + "res_game/data/a.csv", "1,2\n"},
                                 {prefix + "res_game/data/sub/b.txt", "deeper", 0},
                                 {prefix + "res_game/c.txt", std::string(5000, 'c')},
                                 {"other/d.txt", "beside"}});
    EXPECT_TRUE(files.resourceRootIsArchive());
    // The folder in which res_game was found becomes part of the root, so with the second prefix
    // paths start with game.zip/assets/.
    EXPECT_EQ(files.resourceRoot(), zip + "/" + prefix);
    EXPECT_EQ(files.fullPathForFilename("a.csv"), zip + "/" + prefix + "res_game/data/a.csv");
    EXPECT_EQ(read("a.csv"), "1,2\n");
    EXPECT_EQ(read("sub/b.txt"), "deeper");  // stored, not deflated
    // This file is not in res_game/data, so it is found only through the second search path.
    EXPECT_EQ(read("c.txt"), std::string(5000, 'c'));
    // The member exists in the archive but lies under neither search path.
    EXPECT_FALSE(files.isResourceFile("d.txt"));
    EXPECT_EQ(read("missing.txt"), "<unread>");
    // The listing does not descend: sub/b.txt is left out.
    EXPECT_EQ(files.filesIn(zip + "/" + prefix + "res_game/data"),
              std::vector<std::string>{zip + "/" + prefix + "res_game/data/a.csv"});
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  // An empty log also means that the lookup of missing.txt wrote nothing.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ArchiveTest, HostileMembersAreLeftOutOrRefusedAndTheRestStillReads) {
  struct Case {
    const char* what;
    ZipMember member;
    std::string name;  // read through the search paths
    std::string logged;
  };
  ZipMember wrongMethod{"res_game/packed.txt", "bzip2 in name only"};
  // Only the declared method is changed, and the reader has to refuse the member on that alone.
  wrongMethod.method = 12;
  // After its name and text a member gives its method (8 deflated, 0 stored), then optionally a
  // checksum and a declared size that replace the true ones. So 100000 bytes declared as 10 must
  // stop at the declared size, and "abc" declared as 100 must be noticed as ending after 3.
  const std::vector<Case> cases = {
      {"a wrong checksum", {"res_game/crc.txt", "hello there", 8, 0x1234u}, "crc.txt", "CRC error"},
      {"stored with a wrong checksum", {"res_game/crc.txt", "hello there", 0, 0x1234u}, "crc.txt", "CRC error"},
      {"inflating past its size",
       {"res_game/big.txt", std::string(100000, 'a'), 8, {}, 10},
       "big.txt",
       "holds more than the 10 bytes it declares"},
      {"stored past its size",
       {"res_game/big.txt", std::string(1000, 'a'), 0, {}, 10},
       "big.txt",
       "holds more than the 10 bytes it declares"},
      {"ending before its size",
       {"res_game/short.txt", "abc", 8, {}, 100},
       "short.txt",
       "ends after 3 of the 100 bytes it declares"},
      {"a step up", {"res_game/../escape.txt", "out"}, "../escape.txt", "names a place outside the archive"},
      {"an absolute name", {"/res_game/abs.txt", "out"}, "abs.txt", "names a place outside the archive"},
      {"a backslash", {"res_game\\..\\bs.txt", "out"}, "bs.txt", "names a place outside the archive"},
      {"a drive letter", {"C:/res_game/drive.txt", "out"}, "drive.txt", "names a place outside the archive"},
      {"another packing", wrongMethod, "packed.txt", "is packed neither stored nor deflated"},
  };
  // A file beside the archive that an escaping name would reach.
  dir.write("escape.txt", "outside");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One capture serves the whole test, so without this a line from an earlier case could satisfy
    // the check.
    log.clear();
    use({{"res_game/good.txt", "fine"}, c.member});
    EXPECT_EQ(read(c.name), "<unread>");
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "no log" : log.lines().back());
    // The sound member shares the archive with the bad one, so this shows that a bad member costs
    // only itself.
    EXPECT_EQ(read("good.txt"), "fine");
  }
  // From game.zip/res_game two steps up lead to the folder that holds the archive, where
  // escape.txt really exists. A plain path join would find it.
  EXPECT_EQ(read("../../escape.txt"), "<unread>");
}

TEST_F(ArchiveTest, ADamagedArchiveHoldsNoFilesAndSaysSoOnce) {
  const std::string good = testing_support::buildZip({{"res_game/a.txt", std::string(3000, 'x')}});
  std::string badDirectory = good;
  // A zip ends with this four-byte offset and a two-byte comment length, so the sixth byte from
  // the end is the offset's lowest. Flipping 0x40 shifts it by 64 bytes.
  badDirectory[badDirectory.size() - 6] ^= 0x40;  // the central directory's offset
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"its directory misplaced", badDirectory},
      {"not an archive", "just some text that is no zip archive at all"},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    log.clear();
    dir.write("game.zip", bytes);
    files.setResourceRoot(dir.file("game.zip"));
    files.setSearchPaths({"res_game"});
    // The root still counts as an archive when its contents cannot be used.
    EXPECT_TRUE(files.resourceRootIsArchive());
    // Counted after both root and search paths are set, so a second complaint from the later call
    // would fail here.
    EXPECT_EQ(log.count("is not a zip archive the game can read"), 1);
    EXPECT_FALSE(files.isResourceFile("a.txt"));
    EXPECT_EQ(read("a.txt"), "<unread>");
  }
  // One member's local header broken (its data would start elsewhere):
  // that member fails, the others read.
  std::string broken = testing_support::buildZip({{"res_game/good.txt", "fine"}, {"res_game/a.txt", "lost"}});
  // Searching from index 4 passes over the first member's signature at the start and finds the
  // second's. The extra field's length lies 28 bytes into that header, and the data begins after
  // the field, so a 9 there moves the start of the data.
  broken[broken.find("PK\x03\x04", 4) + 28] = 9;  // the length of its extra field
  dir.write("game.zip", broken);
  log.clear();
  files.setResourceRoot(dir.file("game.zip"));
  files.setSearchPaths({"res_game"});
  EXPECT_EQ(read("a.txt"), "<unread>");
  EXPECT_TRUE(log.contains("cannot read " + dir.file("game.zip") + "/res_game/a.txt")) << log.lines().size();
  EXPECT_EQ(read("good.txt"), "fine");

  log.clear();
  use({{"elsewhere/a.txt", "x"}});
  EXPECT_TRUE(log.contains("holds no res_game/ folder"));
}

TEST_F(ArchiveTest, AFileLargerThanItsKindMayBeIsRefusedBeforeItIsRead) {
  namespace fs = std::filesystem;
  // Sparse files: as large as they say, and no disk or memory spent.
  struct Case {
    std::string name;
    uint64_t size;
    bool reads;
  };
  // The limit itself is allowed: 16 MiB of csv reads, one byte more does not. The upper-case name
  // shows that the kind is recognised whatever the case of its extension, and 8 GiB is a size that
  // 32 bits cannot hold.
  const std::vector<Case> cases = {{"table.csv", 16 * kMiB, true},     {"table.csv", 16 * kMiB + 1, false},
                                   {"map.tmx", 8ull << 30, false},     {"PICTURE.PNG", 64 * kMiB + 1, false},
                                   {"song.mp3", 64 * kMiB + 1, false}, {"font.ttc", 64 * kMiB + 1, false}};
  files.setResourceRoot(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " of " + std::to_string(c.size));
    log.clear();
    dir.write(c.name, "");
    fs::resize_file(dir.file(c.name), c.size);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(files.readFile(dir.file(c.name), bytes), c.reads);
    // A refusal must leave the output empty, not partly filled.
    EXPECT_EQ(bytes.size(), c.reads ? c.size : 0u);
    EXPECT_EQ(log.contains("beyond the"), !c.reads);
    // The next case may use the same name, and the large file is not kept longer than needed.
    fs::remove(dir.file(c.name));
  }
  // In an archive the directory's word is checked before anything is unpacked.
  log.clear();
  // Only four bytes are packed, but 17 x 1048576 = 17825792 are declared. The log line checked
  // below shows that the declared size caused the refusal, not the shortfall that unpacking would
  // reveal.
  use({{"res_game/huge.csv", "tiny", 8, {}, 17 * kMiB}});
  EXPECT_EQ(read("huge.csv"), "<unread>");
  EXPECT_TRUE(log.contains("declares 17825792 bytes, beyond the 16 MiB a data file may have: refused"));
}
