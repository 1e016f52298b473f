// Save files damaged after they were written, files that are not files, and profiles
// whose values are out of their range.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "data/PlayerDataFile.h"
#include "data/ThePlayerDataXml.h"
#include "engine/Log.h"
#include "tests/data/support/SaveFixture.h"

namespace {

using namespace savetest;

// The log lines written while a test runs.
class LoggedSaveFile : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    eng::Log::SetSink([this](eng::Log::Level, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    eng::Log::SetSink({});
    ThePlayerData::iCAMPAIGN_LEVELS(ThePlayerData::kMaxCampaignLevels);
    DataFolderTest::TearDown();
  }
  std::string Encrypted(const std::string& xml) const { return *cipher_.EncryptData(xml); }
  int Lines(std::string_view part) const {
    return int(std::count_if(log_.begin(), log_.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  std::vector<std::string> log_;
};

// The reason a stored profile is refused names what it lacks, or how deep it nests.
TEST_F(LoggedSaveFile, RefusedProfileSaysWhy) {
  std::string nested = "<ThePlayerData>";
  for (int i = 0; i < 17; ++i) nested += "<a>";
  for (int i = 0; i < 17; ++i) nested += "</a>";
  nested += "</ThePlayerData>";
  const std::pair<std::string, const char*> cases[] = {
      {"<ThePlayerData/>", "ThePlayerData: expected an element iPlayerGem"},
      {"<ThePlayerData><iPlayerGem>1</iPlayerGem><iPlayerGold>1</iPlayerGold>"
       "<iPlayerEnergy>1</iPlayerEnergy><iCurrentLevel>0</iCurrentLevel></ThePlayerData>",
       "expected an element thisLevelStarManager"},
      {nested, "profile XML nests deeper than 16 elements"},
  };
  for (const auto& [xml, why] : cases) {
    std::string error;
    EXPECT_FALSE(PlayerDataFile::Decode(Encrypted(xml), cipher_, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
    EXPECT_TRUE(ThePlayerDataXml::Read(xml).has_value() != (xml == nested)) << why;
  }
}

// The backup is only ever refreshed from a main file that reads back as a good profile:
// one damaged after it was loaded is not copied over the backup.
TEST_F(LoggedSaveFile, BackupIsNeverReplacedByAFileThatDoesNotReadBack) {
  PlayerDataFile file(Main().string(), cipher_);
  ThePlayerData d;
  d.iPlayerGem = 1;
  ASSERT_TRUE(file.Save(d));
  d.iPlayerGem = 2;
  ASSERT_TRUE(file.Save(d));
  for (const std::string& damage : {Encrypted("<ThePlayerData/>"), std::string("garbage")}) {
    WriteAll(Main(), damage);
    d.iPlayerGem = 3;
    ASSERT_TRUE(file.Save(d));
    EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Main()), cipher_)->iPlayerGem, 3);
    EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Backup()), cipher_)->iPlayerGem, 1);
  }
}

// A folder in the backup's place, empty or not, is kept aside by the first save that meets
// it, and the saves after it are quiet with the backup refreshed each time.
TEST_F(LoggedSaveFile, FolderInTheBackupsPlaceIsKeptAsideOnce) {
  for (const bool holdsFiles : {false, true}) {
    SCOPED_TRACE(holdsFiles ? "a folder with a file in it" : "an empty folder");
    for (const auto& p : Aside()) std::filesystem::remove_all(p);
    std::filesystem::remove_all(Main());
    std::filesystem::remove_all(Backup());
    log_.clear();
    std::filesystem::create_directory(Backup());
    if (holdsFiles) WriteAll(Backup() / "photo.png", "not a profile");
    PlayerDataFile file(Main().string(), cipher_);
    ThePlayerData d;
    for (int gem = 1; gem <= 4; ++gem) {
      d.iPlayerGem = gem;
      ASSERT_TRUE(file.Save(d));
      if (gem == 1) continue;
      const auto backup = PlayerDataFile::Decode(ReadAll(Backup()), cipher_);
      ASSERT_TRUE(backup) << "after save " << gem;
      EXPECT_EQ(backup->iPlayerGem, gem - 1);
    }
    EXPECT_EQ(Lines("not refreshed"), 0);
    EXPECT_EQ(Lines("kept the unusable save file as"), 1);
    const auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(aside[0]));
    if (holdsFiles) {
      EXPECT_EQ(ReadAll(aside[0] / "photo.png"), "not a profile");
    }
  }
}

// A FIFO at the save path is refused at once (a blocking open would wait for a writer
// forever), kept aside like any unusable file, and the backup loads.
TEST_F(LoggedSaveFile, FifoAtTheSavePathDoesNotHang) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build's file systems have no FIFOs";
#endif
  ThePlayerData good;
  good.iPlayerGem = 7;
  WriteAll(Backup(), *PlayerDataFile::Encode(good, cipher_));
  ASSERT_EQ(::mkfifo(Main().c_str(), 0644), 0);
  PlayerDataFile file(Main().string(), cipher_);
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->iPlayerGem, 7);
  EXPECT_EQ(Lines("not a regular file"), 1);
  EXPECT_FALSE(std::filesystem::exists(Main()));
  ASSERT_TRUE(file.Save(good));
  EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Main()), cipher_)->iPlayerGem, 7);
}

