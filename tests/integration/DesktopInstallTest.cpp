// cmake --install into a prefix of its own: the files it puts there, each
// checked (the launcher and the AppStream metadata by Debian's validators,
// the icons by their sizes), and the installed game finding its resources
// beside itself wherever the prefix is moved, never in the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRun.h"

namespace fs = std::filesystem;

namespace {

// Kept as text because each entry builds a path and is also parsed into the expected pixel count:
// "48" gives the folder 48x48 and a picture of 48 by 48.
const char* const kIconSizes[] = {"16", "24", "32", "48", "64", "128", "256", "512"};

// The prefix's files, relative to it, sorted; res_game's own files not listed.
std::vector<std::string> installedFiles(const fs::path& prefix) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(prefix)) {
    const std::string rel = fs::relative(e.path(), prefix).string();
    // rfind with position 0 can match only at the start, so this is a prefix test. Anything else
    // put under share/plindor, beside res_game, stays in the list and fails the comparison.
    if (e.is_regular_file() && rel.rfind("share/plindor/res_game/", 0) != 0) out.push_back(rel);
  }
  // Directory iteration has no fixed order, so both sides of a comparison must be sorted.
  std::sort(out.begin(), out.end());
  return out;
}

// Run on the installed and the source res_game alike, so the relative paths compare equal. Names
// are compared, not contents.
std::vector<std::string> filesBelow(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
  std::sort(out.begin(), out.end());
  return out;
}

// Width and height from a PNG's header, or 0 x 0.
std::pair<int, int> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // A PNG starts with an 8-byte signature, whose second byte is 'P', then a 4-byte chunk length,
  // so the first chunk's type, IHDR, begins at byte 12. A missing or short file reads fewer than
  // 24 bytes and ends here too.
  if (in.gcount() != 24 || h[1] != 'P' || h[12] != 'I') return {0, 0};
  // PNG numbers are big-endian: the bytes 0, 0, 2, 0 give 2 << 8 = 512.
  auto be = [&h](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

// Each test gets a fresh install in its own temporary folder, so one test may move or delete files
// without touching the other.
struct DesktopInstall : ::testing::Test {
  void SetUp() override {
    const HostRun r = shell(std::string(PLINDOR_CMAKE) + " --install " + PLINDOR_BUILD_DIR + " --prefix " +
                            prefix.string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
  }
  // The installed game without a display: it says where its resources are, then that it has no display.
  HostRun runInstalled(const fs::path& at, const std::string& args = "--log") {
    // The three variables are removed so that neither a display nor a video driver set in the
    // tester's environment reaches the game.
    return shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + (at / "bin/plindor").string() + " " + args +
                 " 2>&1");
  }
  testing_support::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order.
  fs::path prefix = fs::path(dir.path()) / "prefix";
};

}  // namespace

TEST_F(DesktopInstall, ThePrefixHoldsTheGameItsResourcesLauncherIconsAndMetadata) {
  std::vector<std::string> expected{"bin/plindor", "share/applications/org.plindor.Plindor.desktop",
                                    "share/metainfo/org.plindor.Plindor.metainfo.xml"};
  for (const char* n : kIconSizes)
    expected.push_back(std::string("share/icons/hicolor/") + n + "x" + n + "/apps/org.plindor.Plindor.png");
  std::sort(expected.begin(), expected.end());
  // Whole lists are compared, so an extra installed file fails as surely as a missing one.
  EXPECT_EQ(installedFiles(prefix), expected);
  EXPECT_EQ(filesBelow(prefix / "share/plindor/res_game"), filesBelow(fs::path(PLINDOR_RESOURCE_ROOT) / "res_game"));

  for (const char* n : kIconSizes) {
    const auto [w, h] =
        pngSize(prefix / (std::string("share/icons/hicolor/") + n + "x" + n + "/apps/org.plindor.Plindor.png"));
    // An unreadable icon comes back as 0 x 0, which equals none of the sizes.
    EXPECT_EQ(w, std::stoi(n)) << n;
    EXPECT_EQ(h, std::stoi(n)) << n;
  }
  const HostRun launcher =
      shell("desktop-file-validate " + (prefix / "share/applications/org.plindor.Plindor.desktop").string() + " 2>&1");
  EXPECT_EQ(launcher.status, 0) << launcher.out;
  EXPECT_EQ(launcher.out, "") << "not even a hint";
  const HostRun metadata = shell("appstreamcli validate --no-net " +
                                 (prefix / "share/metainfo/org.plindor.Plindor.metainfo.xml").string() + " 2>&1");
  EXPECT_EQ(metadata.status, 0) << metadata.out;
  EXPECT_NE(metadata.out.find("Validation was successful"), std::string::npos) << metadata.out;
  EXPECT_EQ(metadata.out.find("W:"), std::string::npos) << metadata.out;

  const HostRun version = runInstalled(prefix, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "plindor " PLINDOR_PROJECT_VERSION "\n");
  std::ifstream xml(prefix / "share/metainfo/org.plindor.Plindor.metainfo.xml");
  const std::string text((std::istreambuf_iterator<char>(xml)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<release version=\"" PLINDOR_PROJECT_VERSION "\""), std::string::npos)
      << "the metadata's newest release is the program's version";
}

TEST_F(DesktopInstall, TheInstalledGameReadsItsOwnResourcesWhereverThePrefixGoes) {
  HostRun r = runInstalled(prefix);
  EXPECT_EQ(r.status, 1) << r.out;
  // The closing newline pins the end of the path, so a longer path that merely starts this way
  // does not match.
  EXPECT_NE(r.out.find("plindor: resources from " + (prefix / "share/plindor").string() + "\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("no display available"), std::string::npos) << r.out;

  const fs::path moved = fs::path(dir.path()) / "elsewhere";
  // From here prefix names a folder that is gone; only moved is valid.
  fs::rename(prefix, moved);
  r = runInstalled(moved);
  EXPECT_NE(r.out.find("plindor: resources from " + (moved / "share/plindor").string() + "\n"), std::string::npos)
      << r.out;

  fs::remove_all(moved / "share/plindor");
  r = runInstalled(moved);
  // Normalised as text, since a "." or ".." left in the configured path could keep the search from
  // matching.
  const std::string sourceTree = fs::path(PLINDOR_RESOURCE_ROOT).lexically_normal().string();
  EXPECT_EQ(r.out.find(sourceTree), std::string::npos) << "never the source tree:\n" << r.out;
  // The result depends on the machine: a copy of the game already installed there is found as the
  // fallback. Otherwise the output must be exactly the one error line, naming both places
  // searched.
  if (fs::exists(fs::path(PLINDOR_INSTALLED_RESOURCES) / "res_game")) {
    EXPECT_NE(r.out.find("resources from " PLINDOR_INSTALLED_RESOURCES), std::string::npos) << r.out;
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "plindor: the game's resources (res_game/) are not in " + (moved / "share/plindor").string() +
                         ", " PLINDOR_INSTALLED_RESOURCES "; give their folder with --res DIR\n");
  }
}
