// Scripts that start scripts: a chain ends at a stated depth with a log
// line, however many scripts it names.
#include <gtest/gtest.h>

#include <string>

#include "EngineScope.h"
#include "Game/GameScript/ScriptManager.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

namespace {

TEST(ScriptChain, ScriptsStartingOneAnotherStopAtTheDeepestChainWithALogLine) {
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  constexpr int kScripts = 200;
  for (int i = 0; i < kScripts; ++i)
    dir.write("chain_" + std::to_string(i) + ".s", "LoadScript(chain_" + std::to_string(i + 1) + ")\n");
  eng::FileUtils::instance().setSearchPaths({dir.path()});
  ScriptManager* scripts = ScriptManager::Instance();
  scripts->FreeAll();
  testing_support::LogCapture log;
  scripts->StartScript("chain_0.s");
  const int deepest = static_cast<int>(ScriptManager::kDeepestChain);
  EXPECT_NE(scripts->GetScript(("chain_" + std::to_string(deepest - 1) + ".s").c_str()), nullptr);
  EXPECT_EQ(scripts->GetScript(("chain_" + std::to_string(deepest) + ".s").c_str()), nullptr);
  EXPECT_EQ(scripts->GetScriptCount(), ScriptManager::kDeepestChain);
  EXPECT_EQ(log.count("not started"), 1) << testing::PrintToString(log.lines());
  // The chain has ended: a script started afresh runs as deep again.
  scripts->FreeAll();
  scripts->StartScript("chain_100.s");
  EXPECT_NE(scripts->GetScript(("chain_" + std::to_string(100 + deepest - 1) + ".s").c_str()), nullptr);
  scripts->FreeAll();
}

}  // namespace
