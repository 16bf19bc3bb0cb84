/*
 * Keeps audio requests in a list instead of playing them, and later repeats them in order on
 * another back-end. Meanwhile it tracks whether music would be playing and which effects would be
 * loaded, because the facade asks for both before a device exists. Requests report success here,
 * since whether they work shows only at the replay. Replaying clears nothing, so it is meant to
 * happen once, after which AudioEngine drops the object.
 */
#include "audio/DeferredAudioBackend.h"

#include <algorithm>

namespace eng {

void DeferredAudioBackend::keep(AudioCall call, std::string path) {
  m_requests.push_back({std::move(call), std::move(path)});
}

bool DeferredAudioBackend::preloadMusic(const std::string& file, const std::string& path) {
  keep({AudioOp::PreloadMusic, file}, path);
  return true;
}

bool DeferredAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
  AudioCall c{AudioOp::PlayMusic, file};
  c.loop = loop;
  keep(c, path);
  m_musicPlaying = true;
  return true;
}

void DeferredAudioBackend::stopMusic() {
  keep({AudioOp::StopMusic, ""});
  m_musicPlaying = false;
}

void DeferredAudioBackend::pauseMusic() {
  keep({AudioOp::PauseMusic, ""});
  m_musicPlaying = false;
}

void DeferredAudioBackend::resumeMusic() {
  keep({AudioOp::ResumeMusic, ""});
  // Without any music request kept there is nothing to resume, and the flag stays false.
  m_musicPlaying = std::any_of(m_requests.begin(), m_requests.end(),
                               [](const Request& r) { return r.call.op == AudioOp::PlayMusic; });
}

void DeferredAudioBackend::setMusicVolume(float volume) {
  AudioCall c{AudioOp::SetMusicVolume, ""};
  c.volume = volume;
  keep(c);
}

bool DeferredAudioBackend::hasEffect(const std::string& file) const {
  return std::find(m_effects.begin(), m_effects.end(), file) != m_effects.end();
}

bool DeferredAudioBackend::preloadEffect(const std::string& file, const std::string& path) {
  keep({AudioOp::PreloadEffect, file}, path);
  // The request is kept each time, but the name is listed once.
  if (!hasEffect(file)) m_effects.push_back(file);
  return true;
}

bool DeferredAudioBackend::playEffect(int playId, const std::string& file, const std::string& path, bool loop,
                                      float pitch, float pan, float gain, float effectsVolume) {
  // Filled by position, so the order must match the fields of AudioCall. The effects volume lands
  // in `volume`, from where replay passes it on as the last argument.
  AudioCall c{AudioOp::PlayEffect, file, playId, loop, pitch, pan, gain, effectsVolume};
  keep(c, path);
  // The file is not added to m_effects, so the facade goes on resolving its path and each such
  // play carries its own.
  return true;
}

void DeferredAudioBackend::stopEffect(int playId) {
  AudioCall c{AudioOp::StopEffect, ""};
  // Ids are handed out by the facade, not by the device, so a kept stop still matches its kept
  // play.
  c.id = playId;
  keep(c);
}

void DeferredAudioBackend::stopAllEffects() { keep({AudioOp::StopAllEffects, ""}); }

void DeferredAudioBackend::unloadEffect(const std::string& file) {
  keep({AudioOp::UnloadEffect, file});
  std::erase(m_effects, file);
}

void DeferredAudioBackend::setEffectsVolume(float volume) {
  AudioCall c{AudioOp::SetEffectsVolume, ""};
  c.volume = volume;
  keep(c);
}

void DeferredAudioBackend::replay(AudioBackend& to) const {
  for (const Request& r : m_requests) {
    const AudioCall& c = r.call;
    // Results are ignored, so one sound that fails does not hold up the rest. No times are kept
    // either: a play and a stop requested seconds apart run back to back. A new AudioOp needs a
    // case here, or its requests are silently passed over.
    switch (c.op) {
      case AudioOp::PreloadMusic: to.preloadMusic(c.file, r.path); break;
      case AudioOp::PlayMusic: to.playMusic(c.file, r.path, c.loop); break;
      case AudioOp::StopMusic: to.stopMusic(); break;
      case AudioOp::PauseMusic: to.pauseMusic(); break;
      case AudioOp::ResumeMusic: to.resumeMusic(); break;
      case AudioOp::SetMusicVolume: to.setMusicVolume(c.volume); break;
      case AudioOp::PreloadEffect: to.preloadEffect(c.file, r.path); break;
      case AudioOp::PlayEffect: to.playEffect(c.id, c.file, r.path, c.loop, c.pitch, c.pan, c.gain, c.volume); break;
      case AudioOp::StopEffect: to.stopEffect(c.id); break;
      case AudioOp::StopAllEffects: to.stopAllEffects(); break;
      case AudioOp::UnloadEffect: to.unloadEffect(c.file); break;
      case AudioOp::SetEffectsVolume: to.setEffectsVolume(c.volume); break;
    }
  }
}

}  // namespace eng
