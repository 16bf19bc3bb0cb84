// The game played from its resources packed into one zip archive, as the
// project packs them (Resources.zip) and as a phone's package holds them
// (under assets/, among other members): every state line and every
// screenshot equals the one played from the folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostRun.h"
#include "TestSupport.h"
#include "ZipBuilder.h"

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Played {
  int status = -1;
  std::vector<std::string> states;
  std::vector<std::string> shots;  // the PNG files' bytes
};

// Plays `script` (SHOT stands for a screenshot's file) with seed 9 from
// `resources`, in a fresh data folder or one whose save has seen the openers.
Played play(const std::string& resources, const std::string& script, bool seenOpeners) {
  testing_support::TempDir dir;
  std::string lines;
  int shots = 0;
  for (const std::string& line : lineList(script))
    lines += line == "SHOT" ? "screenshot " + dir.file("shot" + std::to_string(shots++) + ".png") + "\n" : line + "\n";
  dir.write("script.txt", lines);
  const std::string save = seenOpeners ? seenOpenersSaveCommand(dir.file("data/Plindor.sav")) : "";
  const HostRun r =
      shell("mkdir -p " + dir.file("data") + " && " + save + PLINDOR_SIM_BINARY + " --seed 9 --res " + resources +
            " --data-dir " + dir.file("data") + " < " + dir.file("script.txt") + " 2>/dev/null");
  Played p{r.status, lineList(r.out), {}};
  for (int i = 0; i < shots; ++i) p.shots.push_back(fileBytes(dir.file("shot" + std::to_string(i) + ".png")));
  return p;
}

// A new player: the sign-in calendar, the main menu, the tutorial's script.
const char* kNewPlayer =
    "wait 4.2\nstate\nSHOT\ntap-node 15/btn_close\nwait 0.3\ntap-node 10/btn_start\nwait 6\nstate\nSHOT\n"
    "tap 360 300\nwait 0.6\ntap 360 300\nwait 0.6\nstate\nSHOT";
// A game under way: the board, clears, falls, the score.
const char* kPlay =
    "wait 4.5\ntap-node 10/btn_start\nwait 3\nstate\ntap-cell 0 9\nwait 0.8\nstate\ntap-cell 4 6\nwait 0.8\n"
    "state\ntap-cell 7 3\nwait 0.4\nSHOT\nwait 0.4\nstate\nSHOT";

}  // namespace

TEST(ArchivePlay, TheGamePlaysFromAnArchiveExactlyAsFromTheFolder) {
  testing_support::TempDir packages;
  // As a phone's package: the resources under assets/, beside code and a manifest.
  auto members = testing_support::folderMembers(testing_support::resourceRootDir() + "res_game/", "assets/res_game/");
  members.insert(members.begin(), {{"AndroidManifest.xml", "<manifest/>", 0}, {"classes.dex", "dex\n035"}});
  members.push_back({"lib/arm64-v8a/libplindor.so", std::string(4096, '\x7f')});
  testing_support::writeZip(packages.file("game.apk"), members);

  for (const auto& [script, seen] : {std::pair{kNewPlayer, false}, std::pair{kPlay, true}}) {
    SCOPED_TRACE(script);
    const Played folder = play(testing_support::resourceRootDir(), script, seen);
    ASSERT_EQ(folder.status, 0);
    ASSERT_GE(folder.states.size(), 3u);
    for (const std::string& shot : folder.shots) ASSERT_GT(shot.size(), 1000u);
    for (const std::string& archive : {std::string(PLINDOR_RESOURCE_ZIP), packages.file("game.apk")}) {
      SCOPED_TRACE(archive);
      const Played packed = play(archive, script, seen);
      EXPECT_EQ(packed.status, 0);
      EXPECT_EQ(packed.states, folder.states);
      EXPECT_TRUE(packed.shots == folder.shots) << "a screenshot differs";
    }
  }
}
