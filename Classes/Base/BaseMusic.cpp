/*
 * Passes music and effect requests to the engine's audio and remembers only names, play ids and
 * two switches. Effects live in a fixed table whose name and play id share a slot number, so
 * SoundLoad must register a name before SoundPlay or SoundStop can find it. Music keeps one file
 * name, set by MusciLoad and used by MusicPlay. The switches are tested only in MusicControl and
 * SoundControl, while direct play calls ignore them.
 */
#include "Base/BaseMusic.h"

#include <cstdio>

#include "GameContext.h"
#include "eng/audio/AudioEngine.h"

namespace {

eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }

// One volume step: 0.1 in double precision, kept within 0..1.
float stepUp(float v) {
  // The clamp below matters because the setters ignore values outside the range: 0.95 becomes 1.05
  // and is returned as 1, where an unclamped step would change nothing.
  if (v < 1.0f) v = static_cast<float>(static_cast<double>(v) + 0.1);
  return v > 1.0f ? 1.0f : v;
}

float stepDown(float v) {
  if (v > 0.0f) v = static_cast<float>(static_cast<double>(v) - 0.1);
  return v < 0.0f ? 0.0f : v;
}

// A NaN fails both comparisons, so it is refused too.
bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

BaseMusic* BaseMusic::Instance() { return &GameContext::Get().Music(); }

void BaseMusic::BaseMusicInit() {
  m_musicFile.reset();
  for (auto& name : m_effectNames) name.reset();
  // The header starts these ids at 0, which would read as a real play id; -1 means nothing was
  // played.
  m_effectPlayIds.fill(-1);
  m_MusicOn = true;
  m_SoundOn = true;
}

void BaseMusic::BaseMusicFree() {
  m_musicFile.reset();
  // Effects are unloaded while the engine is still running, so this has to come before shutdown.
  SoundFreeAll();
  audio().shutdown();
}

// ---- music ------------------------------------------------------------------

void BaseMusic::MusciLoad(const char* file) {
  if (!file) return;
  m_musicFile = file;
  audio().preloadMusic(file);
}

// Does nothing until a name was loaded. MusicStop keeps the name, so the same track can be started
// again.
void BaseMusic::MusicPlay(bool loop) {
  if (m_musicFile) audio().playMusic(*m_musicFile, loop);
}

void BaseMusic::MusicStop() { audio().stopMusic(); }
void BaseMusic::MusicPause() { audio().pauseMusic(); }
void BaseMusic::MusicResume() { audio().resumeMusic(); }

void BaseMusic::MusicSetVolume(float v) {
  if (inUnitRange(v)) audio().setMusicVolume(v);
}

// The step starts from the engine's current volume; no copy is kept here that could drift from it.
void BaseMusic::MusicAddVolume() { MusicSetVolume(stepUp(audio().musicVolume())); }
void BaseMusic::MusicSubVolume() { MusicSetVolume(stepDown(audio().musicVolume())); }

void BaseMusic::MusicControl() { MusicControl(kStandardTrack, true); }

void BaseMusic::MusicControl(const char* file, bool loop) {
  // Stopping comes before the switch test, so a call with music switched off still silences the
  // running track.
  MusicStop();
  if (!m_MusicOn) return;
  MusciLoad(file);
  MusicPlay(loop);
}

// ---- effects ----------------------------------------------------------------

int BaseMusic::SoundSlotOf(const char* file) const {
  if (!file) return -1;
  for (int i = 0; i < kMaxEffects; ++i)
    if (m_effectNames[i] && *m_effectNames[i] == file) return i;
  return -1;
}

int BaseMusic::SoundLoadedCount() const {
  int n = 0;
  for (const auto& name : m_effectNames)
    if (name) ++n;
  return n;
}

int BaseMusic::SoundPlayId(int slot) const { return (slot >= 0 && slot < kMaxEffects) ? m_effectPlayIds[slot] : -1; }

void BaseMusic::SoundLoad(const char* file) {
  if (!file) return;
  // Freeing the name first means it never holds two slots; loading it again just resets its play
  // id.
  SoundFree(file);
  for (int i = 0; i < kMaxEffects; ++i) {
    if (m_effectNames[i]) continue;
    m_effectNames[i] = file;
    m_effectPlayIds[i] = -1;
    audio().preloadEffect(file);
    return;
  }
  // Reached only when all the slots are taken.
  std::printf("Warning: BaseMusic::SoundLoad fail!! \n");
}

void BaseMusic::SoundFree(const char* file) {
  const int slot = SoundSlotOf(file);
  if (slot < 0) return;
  audio().unloadEffect(file);
  m_effectNames[slot].reset();
  m_effectPlayIds[slot] = -1;
}

void BaseMusic::SoundFreeAll() {
  for (int i = 0; i < kMaxEffects; ++i) {
    if (!m_effectNames[i]) continue;
    // SoundFree resets the string in this slot, so it gets a copy that outlives the reset.
    const std::string name = *m_effectNames[i];
    SoundFree(name.c_str());
  }
}

void BaseMusic::SoundPlay(const char* file) {
  if (!file) return;
  const int slot = SoundSlotOf(file);
  if (slot < 0) {
    std::printf("Warning: BaseMusic::SoundPlay fail!! \n");
    return;
  }
  // Each play overwrites the id, so SoundStop reaches only the latest play of this effect.
  m_effectPlayIds[slot] = audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void BaseMusic::SoundStop(const char* file) {
  const int slot = SoundSlotOf(file);
  // The slot test must come first, since -1 would index outside the array.
  if (slot < 0 || m_effectPlayIds[slot] < 0) return;
  audio().stopEffect(m_effectPlayIds[slot]);
  m_effectPlayIds[slot] = -1;
}

void BaseMusic::SoundSetVolume(float v) {
  if (inUnitRange(v)) audio().setEffectsVolume(v);
}

void BaseMusic::SoundAddVolume() { SoundSetVolume(stepUp(audio().effectsVolume())); }
void BaseMusic::SoundSubVolume() { SoundSetVolume(stepDown(audio().effectsVolume())); }

void BaseMusic::SoundControl(const char* file) {
  if (m_SoundOn) SoundPlay(file);
}
