#pragma once
// What the audio facade asks of a back-end. Paths are resolved full paths;
// `file` is the name the caller gave (kept for records and logs).
#include <cstddef>
#include <deque>
#include <string>

#include "eng/audio/AudioEngine.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioBackendKind kind() const = 0;

  virtual bool preloadMusic(const std::string& file, const std::string& path) = 0;
  virtual bool playMusic(const std::string& file, const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;

  virtual bool hasEffect(const std::string& file) const = 0;
  virtual bool preloadEffect(const std::string& file, const std::string& path) = 0;
  virtual bool playEffect(int playId, const std::string& file, const std::string& path, bool loop, float pitch,
                          float pan, float gain, float effectsVolume) = 0;
  virtual void stopEffect(int playId) = 0;
  virtual void stopAllEffects() = 0;
  virtual void unloadEffect(const std::string& file) = 0;
  virtual void setEffectsVolume(float volume) = 0;

  // Back-ends that can keep what they were asked keep at most `limit` calls.
  virtual void setRecordLimit(size_t) {}
  virtual const std::deque<AudioCall>* record() const { return nullptr; }
  virtual void clearRecord() {}
};

}  // namespace eng
