#pragma once
// The game's audio front: one music track, up to 128 registered effects, and
// the music / sound switches that every caller respects (MusicControl,
// SoundControl). Playback is the engine's audio module.
#include <array>
#include <optional>
#include <string>

class BaseMusic {
 public:
  static constexpr int kMaxEffects = 128;
  static constexpr const char* kStandardTrack = "music_play_1.mp3";

  static BaseMusic* Instance();

  void BaseMusicInit();
  void BaseMusicFree();

  void MusciLoad(const char* file);
  void MusicPlay(bool loop);
  void MusicStop();
  void MusicPause();
  void MusicResume();
  void MusicSetVolume(float v);
  void MusicAddVolume();
  void MusicSubVolume();
  void MusicControl();
  void MusicControl(const char* file, bool loop);

  void SoundLoad(const char* file);
  void SoundFree(const char* file);
  void SoundFreeAll();
  void SoundPlay(const char* file);
  void SoundStop(const char* file);
  void SoundSetVolume(float v);
  void SoundAddVolume();
  void SoundSubVolume();
  void SoundControl(const char* file);

  // Inspection for tests and tools.
  int SoundLoadedCount() const;
  int SoundSlotOf(const char* file) const;  // -1 when not registered
  int SoundPlayId(int slot) const;          // -1 for none or a bad slot
  const char* MusicFile() const { return m_musicFile ? m_musicFile->c_str() : nullptr; }

  bool m_MusicOn = true;
  bool m_SoundOn = true;

  BaseMusic(const BaseMusic&) = delete;
  BaseMusic& operator=(const BaseMusic&) = delete;

 private:
  friend class GameContext;
  BaseMusic() = default;

  std::optional<std::string> m_musicFile;
  std::array<std::optional<std::string>, kMaxEffects> m_effectNames;
  std::array<int, kMaxEffects> m_effectPlayIds{};
};
