#include "audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "audio/AudioDeviceOpen.h"
#include "audio/MixerLibrary.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

// Only a backend that found the library calls it.
const MixerLibrary& mix() { return *mixerLibrary(); }

int toMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// The file's bytes, read through the resources, and SDL's reader over them;
// null (with SDL's error set) when it cannot be read.
SDL_RWops* readSound(const std::string& path, std::vector<uint8_t>& bytes) {
  if (!FileUtils::instance().readFile(path, bytes) || bytes.empty()) {
    SDL_SetError("cannot read %s", path.c_str());
    return nullptr;
  }
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
  // SDL_mixer is loaded only once a device has opened; the facade falls back to silence otherwise.
  if (!openAudioDevice(MIX_DEFAULT_FREQUENCY, 2, 2048, m_failure)) return;
  m_sdlAudioStarted = true;
  if ((mix().Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    ENG_LOGW("MixerAudioBackend, mp3 decoding unavailable: %s", SDL_GetError());
  }
  mix().AllocateChannels(kChannels);
  m_channels.assign(kChannels, Channel{});
  m_open = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (m_open) {
    mix().HaltChannel(-1);
    mix().HaltMusic();
    for (auto& [name, chunk] : m_effects) mix().FreeChunk(chunk);
    m_effects.clear();
    if (m_music) mix().FreeMusic(m_music);
    m_music = nullptr;
    m_musicBytes.clear();
    mix().CloseAudio();
  }
  if (m_sdlAudioStarted) {
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool MixerAudioBackend::preloadMusic(const std::string& file, const std::string& path) {
  if (m_music && file == m_musicFile) return true;
  // From memory, as the resources may sit in an archive; the bytes stay with the music.
  std::vector<uint8_t> bytes;
  SDL_RWops* rw = readSound(path, bytes);
  Mix_Music* music = rw ? mix().LoadMUS_RW(rw, 1) : nullptr;
  if (!music) {
    ENG_LOGW("MixerAudioBackend, cannot load music %s: %s", file.c_str(), SDL_GetError());
    return false;
  }
  if (m_music) {
    mix().HaltMusic();
    mix().FreeMusic(m_music);
  }
  m_music = music;
  m_musicFile = file;
  m_musicBytes = std::move(bytes);  // the vector's buffer moves with it, unchanged
  return true;
}

bool MixerAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  if (!preloadMusic(file, path)) return false;
  // -1 loops without end, 0 plays once.
  if (mix().PlayMusic(m_music, loop ? -1 : 0) != 0) {
    ENG_LOGW("MixerAudioBackend, cannot play music %s: %s", file.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

void MixerAudioBackend::stopMusic() { mix().HaltMusic(); }
void MixerAudioBackend::pauseMusic() { mix().PauseMusic(); }
void MixerAudioBackend::resumeMusic() { mix().ResumeMusic(); }
// SDL_mixer counts paused music as playing, so both tests are needed.
bool MixerAudioBackend::isMusicPlaying() const { return mix().PlayingMusic() && !mix().PausedMusic(); }
void MixerAudioBackend::setMusicVolume(float volume) { mix().VolumeMusic(toMixVolume(volume)); }

bool MixerAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  if (hasEffect(file)) return true;
  std::vector<uint8_t> bytes;  // decoded whole while loading, then no longer needed
  SDL_RWops* rw = readSound(path, bytes);
  Mix_Chunk* chunk = rw ? mix().LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    ENG_LOGW("MixerAudioBackend, cannot load effect %s: %s", file.c_str(), SDL_GetError());
    return false;
  }
  m_effects[file] = chunk;
  return true;
}

bool MixerAudioBackend::playEffect(int playId, const std::string& file, const std::string& path, bool loop, float,
                                   float pan, float gain, float effectsVolume) {
  if (!preloadEffect(file, path)) return false;
  const int channel = mix().PlayChannelTimed(-1, m_effects[file], loop ? -1 : 0, -1);
  if (channel < 0) {
    ENG_LOGW("MixerAudioBackend, cannot play effect %s: %s", file.c_str(), SDL_GetError());
    return false;
  }
  if (channel >= static_cast<int>(m_channels.size())) m_channels.resize(channel + 1);
  m_channels[channel] = Channel{playId, gain};
  m_effectsVolume = effectsVolume;
  applyChannelVolume(channel);
  pan = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(255.0f * (pan > 0 ? 1.0f - pan : 1.0f));
  const auto right = static_cast<Uint8>(255.0f * (pan < 0 ? 1.0f + pan : 1.0f));
  mix().SetPanning(channel, left, right);
  return true;
}

// Combines the shared volume with the play's own gain: 0.5 and 0.5 make 0.25, which is 32 of 128.
void MixerAudioBackend::applyChannelVolume(int channel) {
  mix().Volume(channel, toMixVolume(m_effectsVolume * m_channels[channel].gain));
}

void MixerAudioBackend::stopEffect(int playId) {
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) {
    if (m_channels[c].playId == playId) {
      // A finished channel may since have been reused by a newer play, which
      // then carries its own id: only a match still playing is halted.
      if (mix().Playing(c)) mix().HaltChannel(c);
      m_channels[c].playId = -1;
    }
  }
}

void MixerAudioBackend::stopAllEffects() {
  mix().HaltChannel(-1);
  for (auto& ch : m_channels) ch.playId = -1;
}

void MixerAudioBackend::unloadEffect(const std::string& file) {
  auto it = m_effects.find(file);
  if (it == m_effects.end()) return;
  // Channels using this chunk must be halted before it is freed, or the audio thread could read
  // released memory.
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) {
    if (mix().GetChunk(c) == it->second) {
      mix().HaltChannel(c);
      m_channels[c].playId = -1;
    }
  }
  mix().FreeChunk(it->second);
  m_effects.erase(it);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
  m_effectsVolume = volume;
  // Reapplies the product on every channel, so each sound keeps its gain relative to the others.
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) applyChannelVolume(c);
}

}  // namespace eng
