// Whole levels played headless with a simple strategy, and the frame time of
// the busiest moment of play (a big clear with fireworks and flying labels)
// drawn as the desktop host draws it: SDL's software renderer at 720 x 1280,
// with only what changed repainted; and as a phone draws it, with OpenGL ES.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "GameLaunch.h"
#include "HostOptions.h"
#include "OffscreenGl.h"
#include "PlindorGame.h"
#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/DamageRenderer.h"
#include "eng/render/FontResolver.h"
#include "eng/render/GlesRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Director.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void frame() { eng::Director::instance().mainLoop(kFrame); }

void tap(eng::Vec2 p) {
  auto& d = eng::Director::instance().getEventDispatcher();
  d.dispatchTouch(eng::TouchPhase::Began, 0, p);
  frame();
  d.dispatchTouch(eng::TouchPhase::Ended, 0, p);
}

// The top half of the board one colour (a 50-candy group), the rest mixed so
// that it holds no group of its own.
void fillHalfBoardOneColour() {
  NpcManager* board = NpcManager::Instance();
  while (board->GetCount(NpcManagerTag_Candy) > 0) board->Free(board->GetList(NpcManagerTag_Candy).front());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      board->LoadByMapGrid(y < 5 ? 1 : 2 + (x + y) % 4, {float(x), float(y)}, NpcManagerTag_Candy);
  board->MapBuffer_Init({10, 10});
}

void startGame(uint32_t seed) {
  eng::setLogLevel(eng::LogLevel::Error);
  host::CommonOptions opts;
  opts.window = eng::Size(720, 1280);
  opts.dataDir = (std::filesystem::temp_directory_path() / "plindor-bench").string();
  host::shutdownGame();  // the engine of the run before, if any (its writes end first)
  std::filesystem::remove_all(opts.dataDir);
  host::configureEngine(opts);
  // Fontconfig reads its whole configuration once an engine starts: a cost
  // of the start, not of the levels (labels are measured only when read, so
  // the first read would otherwise land in the first level).
  eng::FontResolver::instance().resolve("Arial");
  // A player who has seen the tutorial and signed in today: play starts at once.
  SaveManager* save = SaveManager::Instance();
  save->ResetToDefaults();
  save->SetNumData(SavNum_TeachStarted, 1);
  save->SetNumData(SavNum_SignInDay, static_cast<int>(BaseUtil::TimeToDay(BaseUtil::Time())));
  save->WriteData();
  host::writeSavesBehind();  // as the desktop plays
  static std::unique_ptr<sim::PlindorGame> game;
  game = std::make_unique<sim::PlindorGame>("pelby", seed);
  game->launch();
  for (int i = 0; i < 260; ++i) frame();  // past the loading screen
  if (auto c = game->nodeCentre("10/btn_start")) tap(*c);
}

// The largest group on the board, or an empty list.
std::vector<std::pair<int, int>> biggestGroup(const std::vector<std::string>& rows) {
  std::vector<std::pair<int, int>> best;
  if (rows.empty()) return best;
  const int h = int(rows.size()), w = int(rows[0].size());
  std::vector<std::vector<bool>> seen(h, std::vector<bool>(w));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[y][x] || rows[y][x] == '.') continue;
      std::vector<std::pair<int, int>> g, todo{{x, y}};
      seen[y][x] = true;
      while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        g.push_back({cx, cy});
        for (auto [nx, ny] : {std::pair{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}})
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen[ny][nx] && rows[ny][nx] == rows[y][x]) {
            seen[ny][nx] = true;
            todo.push_back({nx, ny});
          }
      }
      if (g.size() > best.size()) best = g;
    }
  return best.size() >= 2 ? best : std::vector<std::pair<int, int>>{};
}

// Plays until `levels` levels have ended (passed or failed and retried).
long playLevels(int levels) {
  long frames = 0;
  int ended = 0;
  SaveManager::Instance()->SetNumData(SavNum_Diamond, 1000000);
  int lastLevel = SaveManager::Instance()->GetNumData(SavNum_Level);
  while (ended < levels && frames < 60L * 60 * 30) {
    GamePlay* gp = GamePlay::Instance();
    if (gp->MenuIsShow(kLayerResult)) {
      if (eng::Node* retry = gp->getChildByTag(kLayerResult)->findDescendantByName("btn_continue")) {
        eng::Size s = retry->getContentSize();
        for (int i = 0; i < 40; ++i, ++frames) frame();  // let the screen finish its pop-in
        tap(retry->convertToWorldSpace({s.width / 2, s.height / 2}));
        ++ended;
      }
    } else if (gp->IsGameInitSucc() && !gp->TopScreen() && !NpcManager::Instance()->Npc_IsMove() &&
               !NpcManager::Instance()->IsFinished()) {
      auto g = biggestGroup(sim::PlindorGame::boardRows());
      if (!g.empty()) tap(gp->GetMap()->PointSwitch_MapGrid2Screen({float(g[0].first), float(g[0].second)}));
    }
    frame();
    ++frames;
    int level = SaveManager::Instance()->GetNumData(SavNum_Level);
    if (level != lastLevel) {
      ++ended;
      lastLevel = level;
    }
  }
  return frames;
}

