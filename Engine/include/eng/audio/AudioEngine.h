#pragma once
// Audio: one background music track and short sound effects.
//
// Implemented:
//  - Music: preload, play looped or once, stop, pause, resume, volume 0..1,
//    is-playing query. One track at a time; playing another file replaces it.
//  - Effects: preload, play once or looped with pan (-1 left .. 1 right) and
//    gain (0..1, times the effects volume), stop one play by its id, stop all,
//    unload, effects volume 0..1.
//  - Files are found through FileUtils search paths; a missing or undecodable
//    file is a log line and a failed result (false, or -1 for a play id).
//  - Back-ends: SDL_mixer (mp3, ogg, wav, ...) and a silent one that plays
//    nothing. The silent one is chosen automatically when no audio device
//    opens, and can be selected explicitly (tests, headless runs). Asked to
//    (recordCalls), it keeps the latest requests (operation, file, id,
//    volumes) up to a limit; otherwise it keeps nothing, so a game running
//    silent for hours does not grow.
// Not implemented:
//  - Pitch: accepted and recorded, but playback is always at the original
//    pitch (SDL_mixer has no pitch shift).
//  - Pausing single effects, 3D positioning, streaming effects, fades.
//
// Play ids are unique for the whole run (0, 1, 2, ...); an id whose play has
// ended or whose channel was reused is simply ignored by stopEffect.
// Engine thread only.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AudioBackendKind { Auto, Mixer, Silent };

enum class AudioOp {
  PreloadMusic,
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  SetMusicVolume,
  PreloadEffect,
  PlayEffect,
  StopEffect,
  StopAllEffects,
  UnloadEffect,
  SetEffectsVolume,
};

// One request as the silent back-end saw it. `file` is the name as asked
// (not the resolved path); fields that do not apply keep their defaults.
struct AudioCall {
  AudioOp op;
  std::string file;
  int id = -1;
  bool loop = false;
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;
  float volume = 0.0f;
};

class AudioBackend;

class AudioEngine {
 public:
  ~AudioEngine();
  static AudioEngine& instance();

  // Starts the back-end (Auto: SDL_mixer, falling back to silent), replacing
  // a running one. Preloading or playing starts one lazily; the other
  // operations do nothing while none runs. Returns the kind that runs.
  AudioBackendKind init(AudioBackendKind kind = AudioBackendKind::Auto);
  // Releases everything loaded and closes the device. Volumes stay.
  void shutdown();
  // Until openDeferredDevice(), requests are kept rather than carried out,
  // and the device is not asked for (opening one can take a while, and a
  // failing one longer): a host calls this before the game launches and
  // openDeferredDevice() once its first frame is on screen, which starts the
  // back-end (`kind`) and hands it every kept request in order.
  void deferDevice();
  void openDeferredDevice(AudioBackendKind kind = AudioBackendKind::Auto);
  bool isDeviceDeferred() const;
  AudioBackendKind backendKind() const;

  bool preloadMusic(const std::string& file);
  bool playMusic(const std::string& file, bool loop);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  bool isMusicPlaying() const;
  float musicVolume() const { return m_musicVolume; }
  // Values outside 0..1 are clamped.
  void setMusicVolume(float volume);

  bool preloadEffect(const std::string& file);
  // Returns the play id, or -1 when the file cannot be played.
  int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
  void stopEffect(int playId);
  void stopAllEffects();
  void unloadEffect(const std::string& file);
  float effectsVolume() const { return m_effectsVolume; }
  void setEffectsVolume(float volume);

  // The silent back-end keeps the latest `limit` requests from now on (the
  // oldest go first); 0 keeps none. The setting outlives init() and
  // shutdown(). Nothing is kept until a caller asks.
  static constexpr size_t kDefaultRecordLimit = 4096;
  void recordCalls(size_t limit = kDefaultRecordLimit);
  size_t recordLimit() const { return m_recordLimit; }
  // Requests the silent back-end kept since it started or was cleared, oldest
  // first; empty with SDL_mixer or while nothing is recorded.
  const std::deque<AudioCall>& recordedCalls() const;
  void clearRecordedCalls();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

 private:
  friend class EngineContext;
  AudioEngine();
  AudioBackend& backend();
  // Full path through the search paths, or "" (with a log line) when missing.
  std::string resolve(const std::string& file, const char* what) const;

  std::unique_ptr<AudioBackend> m_backend;
  AudioBackendKind m_kind = AudioBackendKind::Auto;
  float m_musicVolume = 1.0f;
  float m_effectsVolume = 1.0f;
  int m_nextPlayId = 0;
  size_t m_recordLimit = 0;
};

}  // namespace eng
