#include "audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/AudioDeviceOpen.h"
#include "eng/base/Log.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

int toMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    ENG_LOGW("MixerAudioBackend, mp3 decoding unavailable: %s", Mix_GetError());
  }
  if (!openAudioDevice(MIX_DEFAULT_FREQUENCY, 2, 2048, m_failure)) return;
  m_sdlAudioStarted = true;
  Mix_AllocateChannels(kChannels);
  m_channels.assign(kChannels, Channel{});
  m_open = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (m_open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : m_effects) Mix_FreeChunk(chunk);
    m_effects.clear();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (m_sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::preloadMusic(const std::string& file, const std::string& path) {
  if (m_music && file == m_musicFile) return true;
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    ENG_LOGW("MixerAudioBackend, cannot load music %s: %s", file.c_str(), Mix_GetError());
    return false;
  }
  if (m_music) {
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
  }
  m_music = music;
  m_musicFile = file;
  return true;
}

bool MixerAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  if (!preloadMusic(file, path)) return false;
  if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
    ENG_LOGW("MixerAudioBackend, cannot play music %s: %s", file.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }
void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
bool MixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void MixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(toMixVolume(volume)); }

bool MixerAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  if (hasEffect(file)) return true;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    ENG_LOGW("MixerAudioBackend, cannot load effect %s: %s", file.c_str(), Mix_GetError());
    return false;
  }
  m_effects[file] = chunk;
  return true;
}

bool MixerAudioBackend::playEffect(int playId, const std::string& file, const std::string& path,
                                   bool loop, float, float pan, float gain, float effectsVolume) {
  if (!preloadEffect(file, path)) return false;
  const int channel = Mix_PlayChannel(-1, m_effects[file], loop ? -1 : 0);
  if (channel < 0) {
    ENG_LOGW("MixerAudioBackend, cannot play effect %s: %s", file.c_str(), Mix_GetError());
    return false;
  }
  if (channel >= static_cast<int>(m_channels.size())) m_channels.resize(channel + 1);
  m_channels[channel] = Channel{playId, gain};
  m_effectsVolume = effectsVolume;
  applyChannelVolume(channel);
  pan = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(255.0f * (pan > 0 ? 1.0f - pan : 1.0f));
  const auto right = static_cast<Uint8>(255.0f * (pan < 0 ? 1.0f + pan : 1.0f));
  Mix_SetPanning(channel, left, right);
  return true;
}

void MixerAudioBackend::applyChannelVolume(int channel) {
  Mix_Volume(channel, toMixVolume(m_effectsVolume * m_channels[channel].gain));
}

void MixerAudioBackend::stopEffect(int playId) {
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) {
    if (m_channels[c].playId == playId) {
      // A finished channel may since have been reused by a newer play, which
      // then carries its own id: only a match still playing is halted.
      if (Mix_Playing(c)) Mix_HaltChannel(c);
      m_channels[c].playId = -1;
    }
  }
}

void MixerAudioBackend::stopAllEffects() {
  Mix_HaltChannel(-1);
  for (auto& ch : m_channels) ch.playId = -1;
}

void MixerAudioBackend::unloadEffect(const std::string& file) {
  auto it = m_effects.find(file);
  if (it == m_effects.end()) return;
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) {
    if (Mix_GetChunk(c) == it->second) {
      Mix_HaltChannel(c);
      m_channels[c].playId = -1;
    }
  }
  Mix_FreeChunk(it->second);
  m_effects.erase(it);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
  m_effectsVolume = volume;
  for (int c = 0; c < static_cast<int>(m_channels.size()); ++c) applyChannelVolume(c);
}

}  // namespace eng