void BM_PlayWholeLevels(benchmark::State& state) {
  long frames = 0, levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    startGame(42);
    state.ResumeTiming();
    frames += playLevels(3);
    levels += 3;
  }
  state.counters["levels_per_s"] = benchmark::Counter(double(levels), benchmark::Counter::kIsRate);
  state.counters["game_frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  host::shutdownGame();
}
BENCHMARK(BM_PlayWholeLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// 150 frames of the busiest moment, drawn by `renderer` (made ready for a
// new game by `fresh`); `finish` runs after each frame, in its time.
template <typename Fresh, typename Finish>
void busiestFrames(benchmark::State& state, eng::Renderer& renderer, Fresh fresh, Finish finish) {
  double worst = 0, total = 0;
  long counted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    startGame(7);
    fresh();
    eng::Director::instance().setRenderer(&renderer);
    while (!GamePlay::Instance()->IsGameInitSucc()) frame();
    fillHalfBoardOneColour();  // a 50-candy clear, a combo banner, fireworks
    tap(GamePlay::Instance()->GetMap()->PointSwitch_MapGrid2Screen({0, 0}));
    finish();
    state.ResumeTiming();
    for (int i = 0; i < 150; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      frame();
      finish();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      worst = std::max(worst, ms);
      total += ms;
      ++counted;
    }
    eng::Director::instance().setRenderer(nullptr);
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["mean_frame_ms"] = total / double(counted);
  host::shutdownGame();
}

void BM_BusiestFrameRendered(benchmark::State& state) {
  auto screen = eng::SdlRenderer::createOffscreen(720, 1280);
  eng::DamageRenderer renderer(*screen);
  // A new game: nothing of the last one's frame is kept.
  busiestFrames(
      state, renderer, [&] { renderer.forceFullFrame(); }, [] {});
}
BENCHMARK(BM_BusiestFrameRendered)->Unit(benchmark::kMillisecond)->Iterations(3);

// The OpenGL ES renderer on an offscreen context at 720 x 1280 (Mesa's
// llvmpipe here), null with the reason given to the benchmark when none.
struct OffscreenGles {
  std::unique_ptr<host::OffscreenGl> context;
  std::unique_ptr<eng::GlesRenderer> renderer;
  explicit OffscreenGles(benchmark::State& state) {
    std::string error;
    context = host::OffscreenGl::create(720, 1280, error);
    if (context) renderer = eng::GlesRenderer::create();
    if (!renderer) state.SkipWithError(("no OpenGL ES context: " + error).c_str());
  }
};

// The busiest frame drawn whole by the OpenGL ES renderer, as a phone draws
// it, waiting for the GPU each frame; and the first frame after the context
// is lost on the board, when every picture it shows is decoded and uploaded
// again and every text rendered again.
void BM_BusiestFrameGles(benchmark::State& state) {
  OffscreenGles gles(state);
  if (gles.renderer)
    busiestFrames(
        state, *gles.renderer, [] {}, [] { glFinish(); });
}
BENCHMARK(BM_BusiestFrameGles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstFrameInANewContext(benchmark::State& state) {
  OffscreenGles offscreen(state);
  if (!offscreen.renderer) return;
  auto& context = offscreen.context;
  eng::GlesRenderer* gles = offscreen.renderer.get();
  std::string error;
  startGame(7);
  eng::Director::instance().setRenderer(gles);
  while (!GamePlay::Instance()->IsGameInitSucc()) frame();
  for (int i = 0; i < 60; ++i) frame();
  glFinish();
  double steady = 0;
  size_t pictures = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t0 = std::chrono::steady_clock::now();
    frame();
    glFinish();
    steady = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    pictures = gles->cachedTextureCount();
    bytes = gles->textureBytes();
    context.reset();
    context = host::OffscreenGl::create(720, 1280, error);
    if (!context || !gles->adoptCurrentContext()) {
      state.SkipWithError(("no new OpenGL ES context: " + error).c_str());
      break;
    }
    state.ResumeTiming();
    frame();
    glFinish();
  }
  eng::Director::instance().setRenderer(nullptr);
  state.counters["steady_frame_ms"] = steady;
  state.counters["pictures"] = double(pictures);
  state.counters["gpu_mib"] = double(bytes) / (1 << 20);
  offscreen.renderer.reset();
  host::shutdownGame();
}
BENCHMARK(BM_FirstFrameInANewContext)->Unit(benchmark::kMillisecond)->Iterations(5);

// The mouse crossing the board: every move to a new cell works out what a
// click there would clear and outlines it (half the board one colour, so
// the biggest group is 50 candies).
void BM_HoverAcrossTheBoard(benchmark::State& state) {
  startGame(7);
  while (!GamePlay::Instance()->IsGameInitSucc()) frame();
  fillHalfBoardOneColour();
  BaseTiledMap* map = GamePlay::Instance()->GetMap();
  auto& dispatcher = eng::Director::instance().getEventDispatcher();
  dispatcher.dispatchMouseMove(map->PointSwitch_MapGrid2Screen({0, 0}));
  if (GamePlay::Instance()->GetAim().Marks().ShownCells().size() != 50) {
    state.SkipWithError("the pointer shows no group: the board takes no touches yet");
    host::shutdownGame();
    return;
  }
  long moves = 0;
  for (auto _ : state) {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x, ++moves)
        dispatcher.dispatchMouseMove(map->PointSwitch_MapGrid2Screen({float(x), float(y)}));
  }
  state.counters["moves_per_s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
  host::shutdownGame();
}
BENCHMARK(BM_HoverAcrossTheBoard)->Unit(benchmark::kMillisecond);

}  // namespace
