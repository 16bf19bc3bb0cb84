/*
 * Gives the game one entry point for sound and passes requests to the back-end in place: the
 * mixer, the silent one, or the deferred one that only keeps them. File names are resolved to full
 * paths here, and volumes are clamped and remembered here, so they outlast a change of back-end.
 * Preloading or playing starts a back-end when there is none. A host that wants its device later
 * calls deferDevice first and openDeferredDevice when ready.
 */
#include "eng/audio/AudioEngine.h"

#include <algorithm>
#include <cstdint>

#include "audio/DeferredAudioBackend.h"
#include "audio/MixerAudioBackend.h"
#include "audio/SilentAudioBackend.h"
#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng {

AudioEngine& AudioEngine::instance() { return context().audio(); }

AudioEngine::AudioEngine() = default;
// Defined where AudioBackend is a complete type, which destroying the owned back-end requires.
AudioEngine::~AudioEngine() = default;

AudioBackendKind AudioEngine::init(AudioBackendKind kind) {
  // The old back-end goes first: the mixer's destructor closes SDL_mixer's device, which is shared
  // by the whole process, and must not do so after a new one has opened.
  m_backend.reset();
  if (kind != AudioBackendKind::Silent) {
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (mixer->ok()) {
      m_backend = std::move(mixer);
    } else {
      // One line for the player; what each driver said is for the debug log.
      ENG_LOGI("AudioEngine, %s", mixer->failure().c_str());
      ENG_LOGW("No sound device could be opened: sound is off");
    }
  }
  // Reached on request or as the fallback. After init there is a back-end in every case, and
  // backend() relies on that.
  if (!m_backend) m_backend = std::make_unique<SilentAudioBackend>();
  m_kind = m_backend->kind();
  m_backend->setRecordLimit(m_recordLimit);
  m_backend->setMusicVolume(m_musicVolume);
  m_backend->setEffectsVolume(m_effectsVolume);
  // Comes last, so the volume calls just above do not appear among the recorded ones.
  m_backend->clearRecord();
  return m_kind;
}

void AudioEngine::shutdown() {
  m_backend.reset();
  m_kind = AudioBackendKind::Auto;
}

// Replaces whatever back-end is in place, including an earlier deferred one with the requests it
// had kept.
void AudioEngine::deferDevice() {
  m_backend = std::make_unique<DeferredAudioBackend>();
  m_kind = AudioBackendKind::Auto;
}

bool AudioEngine::isDeviceDeferred() const { return dynamic_cast<DeferredAudioBackend*>(m_backend.get()); }

void AudioEngine::openDeferredDevice(AudioBackendKind kind) {
  // Held in a local because init resets m_backend, which would destroy the kept requests before
  // they are replayed.
  std::unique_ptr<AudioBackend> kept = std::move(m_backend);
  auto* deferred = dynamic_cast<DeferredAudioBackend*>(kept.get());
  if (!deferred) {
    // With a real back-end, or none, the call changes nothing.
    m_backend = std::move(kept);
    return;
  }
  init(kind);
  deferred->replay(*m_backend);
}

AudioBackendKind AudioEngine::backendKind() const { return m_kind; }

AudioBackend& AudioEngine::backend() {
  if (!m_backend) init(AudioBackendKind::Auto);
  return *m_backend;
}

std::string AudioEngine::resolve(const std::string& file, const char* what) const {
  const FileUtils& files = FileUtils::instance();
  std::string path = files.fullPathForFilename(file);
  if (file.empty() || !files.isFileExist(path)) {
    ENG_LOGW("AudioEngine, %s file not found: %s", what, file.c_str());
    return std::string();
  }
  return path;
}

bool AudioEngine::preloadMusic(const std::string& file) {
  AudioBackend& b = backend();
  const std::string path = resolve(file, "music");
  return !path.empty() && b.preloadMusic(file, path);
}

bool AudioEngine::playMusic(const std::string& file, bool loop) {
  AudioBackend& b = backend();
  const std::string path = resolve(file, "music");
  return !path.empty() && b.playMusic(file, path, loop);
}

// Stopping, pausing, unloading and volume changes never start a back-end:
// with none running there is nothing to act on.
void AudioEngine::stopMusic() {
  if (m_backend) m_backend->stopMusic();
}
void AudioEngine::pauseMusic() {
  if (m_backend) m_backend->pauseMusic();
}
void AudioEngine::resumeMusic() {
  if (m_backend) m_backend->resumeMusic();
}
bool AudioEngine::isMusicPlaying() const { return m_backend && m_backend->isMusicPlaying(); }

void AudioEngine::setMusicVolume(float volume) {
  m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (m_backend) m_backend->setMusicVolume(m_musicVolume);
}

bool AudioEngine::preloadEffect(const std::string& file) {
  AudioBackend& b = backend();
  // A loaded effect needs no file lookup.
  if (b.hasEffect(file)) return true;
  const std::string path = resolve(file, "effect");
  return !path.empty() && b.preloadEffect(file, path);
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  AudioBackend& b = backend();
  std::string path;
  if (!b.hasEffect(file)) {
    path = resolve(file, "effect");
    if (path.empty()) return -1;
  }
  // The number is used up only when the play succeeds; a failed play returns -1 and leaves it for
  // the next.
  const int id = m_nextPlayId;
  if (!b.playEffect(id, file, path, loop, pitch, pan, std::clamp(gain, 0.0f, 1.0f), m_effectsVolume)) {
    return -1;
  }
  // Wraps only after two billion plays; ids stay non-negative.
  m_nextPlayId = m_nextPlayId == INT32_MAX ? 0 : m_nextPlayId + 1;
  return id;
}

void AudioEngine::stopEffect(int playId) {
  // Here -1 stands for a failed play. The mixer marks channels without a play by the same value,
  // so passing it on would match those.
  if (m_backend && playId >= 0) m_backend->stopEffect(playId);
}

void AudioEngine::stopAllEffects() {
  if (m_backend) m_backend->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& file) {
  if (m_backend) m_backend->unloadEffect(file);
}

void AudioEngine::setEffectsVolume(float volume) {
  // Remembered even with no back-end running; init hands it to the next one.
  m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  if (m_backend) m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::recordCalls(size_t limit) {
  m_recordLimit = limit;
  if (m_backend) m_backend->setRecordLimit(limit);
}

const std::deque<AudioCall>& AudioEngine::recordedCalls() const {
  static const std::deque<AudioCall> none;
  // The result refers to the back-end's own list, so it must not be held across a change of
  // back-end.
  const std::deque<AudioCall>* r = m_backend ? m_backend->record() : nullptr;
  return r ? *r : none;
}

void AudioEngine::clearRecordedCalls() {
  if (m_backend) m_backend->clearRecord();
}

}  // namespace eng
