// The save file as others leave it for a game: a second game writing the
// same folder at the same time, and a file the save tool wrote with values
// the game's rules never make.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "HostRun.h"
#include "TestSupport.h"

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two games on one folder, each switching the sound on the main menu (a
// save written a press) many times while the other does: no write of either
// fails, and the folder ends with one whole save and nothing beside it.
TEST(SaveFromOutside, TwoGamesOnOneFolderLoseNoWrite) {
  testing_support::TempDir dir;
  std::string script = "wait 4.5\n";
  for (int i = 0; i < 400; ++i) script += "tap-node 10/btn_sound\nframes 1\n";
  dir.write("script.txt", script);
  const std::string game = std::string(PLINDOR_SIM_BINARY) + " --data-dir " + dir.file("data") + " --script " +
                           dir.file("script.txt") + " >/dev/null 2>";
  const HostRun both =
      shell("mkdir " + dir.file("data") + " && " + seenOpenersSaveCommand(dir.file("data/Plindor.sav")) + game +
            dir.file("first.txt") + " & first=$!; " + game + dir.file("second.txt") +
            "; second=$?; wait $first; echo $? $second");
  EXPECT_EQ(both.out, "0 0\n");
  EXPECT_EQ(fileText(dir.file("first.txt")), "");
  EXPECT_EQ(fileText(dir.file("second.txt")), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("data")))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Plindor.sav"});
  EXPECT_EQ(std::filesystem::file_size(dir.file("data/Plindor.sav")), 1696u);
  // One game's last write, whole (which one's, and so whether the music is
  // on, depends on how the two ran).
  EXPECT_EQ(shell(std::string(PLINDOR_SAVE_BINARY) + " dump " + dir.file("data/Plindor.sav") + " >/dev/null").status,
            0);
}

// A slot the save tool set outside what the game's rules keep it in is read
// as a new player's value, with a line in the log; a value in range stays.
TEST(SaveFromOutside, SlotValuesOutsideTheirRangeAreReadAsANewPlayers) {
  struct Case {
    const char* slots;
    const char* field;
    int read;
    bool refused;
  };
  const Case cases[] = {
      {"8=2147483647", "level", 1, true},
      {"8=0", "level", 1, true},
      {"8=2147483646", "level", 2147483646, false},
      {"4=-1", "diamonds", 0, true},
      {"4=2147483647", "diamonds", INT_MAX, false},
      {"5=-3", "bomb", 2, true},
      {"6=-2147483648", "shuffle", 2, true},
      {"7=9", "paint", 9, false},
      {"9=-1", "best", 0, true},
      {"10=-5", "score", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    testing_support::TempDir dir;
    dir.write("script.txt", "wait 4.5\nstate\n");
    const HostRun r = shell(std::string(PLINDOR_SAVE_BINARY) + " set " + dir.file("Plindor.sav") + " " + c.slots +
                            " 2>/dev/null && " + PLINDOR_SIM_BINARY + " --data-dir " + dir.path() + " --script " +
                            dir.file("script.txt") + " 2>" + dir.file("errors.txt"));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out)[c.field], c.read);
    const std::string slot = std::string(c.slots).substr(0, std::string(c.slots).find('='));
    const std::string said = fileText(dir.file("errors.txt"));
    EXPECT_EQ(said.find("slot " + slot + " (") != std::string::npos, c.refused) << said;
  }
}

}  // namespace
