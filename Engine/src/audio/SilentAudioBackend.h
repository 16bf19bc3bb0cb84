#pragma once
// Plays nothing. When asked, it keeps the latest requests up to a limit, so
// tests can check what the game asked for; by default it keeps none. Music
// counts as playing from play until stop (no clock runs).
#include <set>

#include "audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
 public:
  AudioBackendKind kind() const override { return AudioBackendKind::Silent; }

  bool preloadMusic(const std::string& file, const std::string& path) override;
  bool playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
  void setMusicVolume(float volume) override;

  bool hasEffect(const std::string& file) const override { return m_effects.count(file) > 0; }
  bool preloadEffect(const std::string& file, const std::string& path) override;
  bool playEffect(int playId, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                  float gain, float effectsVolume) override;
  void stopEffect(int playId) override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;

  void setRecordLimit(size_t limit) override;
  const std::deque<AudioCall>* record() const override { return &m_calls; }
  void clearRecord() override { m_calls.clear(); }

 private:
  // Keeps the call when recording; returns the kept call, else a scratch one.
  AudioCall& add(AudioOp op, const std::string& file = std::string());

  std::deque<AudioCall> m_calls;
  size_t m_limit = 0;
  AudioCall m_scratch;
  std::set<std::string> m_effects;
  std::string m_music;
  bool m_musicPlaying = false;
  bool m_musicPaused = false;
};

}  // namespace eng
