/*
 * Checks BaseMusic by the calls it makes on the audio engine, with a silent backend in place of
 * real sound. The fixture writes dummy sound files, starts recording and then empties the list, so
 * a test sees just the calls it caused. Warnings go to standard output and are compared word for
 * word through stdoutOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/BaseMusic.h"
#include "BaseFixtures.h"
#include "eng/audio/AudioEngine.h"

namespace {

using eng::AudioCall;
using eng::AudioOp;

// Both members are set after the base class has built its engine and game scopes, so the instances
// are fetched inside those scopes.
struct Music : base_test::FolderFixture {
  BaseMusic* m = BaseMusic::Instance();
  eng::AudioEngine& audio = eng::AudioEngine::instance();

  void SetUp() override {
    FolderFixture::SetUp();
    for (const char* f : {"sound_touch.mp3", "sound_eat.mp3", "music_play_1.mp3", "other.mp3"}) res.write(f, "x");
    audio.recordCalls();
    audio.init(eng::AudioBackendKind::Silent);
    audio.setMusicVolume(1);
    audio.setEffectsVolume(1);
    // Cleared last, so that the start-up and the volume changes above do not show up in a test's
    // counts.
    audio.clearRecordedCalls();
  }
  int count(AudioOp op) const {
    int n = 0;
    for (const AudioCall& c : audio.recordedCalls()) n += c.op == op;
    return n;
  }
  // Runs `fn` and returns what it wrote to standard output.
  template <class Fn>
  std::string stdoutOf(Fn fn) {
    // gtest permits one capture of standard output at a time, so `fn` must not start another.
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Music, EffectPlaysOnceAtNeutralSettingsAndKeepsItsPlayId) {
  m->SoundLoad("sound_touch.mp3");
  m->SoundPlay("sound_touch.mp3");
  m->SoundPlay("sound_touch.mp3");
  const auto& calls = audio.recordedCalls();
  ASSERT_EQ(count(AudioOp::PlayEffect), 2);
  const AudioCall& last = calls.back();
  EXPECT_EQ(last.file, "sound_touch.mp3");
  EXPECT_FALSE(last.loop);
  EXPECT_EQ(last.pitch, 1.0f);
  EXPECT_EQ(last.pan, 0.0f);
  EXPECT_EQ(last.gain, 1.0f);
  const int slot = m->SoundSlotOf("sound_touch.mp3");
  // The slot remembers the id of the newest play. SoundStop ends that one and sets the slot back
  // to -1, so a second stop finds nothing to do.
  EXPECT_EQ(m->SoundPlayId(slot), last.id);
  EXPECT_EQ(calls[calls.size() - 2].id + 1, last.id);

  m->SoundStop("sound_touch.mp3");
  ASSERT_EQ(calls.back().op, AudioOp::StopEffect);
  EXPECT_EQ(calls.back().id, last.id);
  EXPECT_EQ(m->SoundPlayId(slot), -1);
  const size_t n = calls.size();
  m->SoundStop("sound_touch.mp3");  // nothing left to stop
  m->SoundStop("never.mp3");
  EXPECT_EQ(calls.size(), n);
}

TEST_F(Music, UnregisteredEffectWarnsAndNeverPlays) {
  // The file exists but was never loaded. The warning must come with the switches on and off
  // alike, so a forgotten SoundLoad shows even when the player has muted the game.
  for (bool on : {true, false}) {
    m->m_SoundOn = on;
    m->m_MusicOn = on;
    EXPECT_EQ(stdoutOf([&] { m->SoundPlay("sound_eat.mp3"); }), "Warning: BaseMusic::SoundPlay fail!! \n");
  }
  EXPECT_EQ(count(AudioOp::PlayEffect), 0);
  EXPECT_EQ(stdoutOf([&] { m->SoundPlay(nullptr); }), "");
}

TEST_F(Music, SoundSwitchOffPlaysNothingAndSaysNothing) {
  m->SoundLoad("sound_touch.mp3");
  m->m_SoundOn = false;
  // SoundControl obeys the switch without a word, since a muted effect is no mistake.
  EXPECT_EQ(stdoutOf([&] { m->SoundControl("sound_touch.mp3"); }), "");
  EXPECT_EQ(count(AudioOp::PlayEffect), 0);
  m->m_SoundOn = true;
  m->SoundControl("sound_touch.mp3");
  EXPECT_EQ(count(AudioOp::PlayEffect), 1);
}

TEST_F(Music, RegistryHoldsOneSlotPerFileAndAtMost128) {
  m->SoundLoad("sound_touch.mp3");
  m->SoundLoad("sound_touch.mp3");
  EXPECT_EQ(m->SoundLoadedCount(), 1);
  EXPECT_EQ(count(AudioOp::UnloadEffect), 1);  // the second load replaced the first

  testing_support::LogCapture quiet;  // the fxN files do not exist
  // Slot 0 holds sound_touch.mp3, so fx1 to fx127 fill slots 1 to 127 and the number in each name
  // is also its slot.
  for (int i = 1; i < BaseMusic::kMaxEffects; ++i) m->SoundLoad(("fx" + std::to_string(i)).c_str());
  EXPECT_EQ(m->SoundLoadedCount(), 128);
  EXPECT_EQ(stdoutOf([&] { m->SoundLoad("one_too_many.mp3"); }), "Warning: BaseMusic::SoundLoad fail!! \n");
  EXPECT_EQ(m->SoundSlotOf("one_too_many.mp3"), -1);

  m->SoundFree("fx5");
  m->SoundFree("fx9");
  // Slots 5 and 9 are free now, and the new file must take 5.
  m->SoundLoad("other.mp3");
  EXPECT_EQ(m->SoundSlotOf("other.mp3"), 5);  // lowest free slot
  m->SoundFreeAll();
  EXPECT_EQ(m->SoundLoadedCount(), 0);
}

TEST_F(Music, MusicSwitchDecidesWhetherTheStandardTrackStarts) {
  m->m_MusicOn = false;
  m->MusicControl();
  // With the switch off, MusicControl actively stops the music instead of merely not starting it.
  EXPECT_EQ(count(AudioOp::StopMusic), 1);
  EXPECT_EQ(count(AudioOp::PlayMusic), 0);
  EXPECT_FALSE(audio.isMusicPlaying());

  m->m_MusicOn = true;
  m->MusicControl();
  const AudioCall& play = audio.recordedCalls().back();
  EXPECT_EQ(play.op, AudioOp::PlayMusic);
  EXPECT_EQ(play.file, "music_play_1.mp3");
  EXPECT_TRUE(play.loop);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_STREQ(m->MusicFile(), "music_play_1.mp3");

  // A file and a loop flag given here take the place of the standard track and its looping.
  m->MusicControl("other.mp3", false);
  EXPECT_EQ(audio.recordedCalls().back().file, "other.mp3");
  EXPECT_FALSE(audio.recordedCalls().back().loop);
  m->MusicPause();
  EXPECT_FALSE(audio.isMusicPlaying());
  m->MusicResume();
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(Music, VolumeStepsStayWithinRange) {
  struct Case {
    float start;
    bool up;
    float expected;
  };
  // One step is 0.1 and the result is held within 0 and 1: 0.05 less a step gives 0, and 0.95 plus
  // a step gives 1.
  const Case cases[] = {
      {1.0f, true, 1.0f},  {0.05f, false, 0.0f}, {0.0f, false, 0.0f}, {0.5f, true, static_cast<float>(0.5 + 0.1)},
      {0.95f, true, 1.0f},
  };
  for (const Case& c : cases) {
    m->MusicSetVolume(c.start);
    m->SoundSetVolume(c.start);
    c.up ? m->MusicAddVolume() : m->MusicSubVolume();
    c.up ? m->SoundAddVolume() : m->SoundSubVolume();
    EXPECT_FLOAT_EQ(audio.musicVolume(), c.expected) << c.start;
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.expected) << c.start;
  }
  m->MusicSetVolume(0);
  for (int i = 0; i < 10; ++i) m->MusicAddVolume();
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  m->MusicSetVolume(0.3f);
  // Setting a volume out of range is ignored and not clamped, unlike the steps above: after 1.5
  // and -0.1 both volumes are still 0.3.
  m->MusicSetVolume(1.5f);
  m->SoundSetVolume(0.3f);
  m->SoundSetVolume(-0.1f);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.3f);
}

TEST_F(Music, NullNamesAreIgnored) {
  m->MusciLoad(nullptr);
  m->SoundLoad(nullptr);
  m->SoundFree(nullptr);
  m->SoundStop(nullptr);
  m->MusicPlay(true);  // no track stored yet
  EXPECT_EQ(m->SoundLoadedCount(), 0);
  // Null names must not reach the audio engine at all, hence an empty list and not just an empty
  // registry.
  EXPECT_TRUE(audio.recordedCalls().empty());
}

}  // namespace
