// The shipped clips: rendered through the tool's own path into a folder, then read back and
// measured the way a player would notice faults: missing, clipped, silent, clicking, harsh,
// too long or out of level with the rest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "audio/TheAudioManager.h"
#include "engine/Fields.h"
#include "tools/soundsynth/ClipCatalog.h"
#include "tools/soundsynth/StateVariableFilter.h"
#include "tools/soundsynth/WavFile.h"

using namespace synth;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Share of the energy above 6 kHz, where a synthesiser sounds fizzy and tiring.
double highShare(const Sound& sound) {
  using SVF = StateVariableFilter;
  SVF a(SVF::Mode::HighPass, 6000.0, 0.707), b(SVF::Mode::HighPass, 6000.0, 0.707);
  double high = 0.0, all = 0.0;
  for (std::size_t i = 0; i < sound.frames(); ++i) {
    const float x = sound.at(i);
    const float h = b.process(a.process(x));
    high += static_cast<double>(h) * h;
    all += static_cast<double>(x) * x;
  }
  return high / all;
}

// RMS of the frame-to-frame steps: how far a sample normally moves from the one before.
double typicalStep(const Sound& s, int channel) {
  double sum = 0.0;
  for (std::size_t i = 1; i < s.frames(); ++i) {
    const double d = s.at(i, channel) - s.at(i - 1, channel);
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(s.frames() - 1));
}

class SoundCatalog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path base =
        fs::temp_directory_path() / ("redoubt-soundsynth-" + std::to_string(getpid()));
    first_ = base / "first";
    second_ = base / "second";
    ClipCatalog::writeAll(first_.string(), 4);
    ClipCatalog::writeAll(second_.string(), 2);
    for (const ClipCatalog::Clip& clip : ClipCatalog::clips())
      sounds_[clip.name] = WavFile::load((first_ / (std::string(clip.name) + ".wav")).string());
  }
  static void TearDownTestSuite() { fs::remove_all(first_.parent_path()); }

  static const Sound& sound(const std::string& name) { return sounds_.at(name); }

  static fs::path first_, second_;
  static std::map<std::string, Sound> sounds_;
};

fs::path SoundCatalog::first_, SoundCatalog::second_;
std::map<std::string, Sound> SoundCatalog::sounds_;

TEST_F(SoundCatalog, EveryClipTheGameNamesIsWrittenAndIndexed) {
  // The names the game plays by, from its own tables.
  using Sounds = TheAudioManager::SoundManager;
  const auto& effectNames = eng::EnumNames<Sounds::SOUND>::names;
  const auto& loopNames = eng::EnumNames<Sounds::SOUND_BG>::names;
  const std::vector<std::string> effects(std::begin(effectNames), std::end(effectNames));
  std::vector<std::string> others(std::begin(loopNames), std::end(loopNames));
  // Music, death cries and the clips authored in templates.
  others.insert(others.end(),
                {"music_main", "music_battle_1", "music_battle_2", "die_voice_1", "die_voice_2",
                 "die_voice_3", "tower_cannon_shot", "tower_rocket_launch", "tower_anticraft_shot",
                 "tower_soldier_shot", "tower_dvina_shot", "rocket_hit", "boss_gun_shot",
                 "freeze_powerup", "hell_fire_powerup", "big_bomb_fuse"});

  std::ifstream in(first_ / "sounds.json");
  const nlohmann::json index = nlohmann::json::parse(in);
  EXPECT_EQ(index["sampleRate"], 44100);
  const auto& listed = index["clips"];
  ASSERT_EQ(listed.size(), effects.size() + others.size());
  // The effects come first, in the order the game indexes them.
  for (std::size_t i = 0; i < effects.size(); ++i) EXPECT_EQ(listed[i]["name"], effects[i]);
  std::set<std::string> names;
  for (const auto& entry : listed) {
    const std::string name = entry["name"];
    names.insert(name);
    ASSERT_TRUE(fs::exists(first_ / entry["file"].get<std::string>())) << name;
    const Sound& s = sound(name);
    EXPECT_NEAR(entry["seconds"].get<double>(), s.seconds(), 0.001) << name;
    EXPECT_EQ(entry["channels"], s.channels()) << name;
    EXPECT_EQ(entry["loop"].get<bool>(), name.ends_with("_bg") || name.starts_with("music_"))
        << name;
  }
  for (const auto& name : others) EXPECT_TRUE(names.count(name)) << name;
}

