#include "eng/EngineContext.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "eng/armature/ArmatureDataManager.h"
#include "eng/audio/AudioEngine.h"
#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/base/Ref.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/FontLibrary.h"
#include "eng/render/FontResolver.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "particles/ParticleConfigCache.h"
#include "ui/layout/LayoutCache.h"

namespace eng {
namespace {
EngineContext* g_current = nullptr;

// Every context that exists, so a stale pointer is never used or freed
// twice. Never destroyed: contexts left to the process end stay reachable.
std::vector<EngineContext*>& live() {
  static auto* contexts = new std::vector<EngineContext*>();
  return *contexts;
}

bool isLive(const EngineContext* ctx) { return std::find(live().begin(), live().end(), ctx) != live().end(); }
}  // namespace

void EngineContext::closeLibrariesAtExit() {
  for (EngineContext* ctx : live()) {
    ctx->m_fonts->closeAll();
    ctx->m_fontResolver->clear();
  }
}

EngineContext::EngineContext()
    : m_pool(std::make_unique<AutoreleasePool>()),
      m_files(new FileUtils()),
      m_random(new Random()),
      m_layouts(std::make_unique<layout::LayoutCache>()),
      m_particleConfigs(std::make_unique<ParticleConfigCache>()),
      m_armatures(new ArmatureDataManager()),
      m_fontResolver(new FontResolver()),
      m_fonts(new FontLibrary()),
      m_textures(new TextureCache()),
      m_audio(new AudioEngine()),
      m_director(new Director()) {
  static const bool registered = std::atexit(&EngineContext::closeLibrariesAtExit) == 0;
  (void)registered;
  live().push_back(this);
}

EngineContext::~EngineContext() {
  // Whatever dies now reaches the engine through the current context: this one.
  EngineContext* const before = g_current;
  g_current = this;
  m_director->reset();
  drainPool();
  // The caches and devices go next; the director stays to the end, as any
  // node that dies on the way removes its actions and timers through it.
  m_audio.reset();
  m_textures.reset();
  m_fonts.reset();
  m_fontResolver.reset();
  m_armatures.reset();
  m_particleConfigs.reset();
  m_layouts.reset();
  m_random.reset();
  m_files.reset();
  drainPool();
  m_director.reset();
  m_pool.reset();
  std::erase(live(), this);
  g_current = before == this ? nullptr : before;
}

void EngineContext::drainPool() {
  // Releasing may destroy objects whose destructors hand others to the pool.
  constexpr int kMaxRounds = 64;
  for (int i = 0; i < kMaxRounds && m_pool->size() > 0; ++i) m_pool->drain();
  ENG_ASSERT(m_pool->size() == 0, "EngineContext, objects keep handing others to the release pool: break the cycle");
}

EngineContext* createContext() {
  auto* ctx = new EngineContext();
  g_current = ctx;
  return ctx;
}

void destroyContext(EngineContext* ctx) {
  if (!ctx) ctx = g_current;
  if (!ctx || !isLive(ctx)) return;
  delete ctx;
}

EngineContext* currentContext() { return g_current; }

void setCurrentContext(EngineContext* ctx) {
  ENG_ASSERT(!ctx || isLive(ctx), "setCurrentContext, that context was destroyed: make a new one");
  g_current = ctx && isLive(ctx) ? ctx : nullptr;
}

EngineContext& context() {
  if (!g_current) createContext();
  return *g_current;
}

}  // namespace eng
