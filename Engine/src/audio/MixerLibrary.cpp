/*
 * Opens the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * The first mixerLibrary() call does the whole load, and later calls return the same stored
 * outcome, so a failed load is not tried again. Callers get either a complete table or null.
 */
#include "audio/MixerLibrary.h"

#include <dlfcn.h>

#include "audio/AudioPlatform.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

template <typename F>
bool find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out) ENG_LOGW("SDL_mixer has no %s", name);
  return out != nullptr;
}

bool load(MixerLibrary& m) {
  // Kept loaded for the life of the program: SDL's audio thread may run its code.
  const char* file = audioPlatform().mixerLibrary;
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    ENG_LOGW("cannot load %s: %s", file, dlerror());
    return false;
  }
  bool all = true;
// The lookup stands before && so that it runs even after an earlier miss; the log then names each
// missing function, not just the first.
#define PLINDOR_MIX_FIND(name) all = find(library, "Mix_" #name, m.name) && all
  PLINDOR_MIX_FIND(Init);
  PLINDOR_MIX_FIND(Quit);
  PLINDOR_MIX_FIND(OpenAudio);
  PLINDOR_MIX_FIND(CloseAudio);
  PLINDOR_MIX_FIND(AllocateChannels);
  PLINDOR_MIX_FIND(LoadMUS_RW);
  PLINDOR_MIX_FIND(FreeMusic);
  PLINDOR_MIX_FIND(PlayMusic);
  PLINDOR_MIX_FIND(HaltMusic);
  PLINDOR_MIX_FIND(PauseMusic);
  PLINDOR_MIX_FIND(ResumeMusic);
  PLINDOR_MIX_FIND(PlayingMusic);
  PLINDOR_MIX_FIND(PausedMusic);
  PLINDOR_MIX_FIND(VolumeMusic);
  PLINDOR_MIX_FIND(LoadWAV_RW);
  PLINDOR_MIX_FIND(FreeChunk);
  PLINDOR_MIX_FIND(PlayChannelTimed);
  PLINDOR_MIX_FIND(HaltChannel);
  PLINDOR_MIX_FIND(Playing);
  PLINDOR_MIX_FIND(GetChunk);
  PLINDOR_MIX_FIND(Volume);
  PLINDOR_MIX_FIND(SetPanning);
#undef PLINDOR_MIX_FIND
  return all;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
  static MixerLibrary library{};
  // A function-local static is initialized once, even when several threads arrive together.
  static const bool loaded = load(library);
  return loaded ? &library : nullptr;
}

}  // namespace eng
