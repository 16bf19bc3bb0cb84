/*
 * Answers audio requests without making sound: requests go into a bounded queue of calls, and a
 * few flags and names imitate the state of a real player. The methods pass through add(), which
 * hands back a record for them to fill in. Preloading and playing report success and ignore the
 * path, so a missing file goes unnoticed here.
 */
#include "audio/SilentAudioBackend.h"

namespace eng {

void SilentAudioBackend::setRecordLimit(size_t limit) {
  m_limit = limit;
  while (m_calls.size() > m_limit) m_calls.pop_front();
}

// The returned reference is good only until the next add(), which may drop that entry or overwrite
// the scratch one, so callers fill it in at once.
AudioCall& SilentAudioBackend::add(AudioOp op, const std::string& file) {
  if (m_limit == 0) {
    m_scratch = AudioCall{op, std::string()};
    return m_scratch;
  }
  if (m_calls.size() >= m_limit) m_calls.pop_front();
  AudioCall& call = m_calls.emplace_back();
  call.op = op;
  call.file = file;
  return call;
}

bool SilentAudioBackend::preloadMusic(const std::string& file, const std::string&) {
  add(AudioOp::PreloadMusic, file);
  m_music = file;
  return true;
}

bool SilentAudioBackend::playMusic(const std::string& file, const std::string&, bool loop) {
  add(AudioOp::PlayMusic, file).loop = loop;
  m_music = file;
  m_musicPlaying = true;
  m_musicPaused = false;
  return true;
}

void SilentAudioBackend::stopMusic() {
  // The name outlives the stop, so a later pause or resume record still carries it.
  add(AudioOp::StopMusic, m_music);
  m_musicPlaying = false;
  m_musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
  add(AudioOp::PauseMusic, m_music);
  if (m_musicPlaying) m_musicPaused = true;
}

void SilentAudioBackend::resumeMusic() {
  add(AudioOp::ResumeMusic, m_music);
  m_musicPaused = false;
}

void SilentAudioBackend::setMusicVolume(float volume) { add(AudioOp::SetMusicVolume).volume = volume; }

bool SilentAudioBackend::preloadEffect(const std::string& file, const std::string&) {
  add(AudioOp::PreloadEffect, file);
  m_effects.insert(file);
  return true;
}

bool SilentAudioBackend::playEffect(int playId, const std::string& file, const std::string&, bool loop, float pitch,
                                    float pan, float gain, float effectsVolume) {
  // Playing also marks the effect as loaded, so hasEffect() turns true without a preload.
  m_effects.insert(file);
  AudioCall& call = add(AudioOp::PlayEffect, file);
  call.id = playId;
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.volume = effectsVolume;
  return true;
}

void SilentAudioBackend::stopEffect(int playId) { add(AudioOp::StopEffect).id = playId; }

void SilentAudioBackend::stopAllEffects() { add(AudioOp::StopAllEffects); }

void SilentAudioBackend::unloadEffect(const std::string& file) {
  add(AudioOp::UnloadEffect, file);
  m_effects.erase(file);
}

void SilentAudioBackend::setEffectsVolume(float volume) { add(AudioOp::SetEffectsVolume).volume = volume; }

}  // namespace eng
