// Step search on a full board, and the save file's write and read.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/BaseStepPathFinder.h"
#include "Base/BaseStream.h"
#include "EngineScope.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace {

void openBoard(BaseStepPathFinder* f) {
  f->InitMapData(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) f->SetPass({static_cast<float>(x), static_cast<float>(y)}, true);
}

// A 10 x 10 board of one colour: the search visits every cell, many twice.
void BM_FindAllPath_10x10_OneColour(benchmark::State& state) {
  BaseStepPathFinder* f = BaseStepPathFinder::Instance();
  openBoard(f);
  std::vector<eng::Vec2> out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f->FindAllPath({5, 5}, 60, &out));
  }
  f->FreeMapData();
  state.counters["cells"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FindAllPath_10x10_OneColour);

// What one touch on the board costs: grid set-up, search, release.
void BM_TouchSearchCycle_10x10(benchmark::State& state) {
  BaseStepPathFinder* f = BaseStepPathFinder::Instance();
  std::vector<eng::Vec2> out;
  for (auto _ : state) {
    openBoard(f);
    benchmark::DoNotOptimize(f->FindAllPath({0, 9}, 60, &out));
    f->FreeMapData();
  }
}
BENCHMARK(BM_TouchSearchCycle_10x10);

struct SaveFolder {
  testing_support::EngineScope engine;
  std::string dir = (std::filesystem::temp_directory_path() / ("plindor-bench-" + std::to_string(getpid()))).string();
  SaveFolder() {
    eng::setLogLevel(eng::LogLevel::Warning);
    eng::FileUtils::instance().setWritablePath(dir);
  }
  ~SaveFolder() { std::filesystem::remove_all(dir); }
};

// The real thing: written beside the old file, flushed to disk, renamed.
void BM_SaveWriteThenRead(benchmark::State& state) {
  SaveFolder folder;
  SaveManager* save = SaveManager::Instance();
  save->ResetToDefaults();
  for (auto _ : state) {
    save->WriteData();
    benchmark::DoNotOptimize(save->ReadData());
  }
}
BENCHMARK(BM_SaveWriteThenRead)->Unit(benchmark::kMicrosecond);

// Encoding and decoding alone, without the disk.
void BM_SaveEncodeDecodeInMemory(benchmark::State& state) {
  SaveManager* save = SaveManager::Instance();
  save->ResetToDefaults();
  for (auto _ : state) {
    OutputStream out("unused.sav");
    save->SaveTo(out);
    InputStream in(std::vector<uint8_t>(out.bytes()));
    out.discard();
    benchmark::DoNotOptimize(save->LoadFrom(in));
  }
}
BENCHMARK(BM_SaveEncodeDecodeInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
