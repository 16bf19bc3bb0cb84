/*
 * Covers finding files by name through an ordered list of folders, and the setup of the writable
 * folder. The fixture writes a small tree into a temporary directory, makes that the resource root
 * and then searches res/ui, res/img and res in this order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineScope.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

using eng::FileUtils;

namespace {
struct SearchPathFixture : ::testing::Test {
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  void SetUp() override {
    dir.write("res/ui/a.txt", "ui");
    dir.write("res/a.txt", "root");
    dir.write("res/b.txt", "root-b");
    dir.write("res/img/sub/c.txt", "nested");
    FileUtils::instance().setResourceRoot(dir.path());
    FileUtils::instance().setSearchPaths({"res/ui", "res/img", "res"});
  }
};
}  // namespace

TEST_F(SearchPathFixture, FirstFolderHoldingTheNameWins) {
  auto& fu = FileUtils::instance();
  std::string s;
  // a.txt lies in res/ui and in res, and the earlier folder hides the later one. b.txt is only in
  // res, the last folder tried, and sub/c.txt is joined to res/img.
  ASSERT_TRUE(fu.readString("a.txt", s));
  EXPECT_EQ(s, "ui");
  ASSERT_TRUE(fu.readString("b.txt", s));
  EXPECT_EQ(s, "root-b");
  ASSERT_TRUE(fu.readString("sub/c.txt", s));
  EXPECT_EQ(s, "nested");
  EXPECT_EQ(fu.fullPathForFilename("a.txt"), dir.path() + "res/ui/a.txt");
}

TEST_F(SearchPathFixture, MissingNameComesBackUnchangedAndReadsFail) {
  auto& fu = FileUtils::instance();
  EXPECT_EQ(fu.fullPathForFilename("nope.txt"), "nope.txt");
  // Filled beforehand to show that a failed read empties the string.
  std::string s = "stale";
  EXPECT_FALSE(fu.readString("nope.txt", s));
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(fu.isResourceFile("nope.txt"));
}

TEST_F(SearchPathFixture, SearchPathsAreStoredWithTrailingSeparator) {
  for (const auto& p : FileUtils::instance().searchPaths()) {
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back(), '/');
    // With start position 0, rfind can only match at the very beginning, so this tests for the
    // prefix.
    EXPECT_EQ(p.rfind(dir.path(), 0), 0u) << p;
  }
}

TEST(WritablePath, EndsWithSeparatorAndIsCreated) {
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  auto& fu = FileUtils::instance();
  // Given without a trailing separator and naming a folder that does not exist yet.
  fu.setWritablePath(dir.path() + "save");
  EXPECT_EQ(fu.writablePath(), dir.path() + "save/");
  EXPECT_TRUE(std::filesystem::is_directory(fu.writablePath()));
}
