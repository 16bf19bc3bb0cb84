#include "audio/SilentAudioBackend.h"

namespace eng {

void SilentAudioBackend::add(AudioOp op, const std::string& file) {
  AudioCall call;
  call.op = op;
  call.file = file;
  m_calls.push_back(std::move(call));
}

bool SilentAudioBackend::preloadMusic(const std::string& file, const std::string&) {
  add(AudioOp::PreloadMusic, file);
  m_music = file;
  return true;
}

bool SilentAudioBackend::playMusic(const std::string& file, const std::string&, bool loop) {
  add(AudioOp::PlayMusic, file);
  m_calls.back().loop = loop;
  m_music = file;
  m_musicPlaying = true;
  m_musicPaused = false;
  return true;
}

void SilentAudioBackend::stopMusic() {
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

void SilentAudioBackend::setMusicVolume(float volume) {
  add(AudioOp::SetMusicVolume);
  m_calls.back().volume = volume;
}

bool SilentAudioBackend::preloadEffect(const std::string& file, const std::string&) {
  add(AudioOp::PreloadEffect, file);
  m_effects.insert(file);
  return true;
}

bool SilentAudioBackend::playEffect(int playId, const std::string& file, const std::string&,
                                    bool loop, float pitch, float pan, float gain,
                                    float effectsVolume) {
  m_effects.insert(file);
  add(AudioOp::PlayEffect, file);
  AudioCall& call = m_calls.back();
  call.id = playId;
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.volume = effectsVolume;
  return true;
}

void SilentAudioBackend::stopEffect(int playId) {
  add(AudioOp::StopEffect);
  m_calls.back().id = playId;
}

void SilentAudioBackend::stopAllEffects() { add(AudioOp::StopAllEffects); }

void SilentAudioBackend::unloadEffect(const std::string& file) {
  add(AudioOp::UnloadEffect, file);
  m_effects.erase(file);
}

void SilentAudioBackend::setEffectsVolume(float volume) {
  add(AudioOp::SetEffectsVolume);
  m_calls.back().volume = volume;
}

}  // namespace eng
