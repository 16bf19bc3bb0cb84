#pragma once
// Everything the engine keeps between frames, as one object: the director
// (with its scheduler, action manager and event dispatcher), the release
// pool, file access, the layout cache, the particle descriptions, the
// armature data, audio, the font library and resolver, the texture cache and
// the random numbers.
//
// Contexts are made and destroyed as a whole. Hosts make one at start and
// destroy it before they return; tests make a fresh one per test. The
// registries' own `instance()` fronts reach the current context; when there
// is none, the first of them makes one (left for the process end unless
// someone destroys it; the font libraries are closed at exit all the same).
//
// Objects work with the context that is current while they are used: make
// and drop them while their own context is the current one. Destroying a
// context ends its running scene, drops its listeners, actions and timers,
// drains its release pool, lets go of every cache, closes fonts and audio,
// and only then frees the registries themselves. Objects held elsewhere
// outlive it; a node that dies when no context is left has nothing to
// unschedule.
#include <memory>

namespace eng {

class ArmatureDataManager;
class AudioEngine;
class AutoreleasePool;
class Director;
class FileUtils;
class FontLibrary;
class FontResolver;
class ParticleConfigCache;
class Random;
class TextureCache;
namespace layout {
class LayoutCache;
}

class EngineContext {
 public:
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  AutoreleasePool& releasePool() { return *m_pool; }
  FileUtils& files() { return *m_files; }
  Random& random() { return *m_random; }
  layout::LayoutCache& layouts() { return *m_layouts; }
  ParticleConfigCache& particleConfigs() { return *m_particleConfigs; }
  ArmatureDataManager& armatures() { return *m_armatures; }
  FontResolver& fontResolver() { return *m_fontResolver; }
  FontLibrary& fonts() { return *m_fonts; }
  TextureCache& textures() { return *m_textures; }
  AudioEngine& audio() { return *m_audio; }
  Director& director() { return *m_director; }

 private:
  void drainPool();
  // A process that ends (std::exit) with contexts alive still closes the font
  // libraries they opened, which keep memory no pointer shows.
  static void closeLibrariesAtExit();
  // In the order they are made; each may use those above it.
  std::unique_ptr<AutoreleasePool> m_pool;
  std::unique_ptr<FileUtils> m_files;
  std::unique_ptr<Random> m_random;
  std::unique_ptr<layout::LayoutCache> m_layouts;
  std::unique_ptr<ParticleConfigCache> m_particleConfigs;
  std::unique_ptr<ArmatureDataManager> m_armatures;
  std::unique_ptr<FontResolver> m_fontResolver;
  std::unique_ptr<FontLibrary> m_fonts;
  std::unique_ptr<TextureCache> m_textures;
  std::unique_ptr<AudioEngine> m_audio;
  std::unique_ptr<Director> m_director;
};

// A fresh context, which becomes the current one.
EngineContext* createContext();
// Destroys `ctx` (null: the current one); nothing for a context that is
// already gone. When it was the current one, there is none afterwards.
void destroyContext(EngineContext* ctx = nullptr);
// The current context, or null; never makes one.
EngineContext* currentContext();
// Makes `ctx` (a live context, or null) the current one.
void setCurrentContext(EngineContext* ctx);
// The current context, made on first use when there is none.
EngineContext& context();

}  // namespace eng