TEST_F(SoundCatalog, OutputIsTheSameEveryRun) {
  for (const auto& entry : fs::directory_iterator(first_)) {
    const fs::path name = entry.path().filename();
    EXPECT_TRUE(readBytes(entry.path()) == readBytes(second_ / name)) << name;
  }
}

TEST_F(SoundCatalog, LevelsAreBalancedWithoutClippingOrSilence) {
  std::set<std::vector<float>> distinct;
  for (const ClipCatalog::Clip& clip : ClipCatalog::clips()) {
    const Sound& s = sound(clip.name);
    const ClipCatalog::Level target = ClipCatalog::level(clip.kind);
    const float loudness = Sound::gainToDb(s.loudness());
    EXPECT_LT(s.peak(), Sound::dbToGain(target.peakDb) + 0.001f) << clip.name;
    // At its kind's loudness, or a little under where the peak ceiling held it back.
    EXPECT_LE(loudness, target.loudnessDb + 0.2f) << clip.name;
    EXPECT_GE(loudness, target.loudnessDb - 6.0f) << clip.name;
    EXPECT_LT(highShare(s), 0.1) << clip.name;
    EXPECT_TRUE(distinct.insert(s.samples()).second) << clip.name << " repeats another clip";
  }
  // Music sits under the effects.
  EXPECT_LT(ClipCatalog::level(ClipCatalog::Kind::Music).loudnessDb,
            ClipCatalog::level(ClipCatalog::Kind::Effect).loudnessDb - 3.0f);
}

TEST_F(SoundCatalog, OneShotsAreShortAndStartAndEndSilent) {
  for (const ClipCatalog::Clip& clip : ClipCatalog::clips()) {
    if (ClipCatalog::loops(clip.kind)) continue;
    const Sound& s = sound(clip.name);
    EXPECT_EQ(s.channels(), 1) << clip.name;
    EXPECT_LT(std::fabs(s.at(0)), 0.002f) << clip.name;
    EXPECT_LT(std::fabs(s.at(s.frames() - 1)), 0.002f) << clip.name;
    const double limit = clip.kind == ClipCatalog::Kind::Effect ? 3.5 : 1.5;
    EXPECT_LT(s.seconds(), limit) << clip.name;
  }
  EXPECT_LT(sound("ui_click").seconds(), 0.1);
  EXPECT_LT(sound("ui_back").seconds(), 0.2);
}

TEST_F(SoundCatalog, LoopsJoinWithoutAClick) {
  for (const ClipCatalog::Clip& clip : ClipCatalog::clips()) {
    if (!ClipCatalog::loops(clip.kind)) continue;
    const Sound& s = sound(clip.name);
    if (clip.kind == ClipCatalog::Kind::Music) {
      EXPECT_GE(s.seconds(), 40.0) << clip.name;
      EXPECT_LE(s.seconds(), 90.0) << clip.name;
      EXPECT_EQ(s.channels(), 2) << clip.name;
    } else {
      EXPECT_GE(s.seconds(), 1.0) << clip.name;
      EXPECT_LE(s.seconds(), 3.0) << clip.name;
    }
    if (clip.kind == ClipCatalog::Kind::Loop) {
      // A battle loop runs on for a whole wave, so its two ends must sit at one level. (Music
      // opens on a downbeat after a quiet fill; only its seam must be smooth.)
      const std::size_t window = kSampleRate / 20;
      const float head = s.slice(0, window).rms();
      const float tail = s.slice(s.frames() - window, window).rms();
      EXPECT_LT(std::fabs(Sound::gainToDb(head) - Sound::gainToDb(tail)), 6.0f) << clip.name;
    }
    for (int c = 0; c < s.channels(); ++c) {
      // The step from the last sample to the first is no bigger than the steps inside.
      const double seam = std::fabs(s.at(0, c) - s.at(s.frames() - 1, c));
      EXPECT_LT(seam, 4.0 * typicalStep(s, c) + 0.002) << clip.name << " channel " << c;
    }
  }
}

}  // namespace
