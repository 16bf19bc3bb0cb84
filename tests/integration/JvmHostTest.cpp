// The Java host as a program: the game inside a Java VM through
// libplindor.so, driven by sim scripts, playing as plindor-sim does. The VM
// runs with -Xcheck:jni, so any JNI misuse is reported on standard error.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "BoardModel.h"
#include "GameHarness.h"
#include "HostRun.h"

namespace {

const std::string kJvm = std::string("PLINDOR_JVM_FLAGS=-Xcheck:jni ") + PLINDOR_JVM_SCRIPT;

std::string contentOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A cell of the largest group on the board, if any group is left.
std::optional<board_model::Cell> largestGroup(const board_model::Rows& rows) {
  std::optional<board_model::Cell> best;
  size_t most = 1;
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[r].size()); ++c)
      if (const size_t n = board_model::group(rows, c, r).size(); n > most) most = n, best = board_model::Cell{c, r};
  return best;
}

// Finds a script that clears level 1: played in-process, the largest group
// each time, on the first seed with which that passes. Every wait is written
// as its exact number of frames, and a state line follows each move.
struct LevelScript : GameHarness {
  // Frames until the board takes the next touch (a next level's included).
  long framesUntilSettled() {
    for (long n = 1; n <= 60 * 20; ++n) {
      frames(1);
      const nlohmann::json s = state();
      if (s["input"] == true && s["moving"] == false) return n;
    }
    return -1;
  }

  // The script, or empty when greedy play fails the level with this seed.
  std::string playLevelOne(uint32_t seed) {
    launch("pelby", seed);
    std::string script = "wait 4.2\ntap-node 10/btn_start\n";
    run(script);
    for (int move = 0; move < 80; ++move) {
      const long settled = framesUntilSettled();
      if (settled < 0) return "";
      script += "frames " + std::to_string(settled) + "\nstate\n";
      const nlohmann::json s = state();
      if (s["level"] == 2) return script;
      const auto cell = largestGroup(s["board"].get<board_model::Rows>());
      if (!cell) return "";
      const std::string tap = "tap-cell " + std::to_string(cell->first) + " " + std::to_string(cell->second);
      run(tap);
      script += tap + "\n";
    }
    return "";
  }
};

}  // namespace

// The Java host reads the resources from the packed archive, the sim from the folder.
TEST_F(LevelScript, ASeededLevelPlaysTheSameThroughJniAsInTheSim) {
  std::string script;
  uint32_t seed = 1;
  for (; seed <= 20 && script.empty(); ++seed) script = playLevelOne(seed);
  ASSERT_FALSE(script.empty()) << "no seed up to 20 lets greedy play pass level 1";
  const std::string args = "--seed " + std::to_string(seed - 1);
  const HostRun sim = runScript(PLINDOR_SIM_BINARY, args, script);
  testing_support::TempDir logs;
  const HostRun jvm = runScript(kJvm, args + " --res " + PLINDOR_RESOURCE_ZIP, script, logs.file("err"));
  ASSERT_EQ(sim.status, 0);
  EXPECT_EQ(jvm.status, 0) << contentOf(logs.file("err"));
  const std::vector<std::string> states = lineList(sim.out);
  ASSERT_GE(states.size(), 5u);
  EXPECT_EQ(nlohmann::json::parse(states.back())["level"], 2) << states.back();
  EXPECT_EQ(lineList(jvm.out), states);
  EXPECT_EQ(contentOf(logs.file("err")), "");
}

