#include "audio/AudioDeviceOpen.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

#include "audio/AudioPlatform.h"
#include "audio/MixerLibrary.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

// ALSA's library writes its errors straight to standard error unless it is
// given a handler; SDL loads the library at run time, so it is reached the
// same way. The library stays loaded for the process, and with it the handler.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* alsa = audioPlatform().alsaLibrary;
  void* lib = alsa ? dlopen(alsa, RTLD_NOW | RTLD_GLOBAL) : nullptr;
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(ignoreAlsaError);
}

// PipeWire's library prints complaints of its own on a machine that has the
// library and not its configuration ("can't load config client.conf"),
// unless its log level says otherwise; it reads the level as SDL starts it.
// While the device opens the level is none, unless the player chose one;
// the variable goes again afterwards, so nothing started later inherits it.
class QuietPipeWire {
 public:
  QuietPipeWire() : m_set(std::getenv("PIPEWIRE_DEBUG") == nullptr) {
    if (m_set) setenv("PIPEWIRE_DEBUG", "0", 0);
  }
  ~QuietPipeWire() {
    if (m_set) unsetenv("PIPEWIRE_DEBUG");
  }
  QuietPipeWire(const QuietPipeWire&) = delete;
  QuietPipeWire& operator=(const QuietPipeWire&) = delete;

 private:
  bool m_set;
};

std::vector<std::string> driversToTry() {
  if (const char* named = SDL_getenv("SDL_AUDIODRIVER"); named && *named) return {named};
  std::vector<std::string> out;
  for (const char* wanted : audioPlatform().drivers)
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
      if (SDL_strcmp(SDL_GetAudioDriver(i), wanted) == 0) out.emplace_back(wanted);
  return out;
}

// A driver that starts may still have no device to open (ALSA without a
// sound card): SDL alone says so, before SDL_mixer and its decoders are
// loaded for nothing.
bool deviceOpens(int frequency, int channels, int chunkSize) {
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = frequency;
  want.format = MIX_DEFAULT_FORMAT;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(chunkSize);
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device == 0) return false;
  SDL_CloseAudioDevice(device);
  return true;
}

}  // namespace

bool openAudioDevice(int frequency, int channels, int chunkSize, std::string& failure) {
  quietAlsa();
  const QuietPipeWire quietPipeWire;
  const std::vector<std::string> drivers = driversToTry();
  failure = drivers.empty() ? "SDL has no sound driver" : "";
  for (const std::string& driver : drivers) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else if (!deviceOpens(frequency, channels, chunkSize)) {
      why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (!mixerLibrary()) {
      why = "SDL_mixer cannot be loaded";
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (mixerLibrary()->OpenAudio(frequency, MIX_DEFAULT_FORMAT, channels, chunkSize) != 0) {
      why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      ENG_LOGI("AudioEngine, sound through %s", driver.c_str());
      return true;
    }
    ENG_LOGD("AudioEngine, %s: %s", driver.c_str(), why.c_str());
    failure += (failure.empty() ? "" : "; ") + driver + ": " + why;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return false;
}

}  // namespace eng