// Every number is held to its declared range and every list to its length at load, with
// one log line naming each field that changed, however many list items it touched.
TEST_F(LoggedSaveFile, LoadedValuesAreClampedIntoTheirRanges) {
  ThePlayerData::iCAMPAIGN_LEVELS(5);
  using STAR = TheEnumManager::STAR;
  using Profile = ThePlayerData;
  struct Case {
    const char* name;
    void (*damage)(Profile&);
    bool (*fixed)(const Profile&);
    const char* field;  // as the log line names it
  };
  const Case cases[] = {
      {"negative gold", [](Profile& p) { p.iPlayerGold = -5; },
       [](const Profile& p) { return p.iPlayerGold == 0; }, "iPlayerGold: -5 is outside 0.."},
      {"huge gems", [](Profile& p) { p.iPlayerGem = 2000000000; },
       [](const Profile& p) { return p.iPlayerGem == int(Profile::kMaxAmount); }, "iPlayerGem:"},
      {"negative energy", [](Profile& p) { p.iPlayerEnergy = -1; },
       [](const Profile& p) { return p.iPlayerEnergy == 0; }, "iPlayerEnergy:"},
      {"level past the campaign", [](Profile& p) { p.iCurrentLevel = 2000000000; },
       [](const Profile& p) { return p.iCurrentLevel == 4; }, "iCurrentLevel: 2000000000"},
      {"negative level", [](Profile& p) { p.iCurrentLevel = -7; },
       [](const Profile& p) { return p.iCurrentLevel == 0; }, "iCurrentLevel: -7"},
      {"stars of 99 and -1",
       [](Profile& p) {
         p.thisLevelStarManager.Set(STAR::white, 0, 99);
         p.thisLevelStarManager.Set(STAR::white, 1, 99);
         p.thisLevelStarManager.Set(STAR::blue, 1, -1);
       },
       [](const Profile& p) {
         const auto& l = p.thisLevelStarManager.LIST_LEVEL_STAR;
         return l.size() == 2 && l[0].iWhiteStar == 3 && l[1].iWhiteStar == 3 &&
                l[1].iBlueStar == 0;
       },
       "thisLevelStarManager/LIST_LEVEL_STAR/iWhiteStar: 99 is outside 0..3, now 3 (2 items"},
      {"5,000 star entries",
       [](Profile& p) {
         for (int i = 0; i < 5000; ++i) p.thisLevelStarManager.Set(STAR::white, i, 1);
       },
       [](const Profile& p) { return p.thisLevelStarManager.iTotalCompletedLevel() == 5; },
       "thisLevelStarManager/LIST_LEVEL_STAR: 5000 items, more than 5"},
      {"negative power-up stock",
       [](Profile& p) { p.thisPowerupData.Get(TheEnumManager::POWER_UP::freeze).iValue = -3; },
       [](const Profile& p) { return p.thisPowerupData.LIST_UNIT_DATA.at(0).iValue == 0; },
       "thisPowerupData/LIST_UNIT_DATA/iValue: -3"},
      {"negative kill count", [](Profile& p) { p.thisGameStatistic._iCountKilledEnemy = -9; },
       [](const Profile& p) { return p.thisGameStatistic.iENEMIES_DEFEATED() == 0; },
       "thisGameStatistic/_iCountKilledEnemy: -9"},
      {"month 13", [](Profile& p) { p.thisDailyGiftManager.thisRecviedTimeData.iMouth = 13; },
       [](const Profile& p) { return p.thisDailyGiftManager.thisRecviedTimeData.iMouth == 12; },
       "thisDailyGiftManager/thisRecviedTimeData/iMouth: 13"},
  };
  int clamped = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Profile p;
    p.Init();
    c.damage(p);
    // Written as a game with other bounds would have written it.
    WriteAll(Main(), *PlayerDataFile::Encode(p, cipher_));
    std::filesystem::remove(Backup());
    PlayerDataFile file(Main().string(), cipher_);
    const auto loaded = file.Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(c.fixed(*loaded));
    EXPECT_EQ(log_.size(), 1u) << ::testing::PrintToString(log_);
    EXPECT_EQ(Lines(c.field), 1) << ::testing::PrintToString(log_);
    EXPECT_TRUE(Aside().empty());  // clamped, not refused
    clamped += c.fixed(*loaded) && Aside().empty();
  }
  std::cout << "[figures] out-of-range profiles tried " << std::size(cases) << ", loaded clamped "
            << clamped << "\n";
}

}  // namespace
