/*
 * Exercises the shared AudioEngine with its silent back-end, with the mixer where a device opens,
 * and while opening the device is deferred. The fixture writes three small WAV files to a
 * temporary folder and makes that folder the resource root, so tests pass bare names that resolve
 * through the search paths. Many checks read the list of calls that reached the back-end, so
 * recording has to be on before the requests a test wants to see. Tests that need a failing device
 * steer SDL and ALSA through environment variables, which must be set before init.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineScope.h"
#include "TestSupport.h"
#include "ZipBuilder.h"
#include "audio/AudioPlatform.h"
#include "eng/audio/AudioEngine.h"
#include "eng/platform/FileUtils.h"

namespace {

using eng::AudioBackendKind;
using eng::AudioOp;

// A short silent 16-bit mono WAV file.
std::string tinyWav() {
  // 800 samples at 8000 Hz last a tenth of a second, and at two bytes a sample they take 1600
  // bytes.
  const uint32_t samples = 800, rate = 8000, dataBytes = samples * 2;
  std::string w;
  // These helpers copy integers byte for byte as they lie in memory. RIFF fields are
  // little-endian, so the header comes out right on a little-endian host.
  auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  w += "RIFF";
  // The RIFF size leaves out the first eight bytes of the file: 36 more header bytes plus 1600 of
  // data give 1636.
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  // Format 1 is plain PCM, and the 1 after it is the channel count.
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second, 8000 * 2 = 16000, then the bytes per sample frame and the bits per sample.
  // The three have to agree with one another.
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(dataBytes);
  w.append(dataBytes, '\0');
  return w;
}

struct Audio : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the engine scope is up before the
  // instance is fetched and outlasts the temporary folder.
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  void SetUp() override {
    dir.write("sfx/a.wav", tinyWav());
    dir.write("sfx/b.wav", tinyWav());
    dir.write("music/song.wav", tinyWav());
    eng::FileUtils::instance().setResourceRoot(dir.path());
    // These are relative to the resource root, so "a.wav" is found as sfx/a.wav and "song.wav" as
    // music/song.wav.
    eng::FileUtils::instance().setSearchPaths({"sfx", "music"});
  }
};

TEST_F(Audio, SilentBackEndRecordsRequestsWithIdsAndVolumes) {
  // Recording may be switched on before any back-end runs; init keeps the setting.
  audio.recordCalls();
  ASSERT_EQ(audio.init(AudioBackendKind::Silent), AudioBackendKind::Silent);
  EXPECT_TRUE(audio.preloadEffect("a.wav"));
  const int first = audio.playEffect("a.wav", false, 1.5f, -0.5f, 0.25f);
  const int second = audio.playEffect("b.wav");
  EXPECT_GE(first, 0);
  EXPECT_EQ(second, first + 1);
  audio.setEffectsVolume(0.4f);
  audio.stopEffect(first);
  audio.unloadEffect("a.wav");
  EXPECT_TRUE(audio.playMusic("song.wav", true));
  audio.setMusicVolume(2.0f);  // clamped

  const auto& calls = audio.recordedCalls();
  // One entry for each request above, in call order. Index 2 is the second playEffect, whose id
  // was compared earlier.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].op, AudioOp::PreloadEffect);
  EXPECT_EQ(calls[1].op, AudioOp::PlayEffect);
  EXPECT_EQ(calls[1].file, "a.wav");
  EXPECT_EQ(calls[1].id, first);
  EXPECT_EQ(calls[1].pitch, 1.5f);
  EXPECT_EQ(calls[1].pan, -0.5f);
  EXPECT_EQ(calls[1].gain, 0.25f);
  EXPECT_EQ(calls[3].op, AudioOp::SetEffectsVolume);
  EXPECT_FLOAT_EQ(calls[3].volume, 0.4f);
  EXPECT_EQ(calls[4].op, AudioOp::StopEffect);
  EXPECT_EQ(calls[4].id, first);
  EXPECT_EQ(calls[5].op, AudioOp::UnloadEffect);
  EXPECT_EQ(calls[6].op, AudioOp::PlayMusic);
  EXPECT_TRUE(calls[6].loop);
  EXPECT_EQ(calls[7].op, AudioOp::SetMusicVolume);
  // The clamp happens before the call is recorded, so the back-end and the getter both see 1.0
  // rather than 2.0.
  EXPECT_FLOAT_EQ(calls[7].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(Audio, MissingFilesFailWithALogLineAndAreNotPassedOn) {
  audio.init(AudioBackendKind::Silent);
  audio.recordCalls();
  testing_support::LogCapture log;
  // An effect that cannot be played returns -1 in place of an id, while the music calls return
  // false. An empty name fails like an unknown one.
  EXPECT_EQ(audio.playEffect("missing.mp3"), -1);
  EXPECT_FALSE(audio.preloadMusic("missing.mp3"));
  EXPECT_FALSE(audio.playMusic("", false));
  EXPECT_TRUE(log.contains("missing.mp3"));
  // Recording was on throughout, so an empty list shows the requests stopped in the engine before
  // reaching the back-end.
  EXPECT_TRUE(audio.recordedCalls().empty());
}

TEST_F(Audio, SilentBackEndKeepsNothingUnlessAskedAndThenOnlyTheLatestCalls) {
  // A game running silent for hours: nothing it plays is kept.
  audio.init(AudioBackendKind::Silent);
  for (int i = 0; i < 5000; ++i) audio.playEffect("a.wav");
  EXPECT_TRUE(audio.recordedCalls().empty()) << audio.recordedCalls().size() << " calls kept";

  // The argument caps the list, and the oldest calls drop out first. Of 250 plays the last 100
  // stay, with ids from last - 99 up to last.
  audio.recordCalls(100);
  int last = -1;
  for (int i = 0; i < 250; ++i) last = audio.playEffect("b.wav");
  ASSERT_EQ(audio.recordedCalls().size(), 100u);
  EXPECT_EQ(audio.recordedCalls().back().id, last);
  EXPECT_EQ(audio.recordedCalls().front().id, last - 99);

  // The setting outlives a restart of the back-end; 0 stops keeping.
  audio.init(AudioBackendKind::Silent);
  // The list holds one call and not 101: init emptied the record but kept recording on.
  audio.playEffect("a.wav");
  EXPECT_EQ(audio.recordedCalls().size(), 1u);
  // Besides ending the recording, 0 discards what was kept, so the call made just before is gone
  // too.
  audio.recordCalls(0);
  audio.playEffect("a.wav");
  EXPECT_TRUE(audio.recordedCalls().empty());
}

TEST_F(Audio, StopsAndVolumesDoNotStartABackEnd) {
  // With no back-end running, backendKind() reports Auto. It would change if one of the calls
  // below started a back-end.
  audio.shutdown();
  audio.stopMusic();
  audio.stopEffect(3);
  audio.setMusicVolume(0.5f);
  EXPECT_EQ(audio.backendKind(), AudioBackendKind::Auto);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
  // The engine holds the volume even with no back-end, so it is put back to full before the test
  // ends.
  audio.setMusicVolume(1.0f);
}

// Sets environment variables for a scope and puts them back after.
class EnvScope {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. An empty optional marks a variable that was not set, as distinct from one set to "".
    m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value, 1);
  }
  ~EnvScope() {
    // Undone newest first, so a name set twice ends at its first value: with X at "a", setting "b"
    // then "c" saves "a" and "b", and restoring writes "b", then "a".
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// What the process writes to standard error while `run` runs.
template <class F>
std::string standardErrorOf(F run) {
  testing_support::TempDir dir;
  std::fflush(stderr);
  // The swap is made on the file descriptor, not on a C++ stream, so output from C libraries is
  // caught as well. The duplicate keeps the real standard error for the way back.
  const int saved = dup(STDERR_FILENO);
  const int file = open(dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDERR_FILENO);
  close(file);
  run();
  // Text still buffered must be flushed while the descriptor points at the file, or it would end
  // up on the real standard error.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::ifstream in(dir.file("err"));
  // The string is filled before the temporary folder goes out of scope.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Audio, NoAudioDeviceFallsBackToTheSilentBackEndWithOneWarning) {
  EnvScope env;
  // SDL knows no driver of this name, so opening audio fails even on a machine with a sound card.
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  testing_support::LogCapture log;
  eng::setLogLevel(eng::LogLevel::Warning);  // what a player sees without --log
  EXPECT_EQ(audio.init(AudioBackendKind::Auto), AudioBackendKind::Silent);
  ASSERT_EQ(log.lines().size(), 1u) << log.lines().front();
  EXPECT_NE(log.lines()[0].find("sound is off"), std::string::npos) << log.lines()[0];
  audio.recordCalls();
  // The fallback is a working back-end: it hands out valid ids and records calls.
  EXPECT_GE(audio.playEffect("a.wav"), 0);
  EXPECT_EQ(audio.recordedCalls().size(), 1u);
}

// The sound card library's own error printing is silenced: without a usable
// configuration it has a page to say, and none of it reaches the terminal.
TEST_F(Audio, AFailingSoundCardLibraryPrintsNothingItself) {
  testing_support::TempDir dir;
  dir.write("empty.conf", "");
  EnvScope env;
  env.set("SDL_AUDIODRIVER", "alsa");
  env.set("ALSA_CONFIG_PATH", dir.file("empty.conf").c_str());
  AudioBackendKind kind = AudioBackendKind::Auto;
  const std::string printed = standardErrorOf([&] { kind = audio.init(AudioBackendKind::Auto); });
  // This shows the failing path was really taken; had a device opened, finding no ALSA text would
  // prove nothing.
  EXPECT_EQ(kind, AudioBackendKind::Silent);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

// A driver that starts but has no device to open loads no SDL_mixer (nor
// the decoders it brings): SDL alone finds out first. In a child process, so
// that no other test's mixer is there already.
TEST_F(Audio, NoDeviceLoadsNoMixer) {
  testing_support::TempDir conf;
  conf.write("empty.conf", "");
  // The variables are set in the child and vanish with it, so no EnvScope is needed. RTLD_NOLOAD
  // yields a handle only for a library already in the process, which makes dlopen a query here,
  // and _Exit hands over the verdict without running destructors.
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        setenv("ALSA_CONFIG_PATH", conf.file("empty.conf").c_str(), 1);
        const bool silent = audio.init(AudioBackendKind::Auto) == AudioBackendKind::Silent;
        const bool loaded = dlopen(eng::audioPlatform().mixerLibrary, RTLD_NOW | RTLD_NOLOAD) != nullptr;
        std::_Exit(silent && !loaded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Audio, MixerBackEndPlaysOnTheDummyDevice) {
  // CI sets SDL_AUDIODRIVER=dummy, which opens a device that plays nowhere.
  if (audio.init(AudioBackendKind::Auto) != AudioBackendKind::Mixer) {
    GTEST_SKIP() << "no audio device here";
  }
  EXPECT_TRUE(audio.preloadEffect("a.wav"));
  const int id = audio.playEffect("a.wav", false, 1.0f, 0.7f, 0.5f);
  EXPECT_GE(id, 0);
  EXPECT_EQ(audio.playEffect("b.wav"), id + 1);
  audio.stopEffect(id);
  audio.stopAllEffects();
  audio.unloadEffect("a.wav");
  EXPECT_TRUE(audio.playMusic("song.wav", true));
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_TRUE(audio.recordedCalls().empty());
  testing_support::LogCapture log;
  // The file exists, so the lookup succeeds and the failure comes from loading its contents.
  dir.write("sfx/bad.wav", "not a wave file");
  EXPECT_EQ(audio.playEffect("bad.wav"), -1);
  EXPECT_TRUE(log.contains("cannot load effect bad.wav"));
}

TEST_F(Audio, MixerBackEndPlaysMusicAndEffectsFromAnArchive) {
  testing_support::TempDir packed;
  // Members are stored under res_game/, so the search paths below carry that prefix. The archive
  // itself then takes the folder's place as resource root.
  testing_support::writeZip(packed.file("sounds.zip"), testing_support::folderMembers(dir.path(), "res_game/"));
  eng::FileUtils::instance().setResourceRoot(packed.file("sounds.zip"));
  eng::FileUtils::instance().setSearchPaths({"res_game/sfx", "res_game/music"});
  if (audio.init(AudioBackendKind::Auto) != AudioBackendKind::Mixer) {
    GTEST_SKIP() << "no audio device here";
  }
  EXPECT_TRUE(audio.preloadEffect("a.wav"));
  EXPECT_GE(audio.playEffect("b.wav"), 0);
  EXPECT_TRUE(audio.playMusic("song.wav", true));
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.playMusic("missing.wav", true));
}

}  // namespace

TEST_F(Audio, ADeferredDeviceKeepsRequestsAndHandsThemOnInOrderWhenOpened) {
  audio.recordCalls();
  audio.deferDevice();
  EXPECT_TRUE(audio.isDeviceDeferred());
  EXPECT_TRUE(audio.preloadEffect("a.wav"));
  EXPECT_TRUE(audio.playMusic("song.wav", true));
  // No back-end runs yet, so this answer comes from the kept request.
  EXPECT_TRUE(audio.isMusicPlaying());
  // The id is given out at once and travels with the kept request, so the value the caller holds
  // still matches when the call is handed on.
  const int id = audio.playEffect("b.wav");
  audio.setEffectsVolume(0.5f);
  EXPECT_TRUE(audio.recordedCalls().empty()) << "nothing reached a back-end yet";

  audio.openDeferredDevice(AudioBackendKind::Silent);
  EXPECT_FALSE(audio.isDeviceDeferred());
  const auto& calls = audio.recordedCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].op, AudioOp::PreloadEffect);
  EXPECT_EQ(calls[1].op, AudioOp::PlayMusic);
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls[2].op, AudioOp::PlayEffect);
  EXPECT_EQ(calls[2].id, id);
  EXPECT_EQ(calls[3].op, AudioOp::SetEffectsVolume);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.openDeferredDevice();  // nothing deferred: the running back-end stays
  EXPECT_EQ(audio.backendKind(), AudioBackendKind::Silent);
}
