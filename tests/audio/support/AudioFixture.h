#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio/TheAudioManager.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"
#include "engine/audio/AudioSystem.h"
#include "ui/TheUIManager.h"

namespace audiotest {

// A quiet 16-bit mono tone, long enough that nothing it plays ends during a test.
inline void WriteTone(const std::filesystem::path& file, float seconds, float hz) {
  const uint32_t rate = 22050;
  const auto frames = uint32_t(seconds * float(rate));
  const uint32_t bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i)
    u16(uint16_t(int16_t(2000 * std::sin(6.2831853f * hz * float(i) / float(rate)))));
}

// A run with the mixer open on the dummy driver, the synthesised clips, a fresh profile, the pop-up
// manager and the audio manager, all as start-up creates them (the pop-up manager first, so it
// hears pop-up events before the audio manager does).
class AudioTest : public ::testing::Test {
 protected:
  // Open for the whole suite, so the clip cache loads the music once.
  static void SetUpTestSuite() { eng::AudioSystem::Open(); }
  static void TearDownTestSuite() { eng::AudioSystem::Close(); }

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-audio-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder((dir_ / "data").string()));
    eng::Preferences::DeleteAll();
    ASSERT_TRUE(eng::AudioSystem::isOpen());
    engine_ = std::make_unique<eng::Engine>();
    TheDataManager::Config config;
    config.saveKey = "testkeyforsaves123456";
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";  // never polled here
    data_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    ui_ = engine_->CreateObject("TheUIManager")->AddComponent<TheUIManager>();
  }

  void TearDown() override {
    engine_.reset();
    eng::Http::Shutdown();
    eng::Preferences::DeleteAll();
    std::filesystem::remove_all(dir_);
  }

  // A long test clip outside the sound folder, by absolute path.
  std::string Tone(const std::string& name) {
    static float hz = 200;
    std::filesystem::path file = dir_ / (name + ".wav");
    WriteTone(file, 10, hz += 30);
    return file.string();
  }

  // The audio manager, its authored lists changed by configure before it wakes; then
  // the first frame, which reads the profile's mute switches and starts the main theme.
  template <class Configure>
  TheAudioManager* StartAudio(Configure configure) {
    eng::GameObject* obj = engine_->CreateObject("TheAudioManager");
    obj->SetActive(false);
    audio_ = obj->AddComponent<TheAudioManager>();
    configure(*audio_);
    obj->SetActive(true);
    engine_->Step();
    return audio_;
  }
  TheAudioManager* StartAudio() {
    return StartAudio([](TheAudioManager&) {});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  ThePlayerData& Profile() { return data_->PLAYER_DATA; }

  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
  TheDataManager* data_ = nullptr;
  TheUIManager* ui_ = nullptr;
  TheAudioManager* audio_ = nullptr;
};

}  // namespace audiotest
