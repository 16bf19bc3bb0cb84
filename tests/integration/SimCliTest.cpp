// The sim host as a program: exit statuses, state lines on standard output,
// and the back key on the main menu ending the run as each edition says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/GameScene/BoardRules.h"
#include "HostRun.h"
#include "TestSupport.h"

namespace {

using SimRun = HostRun;

// Runs plindor-sim with `args`, feeding `script` on standard input.
SimRun sim(const std::string& args, const std::string& script) { return runScript(PLINDOR_SIM_BINARY, args, script); }

// FNV-1a, 64 bits: a hash that is the same on every machine.
uint64_t fnv1a64(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3u;
  return h;
}

int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Width and height from a PNG's header; {0, 0} when the file is no PNG.
std::pair<int, int> pngSize(const std::string& file) {
  unsigned char head[24] = {};
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {0, 0};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n != sizeof head || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto big = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {big(16), big(20)};
}

}  // namespace

TEST(SimCli, StateLinesAreAllThatStandardOutputCarries) {
  SimRun r = sim("--seed 3", "# comment\n\nwait 1\nstate\nframes 2\nstate\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out), 2);
  EXPECT_EQ(r.out.rfind("{\"frame\":60,\"level\":1,", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("{\"frame\":62,"), std::string::npos);
}

TEST(SimCli, ABadLineStopsTheRunWithStatusTwo) {
  for (const char* script : {"state\njump 3\nstate\n", "wait x\n", "tap 1\n", "tap-node 10/no_such_button\n",
                             "key home\n", "key 5\n", "hover 1\n", "hover a b\n"}) {
    SimRun r = sim("", script);
    EXPECT_EQ(r.status, 2) << script;
  }
  EXPECT_EQ(lines(sim("", "state\njump 3\nstate\n").out), 1);
}

TEST(SimCli, BackKeyOnTheMainMenuEndsTheRunAsTheEditionSays) {
  // These editions end the process; the others ask the host to close.
  for (const char* edition : {"pelby", "rendaq"}) {
    SimRun r = sim(std::string("--edition ") + edition, "wait 4.5\nkey back\nstate\n");
    EXPECT_EQ(r.status, 0) << edition;
    EXPECT_EQ(lines(r.out), 0) << edition;
  }
  SimRun asks = sim("--edition kulmet", "wait 4.5\nkey back\nstate\n");
  EXPECT_EQ(asks.status, 0);
  EXPECT_EQ(lines(asks.out), 0);
  // Any other edition: nothing happens, the run goes on.
  SimRun stays = sim("--edition other", "wait 4.5\nkey back\nstate\n");
  EXPECT_EQ(stays.status, 0);
  EXPECT_EQ(lines(stays.out), 1);
}

TEST(SimCli, ScreenshotsNeedNoDisplay) {
  testing_support::TempDir dir;
  SimRun r = sim("--demo", "frames 3\nscreenshot " + dir.file("shot.png") + "\n");
  EXPECT_EQ(r.status, 0);
  FILE* f = std::fopen(dir.file("shot.png").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
}

TEST(SimCli, TheDataFolderItMakesGoesWithTheRunOneItIsGivenStays) {
  namespace fs = std::filesystem;
  // The run ends with its script, or the game ends the process (the back key).
  for (const std::string script : {"wait 4.5\nstate\n", "wait 4.5\nkey back\nstate\n"}) {
    testing_support::TempDir tmp, given;
    given.write("script.txt", script);
    const std::string input = " < " + given.file("script.txt");
    SimRun r = shell("TMPDIR=" + tmp.path() + " " + PLINDOR_SIM_BINARY + " --log" + input + " 2>&1");
    EXPECT_EQ(r.status, 0);
    const std::string said = "data folder for this run: ";
    const size_t at = r.out.find(said);
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string folder = r.out.substr(at + said.size(), r.out.find('\n', at) - at - said.size());
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(tmp.path()).parent_path()) << folder;
    EXPECT_TRUE(fs::is_empty(tmp.path())) << folder;

    EXPECT_EQ(shell(std::string(PLINDOR_SIM_BINARY) + " --data-dir " + given.path() + input).status, 0);
    EXPECT_TRUE(fs::exists(given.file("Plindor.sav"))) << script;
  }
}

TEST(SimCli, OneSeedPlaysOneScriptTheSameWayEveryTime) {
  std::string script = "wait 4.5\ntap-node 10/btn_start\nwait 3\nstate\n";
  for (int column : {0, 2, 4, 6, 8, 1, 3, 5, 7, 9})
    for (int row : {9, 6, 3})
      script += "tap-cell " + std::to_string(column) + " " + std::to_string(row) + "\nwait 0.8\nstate\n";
  const SimRun first = sim("--seed 11", script), again = sim("--seed 11", script), other = sim("--seed 12", script);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(again.status, 0);
  const std::vector<std::string> states = lineList(first.out);
  ASSERT_EQ(states.size(), 31u);
  EXPECT_EQ(lineList(again.out), states);
  // The taps played (the score rose), and the seed is what the run follows.
  EXPECT_GT(nlohmann::json::parse(states.back())["score"].get<int>(), 0) << states.back();
  EXPECT_NE(lineList(other.out), states);
  // Pinned, not only compared: a change of the rules, the draws or the
  // timing alters every game, and then this value, which must be renewed on
  // purpose (the state lines are printed to compare with the old ones).
  EXPECT_EQ(fnv1a64(first.out), 0xf48978ecf3774823u) << first.out;
}

TEST(SimCli, APreviewDrawsOneLayoutAtTheFrameAskedFor) {
  testing_support::TempDir dir;
  const std::string layout = testing_support::testDataDir() + "layouts/pulse30.csb";
  SimRun r = sim("--window 360x640 --preview " + layout + " --anim mid --frame 1 --out " + dir.file("a.png"), "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(pngSize(dir.file("a.png")), std::make_pair(360, 640));
  // What cannot be shown ends the run with status 1 and writes nothing;
  // --preview without --out is a bad argument.
  EXPECT_EQ(sim("--preview " + layout + " --anim none --out " + dir.file("b.png"), "").status, 1);
  EXPECT_EQ(sim("--preview " + dir.file("missing.csb") + " --out " + dir.file("b.png"), "").status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.png")));
  EXPECT_EQ(sim("--preview " + layout, "").status, 2);
}

TEST(SimCli, ASeedFillsTheFirstBoardThatPlindorBalanceDrawsForIt) {
  const uint32_t seed = 4242;
  const SimRun r = sim("--seed " + std::to_string(seed), "wait 4.5\ntap-node 10/btn_start\nwait 5.5\nstate\n");
  ASSERT_EQ(r.status, 0);
  BoardGrid board(10, 10);
  SeededBoardDraws draws(seed);
  std::vector<BoardRules::NewCandy> fill;
  BoardRules::Fill(board, draws, fill);
  std::vector<std::string> rows(10, std::string(10, '.'));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) rows[size_t(y)][size_t(x)] = char('0' + board.At({x, y}));
  EXPECT_EQ(nlohmann::json::parse(r.out)["board"].get<std::vector<std::string>>(), rows);
}

// A touch at any finite point, however far out, is taken and misses the
// board; nothing overflows on the way (the sanitizer build would stop).
TEST(SimCli, ATouchAtAnExtremePointMissesTheBoard) {
  const std::string start = "wait 4.5\ntap-node 10/btn_start\nwait 6\nstate\n";
  const SimRun r =
      sim("--seed 5", start +
                          "tap 1e30 -1e30\nhover -1e30 1e30\ndown 1e38 1e38\nmove -3e38 3e38\nup 1e300 1e300\n"
                          "tap-cell 2147483647 -2147483648\nhover 3e9 -3e9\nwait 2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> states = lineList(r.out);
  ASSERT_EQ(states.size(), 2u) << r.out;
  const auto before = nlohmann::json::parse(states[0]), after = nlohmann::json::parse(states[1]);
  EXPECT_TRUE(before["input"].get<bool>()) << states[0];
  EXPECT_EQ(after["board"], before["board"]);
  EXPECT_EQ(after["score"], before["score"]);
  EXPECT_EQ(after["screens"], before["screens"]);
}

// What the sim cannot run is refused with status 2 and says why: a folder
// as the script, a line longer than any command (never held whole), a seed
// beyond 64 bits, a wait beyond the longest.
TEST(SimCli, AScriptOrASeedItCannotTakeIsRefused) {
  testing_support::TempDir dir;
  dir.write("long.txt", "state\n" + std::string(1 << 20, 'x') + "\nstate\n");
  struct Case {
    std::string args, said;
  };
  for (const Case& c :
       {Case{"--script " + dir.path(), "cannot read " + dir.path() + ": Is a directory"},
        Case{"--script " + dir.file("long.txt"), "line 2: longer than 8192 bytes"},
        Case{"--script /dev/zero", "line 1: longer than 8192 bytes"},
        Case{"--seed 18446744073709551616", "--seed: needs a whole number from 0 to 18446744073709551615"},
        Case{"--seed -1", "--seed: needs a whole number"}}) {
    const HostRun r = runScript(PLINDOR_SIM_BINARY, c.args, "wait 3601\n", dir.file("errors.txt"));
    EXPECT_EQ(r.status, 2) << c.args;
    std::ifstream in(dir.file("errors.txt"));
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find(c.said), std::string::npos) << c.args << "\n" << errors.substr(0, 500);
  }
  EXPECT_EQ(lines(sim("--seed 18446744073709551615", "state\n").out), 1);
  EXPECT_EQ(sim("", "wait 3601\n").status, 2);
}

// A picture that cannot be written whole is an error, and no file is left
// (a full disk, a file-size limit); a frame however far on is the last.
TEST(SimCli, APictureThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  testing_support::TempDir dir;
  const std::string layout = testing_support::testDataDir() + "layouts/pulse30.csb";
  const std::string preview = std::string(PLINDOR_SIM_BINARY) + " --window 360x640 --preview " + layout;
  EXPECT_EQ(shell(preview + " --anim mid --frame 2147483647 --out " + dir.file("last.png") + " 2>/dev/null").status, 0);
  EXPECT_EQ(pngSize(dir.file("last.png")), std::make_pair(360, 640));
  EXPECT_EQ(shell(preview + " --out /dev/full 2>/dev/null").status, 1);
  EXPECT_EQ(sim("--demo", "frames 2\nscreenshot /dev/full\nstate\n").status, 2);
  // Under a limit of 1 KiB a file: the frame's PNG is larger.
  const std::string limited = "ulimit -f 1; ";
  EXPECT_EQ(shell(limited + preview + " --out " + dir.file("cut.png") + " 2>/dev/null").status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("cut.png")));
  const HostRun shot = shell(limited + "printf 'frames 2\\nscreenshot " + dir.file("shot.png") + "\\n' | " +
                             PLINDOR_SIM_BINARY + " --demo 2>/dev/null");
  EXPECT_EQ(shot.status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
}

// A folder that cannot keep a save: the game plays on, and the player is
// told in one line that progress will not be kept.
TEST(SimCli, ADataFolderThatCannotKeepASaveIsSaidAndPlayGoesOn) {
  testing_support::TempDir dir;
  dir.write("a-file", "");
  const HostRun r = shell(std::string(PLINDOR_SIM_BINARY) + " --data-dir " + dir.file("a-file") +
                          " 2>&1 >/dev/null <<'EOF'\nwait 1\nstate\nEOF\n");
  EXPECT_EQ(r.status, 0);
  const std::string said = "plindor-sim: progress will not be kept: " + dir.file("a-file") + " cannot hold a save";
  ASSERT_NE(r.out.find(said), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(said), r.out.rfind(said)) << r.out;
}

namespace {

// plindor-sim started with TMPDIR=`tmp`, its script and its state lines on
// pipes, and every signal at its default: once it has answered a `state`
// line (its data folder is made, the game runs) it gets `signal`. How it
// ended: the signal's number, or -1.
int endBySignal(const std::string& tmp, int signal) {
  int script[2], states[2];
  if (pipe(script) != 0 || pipe(states) != 0) return -1;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, script[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, states[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (int fd : {script[0], script[1], states[0], states[1]}) posix_spawn_file_actions_addclose(&files, fd);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> environment{"TMPDIR=" + tmp};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TMPDIR=", 7) != 0) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The command may be the sim behind an emulator (a cross build): its words.
  std::vector<std::string> words;
  for (std::istringstream in(PLINDOR_SIM_BINARY); in >> words.emplace_back();) {
  }
  words.pop_back();
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  close(script[0]);
  close(states[1]);
  if (spawned == 0) {
    // A write to a closed pipe is what SIGPIPE answers; this process must
    // not end of it when the sim has gone.
    const auto before = std::signal(SIGPIPE, SIG_IGN);
    char answer = 0;
    if (write(script[1], "state\n", 6) == 6 && read(states[0], &answer, 1) == 1) {
      if (signal == SIGPIPE) {
        close(states[0]);
        (void)!write(script[1], "state\n", 6);  // its answer meets no reader
      } else {
        kill(pid, signal);
      }
    } else {
      kill(pid, SIGKILL);
    }
    std::signal(SIGPIPE, before);
  }
  close(script[1]);
  close(states[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

}  // namespace

// The folder the sim made goes when a signal ends it too, and the signal
// still ends it.
TEST(SimCli, TheDataFolderItMakesGoesWhenASignalEndsTheRun) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) {
    testing_support::TempDir tmp;
    EXPECT_EQ(endBySignal(tmp.path(), signal), signal) << strsignal(signal);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << strsignal(signal);
  }
}
