// The sim host as a program: exit statuses, state lines on standard output,
// and the back key on the main menu ending the run as each edition says.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostRun.h"
#include "TestSupport.h"
#include "Game/GameScene/BoardRules.h"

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