TEST(JvmHost, TheEditionHandedInFromJavaChoosesLayoutsAndTheBackKey) {
  // The back key on the main menu: some editions end the process, some ask
  // the host to close (Java's jniExitApp ends the run after the frame), any
  // other does nothing.
  const struct {
    const char* edition;
    bool asksToClose;
    size_t states;
  } cases[] = {
      {"pelby", false, 1}, {"vomarek1", false, 1}, {"kulmet", true, 1}, {"sorvane2", true, 1}, {"other", false, 2}};
  testing_support::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    auto script = [&](const std::string& host) {
      return "wait 4.5\nstate\nscreenshot " + dir.file(host + "-" + c.edition + ".png") +
             "\nkey back\nframes 1\nstate\n";
    };
    const std::string args = std::string("--log --edition ") + c.edition;
    const HostRun sim = runScript(PLINDOR_SIM_BINARY, args, script("sim"));
    const HostRun jvm = runScript(kJvm, args, script("jvm"), dir.file("err"));
    EXPECT_EQ(jvm.status, 0);
    EXPECT_EQ(lineList(jvm.out).size(), c.states);
    EXPECT_EQ(jvm.out, sim.out);
    const std::string err = contentOf(dir.file("err"));
    EXPECT_EQ(err.find("the game asks the host to close") != std::string::npos, c.asksToClose);
    EXPECT_EQ(err.find("WARNING in native method"), std::string::npos);
    const std::string shot = contentOf(dir.file(std::string("jvm-") + c.edition + ".png"));
    EXPECT_GT(shot.size(), 1000u);
    EXPECT_EQ(shot, contentOf(dir.file(std::string("sim-") + c.edition + ".png")));
  }
  // "kulmet" has a main menu of its own.
  EXPECT_NE(contentOf(dir.file("jvm-kulmet.png")), contentOf(dir.file("jvm-pelby.png")));
  EXPECT_EQ(contentOf(dir.file("jvm-sorvane2.png")), contentOf(dir.file("jvm-pelby.png")));
}

TEST(JvmHost, OptionsAndBadLinesEndTheRunAsInTheSim) {
  testing_support::TempDir dir;
  const struct {
    std::string args, script;
    int status;
    std::string said;
  } cases[] = {
      {"--help", "", 0, ""},
      {"--frobnicate", "", 2, "usage: plindor-jvm"},
      {"--window 16x", "", 2, "needs WxH"},
      {"--script " + dir.file("missing.txt"), "", 2, "plindor-jvm: cannot read " + dir.file("missing.txt")},
      {"", "state\njump 3\nstate\n", 2, "plindor-jvm: line 2: unknown command 'jump'"},
      {"", "wait 4.5\ntap-node 10/no_such_button\n", 2, "plindor-jvm: line 2: no node '10/no_such_button'"},
      {"", "tap-cell 1 1\n", 2, "plindor-jvm: line 1: no board cell (1, 1)"},
      {"", "screenshot " + dir.file("no/such/folder.png") + "\n", 2, "cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args + " / " + c.script);
    const HostRun jvm = runScript(kJvm, c.args, c.script, dir.file("err"));
    EXPECT_EQ(jvm.status, c.status);
    EXPECT_EQ(runScript(PLINDOR_SIM_BINARY, c.args, c.script).status, c.status);
    const std::string err = contentOf(dir.file("err"));
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
  EXPECT_NE(runScript(kJvm, "--help", "").out.find("usage: plindor-jvm [--res PATH]"), std::string::npos);
}

TEST(JvmHost, TheDesktopsKeysAndPointerPlayAsInTheSim) {
  // The main menu's focus, the start button by Enter, the pointer's preview
  // and the cursor's taps and tools, state lines after each.
  const std::string script =
      "wait 4.2\nkey tab\nstate\nkey up\nkey enter\nwait 5\nstate\nhover 100 500\nframes 1\n"
      "key left\nkey up\nkey enter\nwait 2\nstate\nkey b\nkey enter\nwait 2\nstate\nkey 3\nkey p\nwait 1\nstate\n";
  testing_support::TempDir logs;
  const HostRun sim = runScript(PLINDOR_SIM_BINARY, "--seed 5", script);
  const HostRun jvm = runScript(kJvm, "--seed 5", script, logs.file("err"));
  ASSERT_EQ(sim.status, 0);
  EXPECT_EQ(jvm.status, 0) << contentOf(logs.file("err"));
  const std::vector<std::string> states = lineList(sim.out);
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(nlohmann::json::parse(states[0])["focus"], "btn_help");
  EXPECT_EQ(nlohmann::json::parse(states[1])["cursor"], nlohmann::json::array({5, 5}));
  EXPECT_EQ(nlohmann::json::parse(states[4])["screens"], nlohmann::json::array({14})) << "P paused";
  EXPECT_EQ(lineList(jvm.out), states);
  EXPECT_EQ(contentOf(logs.file("err")), "");
}
