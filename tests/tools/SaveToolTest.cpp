/*
 * Runs the save tool against a save file that SaveManager itself wrote, and checks exit status,
 * JSON output and the bytes left on disk. The fixture writes that file into a temporary folder
 * before a test and then resets the manager, so a value seen later must have come from the file.
 * The first cases call RunSaveTool in this process with string streams; the last starts the built
 * program through a shell. Status 0 means done, 1 a file that cannot be used, 2 bad arguments.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Base/BaseStream.h"
#include "EngineScope.h"
#include "Game/GameScene/SaveManager.h"
#include "GameScope.h"
#include "SaveTool.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

Bytes readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

struct Tool : ::testing::Test {
  // The order of the members matters: `file` is built from `dir`, and the manager is fetched after
  // the scopes are up.
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  testing_support::GameScope game;
  SaveManager* save = SaveManager::Instance();
  std::string file = dir.file(SaveManager::kSaveFileName);

  // The game writes a save file with something in every part.
  void SetUp() override {
    eng::FileUtils::instance().setWritablePath(dir.path());
    save->SetNumData(SavNum_Diamond, 40);
    save->SetStrData(SavStr_2, "name");
    save->SnakeIdAdd(3);
    save->BoxAdd(2, 1000);
    ASSERT_TRUE(save->WriteData());
    save->ResetToDefaults();
  }
  int run(std::vector<std::string> args) {
    // Emptied first, so that a check on `out` or `err` sees the latest run alone.
    out.str("");
    err.str("");
    return RunSaveTool(args, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(Tool, DumpShowsTheGamesFileUnscrambled) {
  ASSERT_EQ(run({"dump", file}), 0) << err.str();
  const auto doc = nlohmann::json::parse(out.str());
  ASSERT_EQ(doc["numbers"].size(), 20u);
  EXPECT_EQ(doc["numbers"][0], 0);
  EXPECT_EQ(doc["numbers"][SavNum_Diamond], 40);
  EXPECT_EQ(doc["numbers"][SavNum_Bomb], 2);
  EXPECT_EQ(doc["numbers"][SavNum_Level], 1);
  ASSERT_EQ(doc["strings"].size(), 6u);
  EXPECT_TRUE(doc["strings"][0].is_null());
  EXPECT_EQ(doc["strings"][2], "name");
  EXPECT_EQ(doc["strings"][1], "");
  EXPECT_EQ(doc["unlocked"], nlohmann::json::array({3}));
  EXPECT_EQ(doc["boxes"], nlohmann::json::parse(R"([{"id":2,"open_time":1000}])"));
}

TEST_F(Tool, SetWritesWhatTheGameItselfWouldWrite) {
  ASSERT_EQ(run({"set", file, "4=99", "8=3"}), 0) << err.str();
  // The game's reader accepts the file, with the new values and the rest kept.
  ASSERT_EQ(save->ReadData(), SaveReadResult::Read);
  EXPECT_EQ(save->GetNumData(SavNum_Diamond), 99);
  EXPECT_EQ(save->GetNumData(SavNum_Level), 3);
  EXPECT_STREQ(save->GetStrData(SavStr_2), "name");
  EXPECT_EQ(save->BoxGetCount(), 1);
  // And writing it again from the game gives the same bytes.
  const Bytes fromTool = readAll(file);
  // The tool's bytes have to be read before this call, which writes over the same file. It also
  // needs the ReadData above, since SetUp left the manager at its defaults.
  ASSERT_TRUE(save->WriteData());
  EXPECT_EQ(readAll(file), fromTool);
  EXPECT_EQ(eng::FileUtils::instance().writablePath(), dir.path());  // restored
}

TEST_F(Tool, SetOnAMissingFileStartsFromANewPlayer) {
  const std::string fresh = dir.file("fresh.sav");
  ASSERT_EQ(run({"set", fresh, "5=0"}), 0);
  EXPECT_EQ(fs::file_size(fresh), 1696u);
  ASSERT_EQ(run({"dump", fresh}), 0);
  EXPECT_EQ(nlohmann::json::parse(out.str())["numbers"][5], 0);
}

TEST_F(Tool, BadArgumentsExitWithStatusTwoAndTouchNothing) {
  const Bytes before = readAll(file);
  // The dump has 20 numbers, yet index 0 is refused as well as 20, the first past the end. The
  // last row puts a bad assignment after a good one: a tool that wrote while still parsing would
  // change the file.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"dump"},
      {"frobnicate", file},
      {"set", file},
      {"set", file, "4"},
      {"set", file, "0=1"},
      {"set", file, "20=1"},
      {"set", file, "x=1"},
      {"set", file, "4=1.5"},
      {"set", file, "4=99999999999"},
      {"set", file, "4=1", "=3"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args.size() > 2 ? args.back() : (args.empty() ? "" : args[0]));
    EXPECT_EQ(run(args), 2);
    EXPECT_FALSE(err.str().empty());
  }
  EXPECT_EQ(readAll(file), before);
}

TEST_F(Tool, DamagedOrMissingFilesAreReportedNotChanged) {
  fs::resize_file(file, 1000);
  // Taken after the cut, so the later comparisons are with the damaged bytes.
  const Bytes damaged = readAll(file);
  EXPECT_EQ(run({"dump", file}), 1);
  EXPECT_NE(err.str().find("damaged"), std::string::npos);
  EXPECT_EQ(run({"set", file, "4=1"}), 1);
  EXPECT_EQ(readAll(file), damaged);
  EXPECT_FALSE(fs::exists(file + ".damaged"));  // the tool never moves files
  // Dump needs an existing file, unlike set, which starts a new one when the folder is there.
  EXPECT_EQ(run({"dump", dir.file("none.sav")}), 1);
  // A file in a folder that is not there: no folder is made.
  for (const std::string& name : {dir.file("missing/Plindor.sav"), dir.file("missing/deeper/Plindor.sav")}) {
    EXPECT_EQ(run({"set", name, "4=1"}), 1) << name;
    EXPECT_NE(err.str().find("no folder"), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(dir.file("missing")));
  EXPECT_EQ(run({"set", file + "/Plindor.sav", "4=1"}), 1);  // a file where the folder would be
  EXPECT_EQ(readAll(file), damaged);
}

// Runs the program through the shell and appends what it prints, standard error included, to
// `output`, so callers clear the string between runs. Returns the exit status, or -1 when the pipe
// cannot be opened or the shell did not exit normally.
int runBinary(const std::string& args, std::string* output) {
  const std::string cmd = std::string(PLINDOR_SAVE_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output->append(buf.data(), n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Tool, TheBinaryRunsOnAFileTheGameWrote) {
  std::string text;
  // The single quotes keep a path with spaces in one argument.
  ASSERT_EQ(runBinary("set '" + file + "' 9=500", &text), 0) << text;
  text.clear();
  ASSERT_EQ(runBinary("dump '" + file + "'", &text), 0) << text;
  EXPECT_EQ(nlohmann::json::parse(text)["numbers"][9], 500);
  text.clear();
  EXPECT_EQ(runBinary("set '" + file + "' nine=1", &text), 2);
}

}  // namespace
