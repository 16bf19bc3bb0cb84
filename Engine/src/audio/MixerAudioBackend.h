#pragma once
// Playback through SDL_mixer.
#include <cstdint>
#include <map>
#include <vector>

#include "audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device; ok() is false when that failed (nothing else
  // works then and the facade falls back to the silent back-end).
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  bool ok() const { return m_open; }
  // Why no device could be opened (empty when one is open).
  const std::string& failure() const { return m_failure; }
  AudioBackendKind kind() const override { return AudioBackendKind::Mixer; }

  bool preloadMusic(const std::string& file, const std::string& path) override;
  bool playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  bool hasEffect(const std::string& file) const override { return m_effects.count(file) > 0; }
  bool preloadEffect(const std::string& file, const std::string& path) override;
  bool playEffect(int playId, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                  float gain, float effectsVolume) override;
  void stopEffect(int playId) override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;

 private:
  struct Channel {
    int playId = -1;
    float gain = 1.0f;
  };
  void applyChannelVolume(int channel);

  bool m_open = false;
  std::string m_failure;
  bool m_sdlAudioStarted = false;
  std::map<std::string, Mix_Chunk*> m_effects;
  std::vector<Channel> m_channels;
  float m_effectsVolume = 1.0f;
  Mix_Music* m_music = nullptr;
  std::string m_musicFile;
  // The music's file: SDL_mixer decodes it from memory while it plays.
  std::vector<uint8_t> m_musicBytes;
};

}  // namespace eng
