/*
 * Plays generated tones through the audio system and checks what its channels report, normally
 * with SDL's dummy driver so that no sound device is needed. The fixture writes the tones to a
 * temporary folder, points AudioSystem at it and opens the mixer; the tests then load clips by
 * bare name and hand them to an AudioChannel or an AudioSource. Playback runs in real time, so the
 * 5 second tone serves where a sound must still be going when it is checked, and the short one
 * where it must end or loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace {

namespace fs = std::filesystem;
using eng::AudioChannel;
using eng::AudioSystem;

// A mono 16-bit PCM WAV of a 440 Hz tone.
void WriteTone(const fs::path& file, double seconds) {
  // The product is cut to whole frames: 0.05 s gives 1102.5, so 1102 frames and 2204 bytes of
  // samples.
  const uint32_t rate = 22050;
  const uint32_t frames = uint32_t(seconds * rate);
  // WAV numbers are little-endian and these helpers write the host's bytes unchanged, so the files
  // are valid on a little-endian host.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
  // the data header, then two bytes for each frame.
  u32(o, 36 + frames * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  // Bytes per second, then bytes per frame, then bits per sample. These must agree with each
  // other: one channel of 16 bits is 2 bytes a frame, so 44100 bytes a second.
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, frames * 2);
  // The peak of 8000 is about a quarter of the 16-bit range. The cast goes through int16_t first
  // because converting a negative double straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < frames; ++i)
    u16(o, uint16_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate))));
}

// Gives each test its own sound folder and a freshly opened mixer, and undoes both afterwards,
// since AudioSystem is shared by the whole process.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment. This has to come before Open,
    // which is when the driver is chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/redoubt-audio-XXXXXX";
    dir_ = mkdtemp(pattern);
    WriteTone(dir_ / "short.wav", 0.05);
    WriteTone(dir_ / "long.wav", 5);
    AudioSystem::SetSoundFolder(dir_.string());
    ASSERT_TRUE(AudioSystem::Open()) << "the dummy driver should always open";
  }
  void TearDown() override {
    // The mixer closes before its folder is deleted, so nothing is still playing from files that
    // are going away.
    AudioSystem::Close();
    AudioSystem::SetSoundFolder("");
    fs::remove_all(dir_);
  }

  // The mixer plays in real time on its own thread; wait for a change with a generous bound.
  template <class F>
  static bool Eventually(F condition) {
    // The steady clock is not moved by changes to the system time, so the bound really is 5
    // seconds.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The condition is asked once more, so a change that arrives just at the deadline still
    // counts.
    return condition();
  }

  fs::path dir_;
};

TEST_F(AudioTest, ClipsLoadOnceByName) {
  // The second Load must return the very same clip, which the pointer comparison shows. A missing
  // file still gives a clip object, one that reports itself as not loaded.
  auto a = AudioSystem::Load("short");
  EXPECT_TRUE(a->loaded());
  EXPECT_EQ(a, AudioSystem::Load("short"));
  EXPECT_NEAR(a->seconds(), 0.05, 0.005);
  EXPECT_FALSE(AudioSystem::Load("missing")->loaded());
}

// Effects are decoded when first used, so a start decodes only what it plays: a clip whose
// file changes between Load and its first use plays what the file holds then, and a bad file
// is reported at its first use, once.
TEST_F(AudioTest, EffectsDecodeOnFirstUse) {
  std::vector<std::string> log;
  // The sink writes to a local vector through a reference, so it has to be removed before the test
  // returns.
  eng::Log::SetSink([&](eng::Log::Level, std::string_view line) { log.emplace_back(line); });
  WriteTone(dir_ / "later.wav", 0.05);
  std::ofstream(dir_ / "bad.wav") << "not a sound";
  auto later = AudioSystem::Load("later");
  auto bad = AudioSystem::Load("bad");
  // The file grows tenfold after Load. A length of 0.5 therefore proves that decoding waited for
  // the call to seconds().
  WriteTone(dir_ / "later.wav", 0.5);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(later->seconds(), 0.5, 0.005);
  EXPECT_FALSE(bad->loaded());
  // Asking again must not decode or report again, so the log still holds one line.
  EXPECT_FALSE(bad->loaded());
  EXPECT_EQ(log.size(), 1u);
  eng::Log::SetSink(nullptr);
}

TEST_F(AudioTest, ChannelPlaysStopsAndFinishes) {
  AudioChannel channel;
  EXPECT_FALSE(channel.isPlaying());
  channel.Play();  // no clip: nothing to play
  EXPECT_FALSE(channel.isPlaying());

  channel.clip(AudioSystem::Load("long"));
  channel.Play();
  EXPECT_TRUE(channel.isPlaying());
  channel.Stop();
  EXPECT_FALSE(channel.isPlaying());

  channel.clip(AudioSystem::Load("short"));
  channel.Play();
  EXPECT_TRUE(Eventually([&] { return !channel.isPlaying(); })) << "a one-time clip ends";

  // The channel is reused after its clip ended by itself, which shows that a finished channel can
  // play again.
  channel.loop(true);
  channel.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // four times its length
  EXPECT_TRUE(channel.isPlaying()) << "a looping clip goes on";
}

// Streams and effects use different resources: all streams share the mixer's one stream, while
// each effect takes a mixer channel. The looping effect runs throughout to show that a change of
// stream leaves it alone.
TEST_F(AudioTest, StreamedTracksPlayLoopAndEndOneAnother) {
  WriteTone(dir_ / "track_b.wav", 5);
  auto a = AudioSystem::LoadStream("long");
  ASSERT_TRUE(a->loaded());
  EXPECT_TRUE(a->streamed());
  EXPECT_NEAR(a->seconds(), 5, 0.05);
  EXPECT_FALSE(AudioSystem::LoadStream("missing")->loaded());

  AudioChannel music, effect;
  music.clip(a);
  music.loop(true);
  music.volume(0.5f);
  music.Play();
  effect.clip(AudioSystem::Load("short"));
  effect.loop(true);
  effect.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(effect.isPlaying()) << "a stream takes no mixer channel";
  EXPECT_NEAR(music.outputVolume(), 0.5f, 0.01f);
  music.mute(true);
  EXPECT_EQ(music.outputVolume(), 0.f);

  // Starting the second stream ends the first even though that one loops. The music channel has to
  // report this itself, as nobody called its Stop.
  AudioChannel next;
  next.clip(AudioSystem::LoadStream("track_b"));
  next.Play();
  EXPECT_TRUE(next.isPlaying());
  EXPECT_FALSE(music.isPlaying()) << "the mixer has one stream";
  next.Stop();
  EXPECT_FALSE(next.isPlaying());
  EXPECT_TRUE(effect.isPlaying());
}

// volume() gives the setting and outputVolume() what is heard. Muting makes the second zero and
// leaves the first, so unmuting brings back the latest setting, here 1 after the clamp.
TEST_F(AudioTest, MuteAndVolumeApplyAtOnceWithoutRestarting) {
  AudioChannel channel;
  channel.clip(AudioSystem::Load("long"));
  channel.volume(0.5f);
  channel.Play();
  EXPECT_NEAR(channel.outputVolume(), 0.5f, 0.01f);
  channel.mute(true);
  EXPECT_TRUE(channel.isPlaying()) << "muting silences, it does not stop";
  EXPECT_EQ(channel.outputVolume(), 0.f);
  channel.volume(2.f);  // clamped; still muted
  EXPECT_EQ(channel.volume(), 1.f);
  EXPECT_EQ(channel.outputVolume(), 0.f);
  channel.mute(false);
  EXPECT_NEAR(channel.outputVolume(), 1.f, 0.01f);
}

TEST_F(AudioTest, OneShotsPlayOverTheAssignedClip) {
  AudioChannel channel;
  channel.clip(AudioSystem::Load("long"));
  channel.Play();
  // With the assigned clip this makes four voices started by one channel object, all of them long
  // enough to be playing when Stop is called.
  for (int i = 0; i < 3; ++i) channel.PlayOneShot(AudioSystem::Load("long"), 0.5f);
  EXPECT_TRUE(channel.isPlaying());
  channel.PlayOneShot(nullptr);  // an absent clip is ignored

  // Every voice stops with the channel, so all mixer channels are free again.
  channel.Stop();
  // Takes every mixer channel at once. If any one-shot had outlived Stop, one of these would find
  // no free channel and its check would fail.
  std::vector<std::unique_ptr<AudioChannel>> many;
  for (int i = 0; i < AudioSystem::kMixerChannels; ++i) {
    many.push_back(std::make_unique<AudioChannel>());
    many.back()->clip(AudioSystem::Load("long"));
    many.back()->Play();
    EXPECT_TRUE(many.back()->isPlaying()) << i;
  }
  AudioChannel oneTooMany;
  oneTooMany.clip(AudioSystem::Load("long"));
  oneTooMany.Play();
  EXPECT_FALSE(oneTooMany.isPlaying()) << "no free mixer channel: the sound is dropped";
}

TEST_F(AudioTest, SilentModeAcceptsEveryCall) {
  // TearDown calls Close again after this, so closing twice must be harmless.
  AudioSystem::Close();
  auto clip = AudioSystem::Load("long");
  EXPECT_FALSE(clip->loaded());
  AudioChannel channel;
  channel.clip(clip);
  channel.loop(true);
  channel.Play();
  channel.PlayOneShot(clip, 1);
  channel.mute(true);
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.outputVolume(), 0.f);
  channel.Stop();
}

TEST_F(AudioTest, SourcePlaysOnActivationAndStopsOnDeactivation) {
  eng::Engine engine;
  eng::GameObject* obj = engine.CreateObject("engine_noise");
  // The object is made inactive before the source is added. Otherwise the source would wake inside
  // AddComponent, before its clip, loop and volume are set.
  obj->SetActive(false);
  auto* source = obj->AddComponent<eng::AudioSource>();
  source->clip.path = "long";
  source->loop = true;
  source->volume = 0.25f;
  obj->SetActive(true);
  EXPECT_TRUE(source->channel().isPlaying());
  EXPECT_TRUE(source->channel().loop());
  EXPECT_NEAR(source->channel().outputVolume(), 0.25f, 0.01f);
  obj->SetActive(false);
  EXPECT_FALSE(source->channel().isPlaying());

  // Changed while the object is inactive, so the next activation reads the new value and starts
  // nothing.
  source->playOnAwake = false;
  obj->SetActive(true);
  EXPECT_FALSE(source->channel().isPlaying());
}

}  // namespace
