/*
 * Plays through the life of the saved profile: first start, restart, timed and triggered saves,
 * failing saves, damaged files and reset. A test starts and stops a whole engine over the same
 * folder and preferences, which is how a restart is reproduced. It then compares the profile in
 * memory with the one decoded from disk, the firsttime flag, and the calls logged by the UI hooks.
 * A separate table at the end checks which store record is picked for a target platform.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/TheEventManager.h"
#include "data/PlayerDataFile.h"
#include "data/TheDataManager.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/platform/Device.h"
#include "tests/data/support/SaveFixture.h"

namespace {

using namespace savetest;

class DataManager : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    eng::Device::Reset();
    // The hooks are static and log into this fixture, so they are set before a run starts and
    // taken out again in TearDown(). The hide delay is cut to whole seconds to keep the logged
    // text simple.
    TheDataManager::SetUiHooks({
        [this] { calls_.push_back("show saving"); },
        [this](float delay) { calls_.push_back("hide saving " + std::to_string(int(delay))); },
        [this] { calls_.push_back("open main menu"); },
        [this](const std::string& text, float) { notices_.push_back(text); },
    });
  }
  void TearDown() override {
    // Ending the run saves the profile once more, so it comes before the hooks are cleared and
    // before the base class finishes with the folder.
    Stop();
    TheDataManager::SetUiHooks({});
    eng::Http::Shutdown();
    DataFolderTest::TearDown();
  }

  // A run of the game: a new engine whose start scene holds the data manager.
  TheDataManager* Start() {
    // Assigning a new engine directly would build it while the old one is still alive. Stopping
    // first lets the old manager write its last save before the new one loads.
    Stop();
    engine_ = std::make_unique<eng::Engine>();
    TheDataManager::Config config;
    config.saveKey = kKey;
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";  // never polled here
    return engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
  }
  void Stop() { engine_.reset(); }  // the end of the run destroys every object

  // Reads the file without going through the manager, so it shows what a restart would find. If
  // decoding fails the test is marked failed and a default profile comes back, which lets the
  // remaining checks run.
  ThePlayerData OnDisk(const std::filesystem::path& path) const {
    std::string error;
    auto d = PlayerDataFile::Decode(ReadAll(path), cipher_, &error);
    EXPECT_TRUE(d) << error;
    return d.value_or(ThePlayerData());
  }

  std::unique_ptr<eng::Engine> engine_;
  std::vector<std::string> calls_;
  std::vector<std::string> notices_;
};

TEST_F(DataManager, FirstStartWritesAFirstTimeProfile) {
  TheDataManager* dm = Start();
  EXPECT_EQ(TheDataManager::GetInstance(), dm);
  EXPECT_TRUE(eng::Device::screenKeptAwake());
  EXPECT_EQ(eng::Preferences::GetInt("firsttime"), 1);
  EXPECT_EQ(dm->PLAYER_DATA.strPLAYER_NAME, "PLAYER NAME");
  const ThePlayerData saved = OnDisk(Main());
  EXPECT_EQ(saved.strPLAYER_NAME, "PLAYER NAME");
  EXPECT_EQ(saved.strPlayerCountry, "vietnam");
  EXPECT_TRUE(saved.isAutoSave);
  EXPECT_TRUE(saved.thisLevelStarManager.LIST_LEVEL_STAR.empty());
  EXPECT_EQ(calls_, std::vector<std::string>{});  // subscribed only after creation

  // A restart loads what was saved, and a currency change is saved at once.
  dm->PLAYER_DATA.iPlayerGem = 25;
  // The event alone triggers the save; SaveHard() is not called. The log expects the delayed hide
  // to be requested before the saving sign is shown.
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  EXPECT_EQ(calls_, (std::vector<std::string>{"hide saving 1", "show saving"}));
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 25);
  dm = Start();
  EXPECT_EQ(dm->PLAYER_DATA.iPlayerGem, 25);
  EXPECT_EQ(dm->PLAYER_DATA.strPLAYER_NAME, "PLAYER NAME");
}

// The first start counts as done only once its profile is on disk: otherwise the next
// start takes the missing file for a lost one.
TEST_F(DataManager, FirstStartWhoseSaveFailsIsNotMarkedDone) {
  std::filesystem::create_directory(dir_ / "PlayerData.xml.tmp");  // no save can go through
  Start();
  EXPECT_EQ(eng::Preferences::GetInt("firsttime"), 0);
  // The end of the run tries to save as well, so the blocker stays until after Stop(). Removed
  // earlier, it would let that save put a profile on disk, and the second start would no longer be
  // a first one.
  Stop();
  std::filesystem::remove(dir_ / "PlayerData.xml.tmp");
  calls_.clear();
  Start();
  EXPECT_EQ(eng::Preferences::GetInt("firsttime"), 1);
  EXPECT_EQ(OnDisk(Main()).strPLAYER_NAME, "PLAYER NAME");
  EXPECT_TRUE(calls_.empty());  // a first start, not a reset
}

// The current level loads within the shipped campaign, so no battle opens on a level that
// does not exist.
TEST_F(DataManager, CurrentLevelLoadsWithinTheCampaign) {
  // Counts the level entries in the shipped content, so the expected limit follows the content and
  // not a fixed number.
  int levels = 0;
  for (const auto& e : std::filesystem::directory_iterator(eng::ContentPath() + "/Levels"))
    levels += e.path().filename().string().starts_with("Level_");
  ASSERT_GT(levels, 0);
  ThePlayerData far;
  far.iPlayingTime = 1;
  far.iCurrentLevel = 2000000000;
  // The file is written by hand and firsttime is set, so the start treats it as the profile of a
  // returning player. Levels are indexed from 0, which makes levels - 1 the highest index allowed.
  WriteAll(Main(), *PlayerDataFile::Encode(far, cipher_));
  eng::Preferences::SetInt("firsttime", 1);
  EXPECT_EQ(Start()->PLAYER_DATA.iCurrentLevel, levels - 1);
  Stop();
  // The level limit is static and was narrowed by the start, so it is widened again to keep it
  // from reaching other tests.
  ThePlayerData::iCAMPAIGN_LEVELS(ThePlayerData::kMaxCampaignLevels);
}

TEST_F(DataManager, MissingFileWithFirsttimeSetStartsOverAndSaves) {
  Start();
  Stop();
  // Both files go, so there is nothing to recover from, while firsttime still says that a profile
  // once existed. That combination counts as a reset and opens the main menu, which a real first
  // start does not do.
  std::filesystem::remove(Main());
  std::filesystem::remove(Backup());
  TheDataManager* dm = Start();
  EXPECT_EQ(dm->PLAYER_DATA.strPlayerCountry, "vietnam");
  EXPECT_EQ(OnDisk(Main()).strPLAYER_NAME, "PLAYER NAME");
  EXPECT_EQ(calls_, std::vector<std::string>{"open main menu"});
}

// The player is told when progress cannot be saved, and it is saved as soon as it can be.
TEST_F(DataManager, FailedSaveShowsANoticeAndIsRetriedUntilItSucceeds) {
  TheDataManager* dm = Start();
  const std::filesystem::path blocker = dir_ / "PlayerData.xml.tmp";
  std::filesystem::create_directory(blocker);  // as a full disk would, every save fails
  dm->PLAYER_DATA.iPlayerGem = 77;
  dm->SaveHard();
  EXPECT_TRUE(dm->SAVE_FAILING());
  EXPECT_EQ(notices_, std::vector<std::string>{std::string(TheDataManager::kSaveFailedNotice)});
  // Covers one retry delay at 60 frames a second, with two spare frames for rounding: a delay of
  // 10 seconds would give 602. The retry in the first loop fails and adds the second notice; the
  // one in the next loop finds the blocker gone.
  const int frames = int(TheDataManager::kSaveRetrySeconds * 60) + 2;
  for (int i = 0; i < frames; ++i) engine_->Step();
  EXPECT_TRUE(dm->SAVE_FAILING());
  EXPECT_EQ(notices_.size(), 2u) << "the notice stays while the retries fail";
  EXPECT_NE(OnDisk(Main()).iPlayerGem, 77);

  std::filesystem::remove(blocker);
  for (int i = 0; i < frames; ++i) engine_->Step();
  EXPECT_FALSE(dm->SAVE_FAILING());
  EXPECT_EQ(notices_.back(), TheDataManager::kSaveRecoveredNotice);
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 77);
}

TEST_F(DataManager, ProfileStartedOverFromUnreadableFilesSaysWhereTheyAreKept) {
  Start();
  Stop();
  WriteAll(Main(), "damaged");
  WriteAll(Backup(), "damaged too");
  std::vector<std::string> errors;
  // The sink collects error lines into a local vector, so it is removed right after the start,
  // before that vector goes out of scope.
  eng::Log::SetSink([&](eng::Log::Level level, std::string_view line) {
    if (level == eng::Log::Level::Error) errors.emplace_back(line);
  });
  Start();
  eng::Log::SetSink(nullptr);
  const auto aside = Aside();
  // Both damaged files are kept aside, and a single notice and a single error line must each name
  // both of them.
  ASSERT_EQ(aside.size(), 2u);
  ASSERT_EQ(notices_.size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  for (const auto& kept : aside) {
    EXPECT_NE(notices_[0].find(kept.filename().string()), std::string::npos) << notices_[0];
    EXPECT_NE(errors[0].find(kept.filename().string()), std::string::npos) << errors[0];
  }
  EXPECT_NE(notices_[0].find("a new game was started"), std::string::npos) << notices_[0];
  EXPECT_EQ(OnDisk(Main()).strPLAYER_NAME, "PLAYER NAME");
}

TEST_F(DataManager, LostPreferencesDoNotOverwriteAGoodFile) {
  TheDataManager* dm = Start();
  dm->PLAYER_DATA.iPlayerGold = 700;
  dm->SaveHard();
  Stop();
  // The reverse of a missing file: the flag is gone but a good profile is on disk. The file wins,
  // and the flag is set again.
  eng::Preferences::DeleteAll();
  dm = Start();
  EXPECT_EQ(dm->PLAYER_DATA.iPlayerGold, 700);
  EXPECT_EQ(eng::Preferences::GetInt("firsttime"), 1);
}

TEST_F(DataManager, UnreadableMainFileFallsBackToTheBackup) {
  TheDataManager* dm = Start();
  dm->PLAYER_DATA.iPlayerGem = 10;
  // Each save turns the former main file into the backup. After this call main holds 10, and after
  // the next one main holds 20 and the backup 10.
  dm->SaveHard();
  dm->PLAYER_DATA.iPlayerGem = 20;
  dm->SaveHard();
  Stop();  // the end of the run saves 20 once more: backup and main both hold 20
  calls_.clear();
  WriteAll(Main(), "corrupted");
  dm = Start();
  EXPECT_EQ(dm->PLAYER_DATA.iPlayerGem, 20);
  // The unreadable file is moved aside with its bytes unchanged, not overwritten by the recovered
  // profile.
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_EQ(ReadAll(Aside()[0]), "corrupted");
  EXPECT_TRUE(calls_.empty());  // a recovered profile is no reset
}

TEST_F(DataManager, AutoSaveEvery120GameSecondsWhenEnabled) {
  TheDataManager* dm = Start();
  engine_->clock().fixedStep = 1;  // one game second a frame
  dm->PLAYER_DATA.iPlayerGem = 1;
  // At one second a frame, 119 frames stay just under the interval and the 120th reaches it, so
  // both sides of the limit are checked.
  for (int i = 0; i < 119; ++i) engine_->Step();
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 0);
  engine_->Step();
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 1);

  // With auto-save off the routine writes nothing, but other triggers still save.
  dm->PLAYER_DATA.isAutoSave = false;
  dm->PLAYER_DATA.iPlayerGem = 2;
  // Two full intervals pass without a write while auto-save is off. Of the pause calls that
  // follow, returning to the game (false) does not save, but leaving it (true) does, and so does
  // the end of the run.
  for (int i = 0; i < 240; ++i) engine_->Step();
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 1);
  dm->OnApplicationPause(false);
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 1);
  dm->OnApplicationPause(true);
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 2);
  dm->PLAYER_DATA.iPlayerGem = 3;
  Stop();
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 3);
}

TEST_F(DataManager, PausedGameTimeDelaysTheAutoSave) {
  TheDataManager* dm = Start();
  engine_->clock().fixedStep = 1;
  // The interval runs on scaled game time. With a scale of 0, 300 frames add up to no time at all,
  // and the 120 seconds are never reached.
  engine_->clock().timeScale = 0;
  dm->PLAYER_DATA.iPlayerGem = 1;
  for (int i = 0; i < 300; ++i) engine_->Step();
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 0);
}

TEST_F(DataManager, ResetAllDataSavesAFreshProfileAndOpensTheMainMenu) {
  TheDataManager* dm = Start();
  dm->PLAYER_DATA.iPlayerGem = 99;
  dm->PLAYER_DATA.iPlayingTime = 5;
  dm->SaveHard();
  calls_.clear();
  dm->ResetAllData();
  EXPECT_EQ(dm->PLAYER_DATA.iPlayerGem, 0);
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 0);
  // The fresh profile goes through the normal save, so the one it replaces survives as the backup
  // with its 99 gems.
  EXPECT_EQ(OnDisk(Backup()).iPlayerGem, 99);
  EXPECT_EQ(calls_.back(), "open main menu");
  EXPECT_EQ(eng::Preferences::GetInt("firsttime"), 1);
}

TEST_F(DataManager, SecondCopyLeavesTheProfileAndTheFileAlone) {
  TheDataManager* dm = Start();
  dm->PLAYER_DATA.iPlayerGem = 5;  // not saved yet
  TheDataManager::Config config;
  config.saveKey = kKey;
  auto* copy = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
  // Destroying the copy must not save: the file still holds 0 gems, not the unsaved 5.
  engine_->Step();  // the copy is destroyed at the end of the frame
  EXPECT_EQ(TheDataManager::GetInstance(), dm);
  EXPECT_NE(copy, dm);
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 0);
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  EXPECT_EQ(OnDisk(Main()).iPlayerGem, 5);
  // One listener means that the copy left no subscription behind and did not remove the first
  // manager's either.
  EXPECT_EQ(TheEventManager::OnUpdatePlayerGem.ListenerCount(), 1);
}

TEST_F(DataManager, NoKeyMeansNoSaving) {
  // Start() is not used because it passes a valid key. With this one the manager has no path and
  // SaveHard() writes nothing, but a profile is still set up in memory.
  engine_ = std::make_unique<eng::Engine>();
  TheDataManager::Config config;
  config.saveKey = "short";
  config.timeServiceUrl = "http://127.0.0.1:9/api/ip";
  TheDataManager* dm =
      engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
  EXPECT_EQ(dm->PATH(), "");
  EXPECT_EQ(dm->PLAYER_DATA.strPLAYER_NAME, "PLAYER NAME");
  dm->SaveHard();
  EXPECT_FALSE(std::filesystem::exists(Main()));
}

}  // namespace

namespace {

TEST(InfoGameDataManager, TargetStoreFallsBackToGooglePlay) {
  using P = TheEnumManager::PLATFORM;
  const auto record = [](P platform, std::string name) {
    InfoGame info;
    info.ePlatform = platform;
    info.NAME_GAME = std::move(name);
    return info;
  };
  struct Case {
    P target;
    std::vector<InfoGame> records;
    const char* expected;  // nullptr: none
  };
  // The first record for the target store wins, wherever it stands: "az" is chosen over the
  // earlier "gp" and the later "az2". Without such a record the google_play one is used, even
  // behind another store's. If neither exists, or the list is empty, there is no current record.
  const Case cases[] = {
      {P::amazon,
       {record(P::google_play, "gp"), record(P::amazon, "az"), record(P::amazon, "az2")},
       "az"},
      {P::appstore_ios, {record(P::amazon, "az"), record(P::google_play, "gp")}, "gp"},
      {P::amazon, {record(P::appstore_ios, "ios")}, nullptr},
      {P::google_play, {}, nullptr},
  };
  for (const Case& c : cases) {
    InfoGameDataManager m;
    m.TARGET_STORE = c.target;
    m.MAIN_LIST() = c.records;
    // Init() makes the choice, so the target and the list have to be filled in before it.
    m.Init();
    if (c.expected) {
      ASSERT_NE(m.CURRENT(), nullptr);
      EXPECT_EQ(m.CURRENT()->NAME_GAME, c.expected);
    } else {
      EXPECT_EQ(m.CURRENT(), nullptr);
    }
  }
}

}  // namespace
