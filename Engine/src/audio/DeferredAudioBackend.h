#pragma once
// Stands in for the audio device until a host opens it: every request is
// kept, in order, and handed to the real back-end when it starts, so a
// game that preloads its sounds and starts its music at launch shows its
// first frame before the device is even asked for.
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace eng {

class DeferredAudioBackend : public AudioBackend {
 public:
  AudioBackendKind kind() const override { return AudioBackendKind::Auto; }

  bool preloadMusic(const std::string& file, const std::string& path) override;
  bool playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return m_musicPlaying; }
  void setMusicVolume(float volume) override;

  bool hasEffect(const std::string& file) const override;
  bool preloadEffect(const std::string& file, const std::string& path) override;
  bool playEffect(int playId, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                  float gain, float effectsVolume) override;
  void stopEffect(int playId) override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;

  // Hands every kept request, in order, to `to`.
  void replay(AudioBackend& to) const;

 private:
  struct Request {
    AudioCall call;
    std::string path;
  };
  void keep(AudioCall call, std::string path = {});
  std::vector<Request> m_requests;
  std::vector<std::string> m_effects;  // preloaded and not unloaded
  bool m_musicPlaying = false;
};

}  // namespace eng
