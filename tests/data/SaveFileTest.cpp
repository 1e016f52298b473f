/*
 * Checks saved player profiles at three layers: the XML text, the encrypted Base64 text around it,
 * and the file on disk with its backup. The SaveXml cases call ThePlayerDataXml directly,
 * SaveFormat decodes a stored sample, and the SaveFile cases run PlayerDataFile against a folder
 * from the fixture. The XML reader is lenient about absent elements, while the file layer also
 * refuses a profile that lacks what a save must hold, so a text that reads in one group may be
 * rejected in another. A refused file is expected to be moved aside and the backup loaded in its
 * place. Achievement reports raised while reading are captured by RecordingGamesService.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "core/GPGSIds.h"
#include "data/PlayerDataFile.h"
#include "data/ThePlayerDataXml.h"
#include "engine/crypto/Aes128Ecb.h"
#include "engine/crypto/Base64.h"
#include "tests/data/support/RecordingGamesService.h"
#include "tests/data/support/SaveFixture.h"

namespace {

using namespace savetest;
using STAR = TheEnumManager::STAR;

// Every field away from its constructed value, every list with items.
ThePlayerData FullProfile() {
  // A new field in the profile needs a non-default value here too, or the round trip cannot tell a
  // field that was read from one that was left as constructed.
  ThePlayerData d;
  d.iPlayingTime = 12;
  d.isAutoSave = false;
  d.bSoundMuted = true;
  d.bMusicMuted = true;
  d.isVibration = true;
  d.isStatingGameGift = true;
  d.strPLAYER_NAME = "<Ana> & \"Bo\" — ñ";
  // An empty string is not the same as no value: the constructed profile has no country at all and
  // the writer then leaves the element out, so this case covers the present but empty one.
  d.strPlayerCountry = "";
  d.iPlayerGem = -3;
  d.iPlayerGold = 2147483647;
  // The lowest int is built by subtraction because 2147483648 does not fit an int, so a plain
  // -2147483648 would be a wider type. Together with the gold above, this puts both ends of the
  // range through the round trip.
  d.iPlayerEnergy = -2147483647 - 1;
  d.iPlayerScore = 5;
  d.isCompletedGame = true;
  d.iCurrentLevel = 9;
  d.eStarMode = STAR::yellow;
  d.thisLevelStarManager.Set(STAR::white, 0, 3);
  d.thisLevelStarManager.Set(STAR::yellow, 1, 2);
  d.thisPowerupData.Get(TheEnumManager::POWER_UP::more_heart).iUsedValue = 4;
  // Zero differs from the constructed value of 2, so a reader that skipped this element would
  // bring back 2 and be noticed.
  d.thisPowerupData.Get(TheEnumManager::POWER_UP::freeze).iValue = 0;
  d.thisDailyGiftManager.iIndexRecived = 30;
  d.thisDailyGiftManager.thisRecviedTimeData = {"2025-12-31", 2025, 12, 31};
  d.thisTowerUpgradeItemData.SetActived(
      TheEnumManager::TOWER::freeze, TheEnumManager::TOWER_UPGRADE_ITEMS::speed_up_to_build, true);
  // Added out of numeric order, so a writer or reader that sorted the list on one side only would
  // change the text in the round trip.
  d.thisUpgradeDataManager.Add(TheEnumManager::UPGRADE::upgrade_27);
  d.thisUpgradeDataManager.Add(TheEnumManager::UPGRADE::upgrade_1);
  auto& st = d.thisGameStatistic;
  st._iCountKilledEnemy = 1;
  st._iCountMissedEnemy = 2;
  st._iCountKilledBoss = 3;
  st._iCountKilledInfantry = 4;
  st._iCountKilledAirforce = 5;
  st._iCountKilledTank = 6;
  st._iCountKilledCar = 7;
  // Two VIP entries, the higher number first. The round trip expects vip_2 as the current one, so
  // taking the highest number would fail.
  d.thisTheVipDataManager.SetActive(TheEnumManager::VIP::vip_10);
  d.thisTheVipDataManager.SetActive(TheEnumManager::VIP::vip_2);
  d.thisTheMissionDataManager.Add("a&b");
  // An empty item has to stay in the list as an element of its own; dropping it would shorten the
  // list on reading.
  d.thisTheMissionDataManager.Add("");
  return d;
}

TEST(SaveXml, FirstTimeProfileIsWrittenInTheStoredShape) {
  ThePlayerData d;
  // Init supplies the starting name and country, which the constructor does not. The rest of the
  // expected text is the state a new player's first save holds.
  d.Init();
  const std::string expected = R"(<?xml version="1.0" encoding="utf-8"?>
<ThePlayerData>
  <iPlayingTime>0</iPlayingTime>
  <isAutoSave>true</isAutoSave>
  <bSoundMuted>false</bSoundMuted>
  <bMusicMuted>false</bMusicMuted>
  <isVibration>false</isVibration>
  <isStatingGameGift>false</isStatingGameGift>
  <strPLAYER_NAME>PLAYER NAME</strPLAYER_NAME>
  <strPlayerCountry>vietnam</strPlayerCountry>
  <iPlayerGem>0</iPlayerGem>
  <iPlayerGold>0</iPlayerGold>
  <iPlayerEnergy>0</iPlayerEnergy>
  <iPlayerScore>0</iPlayerScore>
  <isCompletedGame>false</isCompletedGame>
  <iCurrentLevel>0</iCurrentLevel>
  <eStarMode>white</eStarMode>
  <thisLevelStarManager>
    <LIST_LEVEL_STAR />
  </thisLevelStarManager>
  <thisPowerupData>
    <LIST_UNIT_DATA />
  </thisPowerupData>
  <thisDailyGiftManager>
    <iIndexRecived>0</iIndexRecived>
    <thisRecviedTimeData>
      <iYear>0</iYear>
      <iMouth>0</iMouth>
      <iDay>0</iDay>
    </thisRecviedTimeData>
  </thisDailyGiftManager>
  <thisTowerUpgradeItemData>
    <LIST_UNIT_DATA />
  </thisTowerUpgradeItemData>
  <thisUpgradeDataManager>
    <LIST_UPGRADE_ACTIVED />
  </thisUpgradeDataManager>
  <thisGameStatistic>
    <_iCountKilledEnemy>0</_iCountKilledEnemy>
    <_iCountMissedEnemy>0</_iCountMissedEnemy>
    <_iCountKilledBoss>0</_iCountKilledBoss>
    <_iCountKilledInfantry>0</_iCountKilledInfantry>
    <_iCountKilledAirforce>0</_iCountKilledAirforce>
    <_iCountKilledTank>0</_iCountKilledTank>
    <_iCountKilledCar>0</_iCountKilledCar>
    <iENEMIES_DEFEATED>0</iENEMIES_DEFEATED>
    <iBOSS_DEFEATED>0</iBOSS_DEFEATED>
    <COUNT_MISSED_ENEMY>0</COUNT_MISSED_ENEMY>
  </thisGameStatistic>
  <thisTheVipDataManager>
    <LIST_ACTIVED_VIP_DATA />
  </thisTheVipDataManager>
  <thisTheMissionDataManager>
    <LIST_RECEIVED_MISSION />
  </thisTheMissionDataManager>
</ThePlayerData>
)";
  // Comparing the whole text fixes element order, two-space indents, LF line ends, the
  // self-closing form of empty lists and the final line end. Any change to the writer's layout
  // shows up here, even one the reader would accept.
  EXPECT_EQ(ThePlayerDataXml::Write(d), expected);
  // Constructed, the country has no value and is left out.
  EXPECT_EQ(ThePlayerDataXml::Write(ThePlayerData()).find("strPlayerCountry"), std::string::npos);
}

TEST(SaveXml, RoundTripKeepsEveryField) {
  // Writing, reading and writing again must give identical text, which covers all written fields
  // at once. A field the writer forgot would be missing from both texts and go unnoticed, so some
  // values are also compared with the source profile directly.
  const ThePlayerData d = FullProfile();
  const std::string xml = ThePlayerDataXml::Write(d);
  // Spot checks on the first text: enums are stored by name, an ampersand is escaped, and an empty
  // list item still gets its element.
  for (const char* item :
       {"<UPGRADE>upgrade_27</UPGRADE>", "<VIP>vip_10</VIP>", "<ePowerUp>more_heart</ePowerUp>",
        "<eTower>freeze</eTower>", "<string>a&amp;b</string>", "<string />"})
    EXPECT_NE(xml.find(item), std::string::npos) << item;
  const auto back = ThePlayerDataXml::Read(xml);
  // Stops the test here on failure, since the lines below dereference the result.
  ASSERT_TRUE(back);
  EXPECT_EQ(ThePlayerDataXml::Write(*back), xml);
  EXPECT_EQ(back->strPLAYER_NAME, d.strPLAYER_NAME);
  // Compared as an optional, so that a country read back as unset fails instead of passing for an
  // empty string.
  EXPECT_EQ(back->strPlayerCountry, std::optional<std::string>(""));
  EXPECT_EQ(back->iPlayerEnergy, d.iPlayerEnergy);
  EXPECT_EQ(back->thisDailyGiftManager.thisRecviedTimeData,
            d.thisDailyGiftManager.thisRecviedTimeData);
  EXPECT_EQ(back->thisGameStatistic._iCountKilledCar, 7);
  EXPECT_EQ(back->thisTheVipDataManager.eCurrentVip(), TheEnumManager::VIP::vip_2);
}

// Readers accept what other writers of the format produce.
TEST(SaveXml, ReadsWhatOtherWritersProduce) {
  // The two expected values cover both directions: gem shows that a present element was read, and
  // autoSave shows that an absent one keeps its constructed value of true, except in the one case
  // that sets it to false.
  struct Case {
    const char* name;
    std::string xml;
    int gem;
    bool autoSave;
  };
  // Order matters: the check after the loop picks the unknown-elements case by its index, 4. In
  // that case the unknown elements come before known ones at three depths, so a reader that
  // stopped at the first unknown name would miss the gem value of 7.
  const Case cases[] = {
      {"bare root", "<ThePlayerData/>", 0, true},
      {"missing isAutoSave", "<ThePlayerData><iPlayerGem>4</iPlayerGem></ThePlayerData>", 4, true},
      {"namespaces on the root",
       R"(<?xml version="1.0" encoding="utf-8"?><ThePlayerData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><iPlayerGem>5</iPlayerGem></ThePlayerData>)",
       5, true},
      {"byte-order mark",
       "\xEF\xBB\xBF<?xml "
       "version=\"1.0\"?><ThePlayerData><iPlayerGem>6</iPlayerGem></ThePlayerData>",
       6, true},
      {"unknown elements anywhere",
       "<ThePlayerData><iNewThing>9</iNewThing><thisPowerupData><Extra/><LIST_UNIT_DATA><Other/>"
       "<UnitData><ePowerUp>freeze</ePowerUp><iShiny>x</iShiny></UnitData></LIST_UNIT_DATA>"
       "</thisPowerupData><iPlayerGem>7</iPlayerGem><isAutoSave>false</isAutoSave></ThePlayerData>",
       7, false},
      {"whitespace, comments, CRLF",
       "<ThePlayerData>\r\n  <!-- note -->\r\n  <iPlayerGem>\r\n 8 "
       "\r\n</iPlayerGem>\r\n</ThePlayerData>\r\n",
       8, true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto d = ThePlayerDataXml::Read(c.xml, &error);
    ASSERT_TRUE(d) << c.name << ": " << error;
    EXPECT_EQ(d->iPlayerGem, c.gem) << c.name;
    EXPECT_EQ(d->isAutoSave, c.autoSave) << c.name;
  }
  // The loop has already asserted that this text reads, so the result is dereferenced without
  // another check.
  const auto unknown = ThePlayerDataXml::Read(cases[4].xml);
  // The unknown Other element beside UnitData must not count as a list item. The assertion also
  // guards the index on the next line.
  ASSERT_EQ(unknown->thisPowerupData.LIST_UNIT_DATA.size(), 1u);
  EXPECT_EQ(unknown->thisPowerupData.LIST_UNIT_DATA[0].iValue, 2);  // constructed value kept
}

// One bad value anywhere refuses the whole document; the reader does not fall back to a default
// for that field. Even a value nested inside a list or the statistics has this effect.
TEST(SaveXml, RejectsValuesThatDoNotParseWhole) {
  const auto wrap = [](std::string inner) {
    return "<ThePlayerData>" + inner + "</ThePlayerData>";
  };
  // The two range cases lie one step beyond the int limits that FullProfile stores successfully.
  // In the UTF-8 case, C3 opens a two-byte sequence and 28 is not a valid second byte. The NUL
  // case passes an explicit length, because building a string from a plain literal stops at the
  // first NUL.
  const std::pair<const char*, std::string> cases[] = {
      {"hexadecimal", wrap("<iPlayerGem>0x10</iPlayerGem>")},
      {"trailing text", wrap("<iPlayerGem>12abc</iPlayerGem>")},
      {"empty number", wrap("<iPlayerGem></iPlayerGem>")},
      {"plus sign", wrap("<iPlayerGem>+5</iPlayerGem>")},
      {"fraction", wrap("<iPlayerGem>1.0</iPlayerGem>")},
      {"exponent", wrap("<iPlayerGem>1e3</iPlayerGem>")},
      {"too large", wrap("<iPlayerGold>2147483648</iPlayerGold>")},
      {"too small", wrap("<iPlayerGold>-2147483649</iPlayerGold>")},
      {"inner space", wrap("<iPlayerGem>1 2</iPlayerGem>")},
      {"capital bool", wrap("<isAutoSave>True</isAutoSave>")},
      {"numeric bool", wrap("<isAutoSave>1</isAutoSave>")},
      {"enum by number", wrap("<eStarMode>1</eStarMode>")},
      {"unknown enum name", wrap("<eStarMode>Blue</eStarMode>")},
      {"bad list item", wrap("<thisUpgradeDataManager><LIST_UPGRADE_ACTIVED><UPGRADE>upgrade_28"
                             "</UPGRADE></LIST_UPGRADE_ACTIVED></thisUpgradeDataManager>")},
      {"bad nested number", wrap("<thisGameStatistic><iENEMIES_DEFEATED>-</iENEMIES_DEFEATED>"
                                 "</thisGameStatistic>")},
      {"wrong root", "<PlayerData><iPlayerGem>1</iPlayerGem></PlayerData>"},
      {"two roots", "<ThePlayerData/><ThePlayerData/>"},
      {"unclosed element", "<ThePlayerData><iPlayerGem>1</ThePlayerData>"},
      {"truncated", ThePlayerDataXml::Write(FullProfile()).substr(0, 300)},
      {"not UTF-8", wrap("<strPLAYER_NAME>\xC3\x28</strPLAYER_NAME>")},
      {"NUL byte", wrap(std::string("<strPLAYER_NAME>a\0b</strPLAYER_NAME>", 37))},
      {"empty", ""},
  };
  for (const auto& [name, xml] : cases) {
    // Declared inside the loop, so a message left by an earlier case cannot satisfy the check for
    // this one.
    std::string error;
    EXPECT_FALSE(ThePlayerDataXml::Read(xml, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(SaveXml, StatisticsPropertiesGoThroughTheirSetters) {
  // Created before reading and never passed to Read: the reports reach it as a side effect of the
  // statistics setters.
  RecordingGamesService service;
  // Exactly on thresholds: reported again at load.
  auto d = ThePlayerDataXml::Read(
      "<ThePlayerData><thisGameStatistic><_iCountKilledEnemy>100</_iCountKilledEnemy>"
      "<_iCountKilledBoss>4</_iCountKilledBoss><iENEMIES_DEFEATED>100</iENEMIES_DEFEATED>"
      "<iBOSS_DEFEATED>4</iBOSS_DEFEATED><COUNT_MISSED_ENEMY>9</COUNT_MISSED_ENEMY>"
      "</thisGameStatistic></ThePlayerData>");
  ASSERT_TRUE(d);
  // Values of 100 and 4 sit exactly on their thresholds and give one report each, in the order the
  // elements are read. The lower achievement for two bosses is not reported on the way to four.
  EXPECT_EQ(service.unlocked,
            (std::vector<std::string>{GPGSIds::achievement_100_enemies_defeated,
                                      GPGSIds::achievement_over_4_bosses_defeated}));
  // No _iCountMissedEnemy element is present, so the 9 can only have come through the property's
  // setter.
  EXPECT_EQ(d->thisGameStatistic.COUNT_MISSED_ENEMY(), 9);

  // Without the property elements the counters alone load, and nothing is reported.
  service.unlocked.clear();
  d = ThePlayerDataXml::Read(
      "<ThePlayerData><thisGameStatistic><_iCountKilledEnemy>100</_iCountKilledEnemy>"
      "<_iCountMissedEnemy>3</_iCountMissedEnemy><_iCountKilledBoss>1</_iCountKilledBoss>"
      "</thisGameStatistic></ThePlayerData>");
  ASSERT_TRUE(d);
  EXPECT_TRUE(service.unlocked.empty());
  // The getters return the loaded counters. The enemy count is again on its threshold of 100,
  // which shows that loading the counter itself does not trigger a report.
  EXPECT_EQ(d->thisGameStatistic.iENEMIES_DEFEATED(), 100);
  EXPECT_EQ(d->thisGameStatistic.COUNT_MISSED_ENEMY(), 3);
  EXPECT_EQ(d->thisGameStatistic.iBOSS_DEFEATED(), 1);
}

// The golden file was made outside the game with
//   openssl enc -aes-128-ecb -K <first 16 key bytes in hex> -base64 -A
// from an XML document with a byte-order mark, CRLF line ends and namespace declarations.
TEST(SaveFormat, LoadsAFileMadeWithTheOpensslCommand) {
  RecordingGamesService service;
  const std::string golden = ReadAll(REDOUBT_SOURCE_DIR "/tests/data/SaveFileGolden.txt");
  // Separates a sample that could not be read from one that fails to decode.
  ASSERT_FALSE(golden.empty());
  std::string error;
  // Runs the full path in one call: Base64 text to cipher bytes, to XML, to profile. It needs the
  // same key the sample was encrypted with, of which AES-128 uses 16 bytes.
  const auto d = PlayerDataFile::Decode(golden, TheEncryptionManager(kKey), &error);
  ASSERT_TRUE(d) << error;
  EXPECT_FALSE(d->isAutoSave);
  EXPECT_TRUE(d->bSoundMuted);
  EXPECT_EQ(d->strPLAYER_NAME, "Ana & Bo");
  // The country is the one field expected to be absent here, so a stored profile without it still
  // has to load.
  EXPECT_FALSE(d->strPlayerCountry);
  EXPECT_EQ(d->iPlayerGem, 120);
  EXPECT_EQ(d->iPlayerGold, 3400);
  EXPECT_EQ(d->iPlayerEnergy, -15);
  EXPECT_EQ(d->iCurrentLevel, 4);
  EXPECT_EQ(d->eStarMode, STAR::blue);
  ASSERT_EQ(d->thisLevelStarManager.iTotalCompletedLevel(), 2);
  EXPECT_EQ(d->thisLevelStarManager.iTotalWhiteStar(), 4);
  EXPECT_EQ(d->thisPowerupData.LIST_UNIT_DATA.at(0).iValue, 7);
  EXPECT_EQ(d->thisDailyGiftManager.thisRecviedTimeData.datetime, "2024-03-05");
  EXPECT_EQ(d->thisDailyGiftManager.thisRecviedTimeData.iDay, 5);
  EXPECT_TRUE(d->thisTowerUpgradeItemData.LIST_UNIT_DATA.at(0).isActived);
  EXPECT_TRUE(d->thisUpgradeDataManager.isContain(TheEnumManager::UPGRADE::upgrade_27));
  EXPECT_EQ(d->thisGameStatistic._iCountKilledAirforce, 30);
  EXPECT_EQ(d->thisTheVipDataManager.eCurrentVip(), TheEnumManager::VIP::vip_1);
  EXPECT_EQ(d->thisTheMissionDataManager.LIST_RECEIVED_MISSION,
            (std::vector<std::string>{"general_01", "battle_07"}));
  // Decoding a file triggers the same achievement reports as reading bare XML, because the
  // statistics setters run in both.
  EXPECT_EQ(service.unlocked,
            (std::vector<std::string>{GPGSIds::achievement_100_enemies_defeated,
                                      GPGSIds::achievement_over_2_bosses_defeated}));
}

class SaveFile : public DataFolderTest {};

TEST_F(SaveFile, GameFileIsOneBase64LineTheOpensslCommandDecrypts) {
  PlayerDataFile file(Main().string(), cipher_);
  ThePlayerData d;
  d.Init();
  ASSERT_TRUE(file.Save(d));
  const std::string stored = ReadAll(Main());
  // The allowed set has no whitespace, so this also proves the file is a single line without a
  // final line end. The cast is needed because isalnum is undefined for negative char values.
  EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
  }));
  EXPECT_FALSE(stored.starts_with("\xEF\xBB\xBF"));

  const auto xml = RunCommand("openssl enc -d -aes-128-ecb -K " + kKeyHex + " -base64 -A -in '" +
                              Main().string() + "'");
  // The checks on the stored text have already run by now; only the comparison with the external
  // tool is skipped.
  if (!xml) GTEST_SKIP() << "the openssl command is not available";
  EXPECT_TRUE(xml->starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ThePlayerData>"));
  EXPECT_NE(xml->find("<strPLAYER_NAME>PLAYER NAME</strPLAYER_NAME>"), std::string::npos);
  EXPECT_NE(xml->find("<strPlayerCountry>vietnam</strPlayerCountry>"), std::string::npos);
  EXPECT_NE(xml->find("<isAutoSave>true</isAutoSave>"), std::string::npos);
}

TEST_F(SaveFile, SaveKeepsThePreviousGoodFileAsBackup) {
  PlayerDataFile file(Main().string(), cipher_);
  ThePlayerData d;
  d.iPlayerGem = 1;
  ASSERT_TRUE(file.Save(d));
  // The first save has no earlier file to keep, so no backup may appear. The second save then
  // moves gem 1 to the backup while the main file holds gem 2.
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  d.iPlayerGem = 2;
  ASSERT_TRUE(file.Save(d));
  EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Main()), cipher_)->iPlayerGem, 2);
  EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Backup()), cipher_)->iPlayerGem, 1);

  // A restarted game loads the newest and keeps rotating.
  PlayerDataFile again(Main().string(), cipher_);
  auto loaded = again.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->iPlayerGem, 2);
  loaded->iPlayerGem = 3;
  ASSERT_TRUE(again.Save(*loaded));
  EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Backup()), cipher_)->iPlayerGem, 2);
  // Normal rotation must never treat a good file as damaged.
  EXPECT_TRUE(Aside().empty());
}

TEST_F(SaveFile, FailedSaveLeavesTheFilesAndIsRetried) {
  PlayerDataFile file(Main().string(), cipher_);
  ThePlayerData d;
  d.iPlayerGem = 1;
  ASSERT_TRUE(file.Save(d));
  d.iPlayerGem = 2;
  ASSERT_TRUE(file.Save(d));
  const std::string main = ReadAll(Main());
  const std::string backup = ReadAll(Backup());

  // A folder where the new file is written makes the write fail, as a full disk would.
  const auto temp = Main().string() + ".tmp";
  // The name must match the temporary file that Save writes first, or nothing gets blocked. The
  // inner folder keeps it from being empty, so a plain remove or a rename over it fails too.
  std::filesystem::create_directories(temp + "/blocker");
  d.iPlayerGem = 3;
  std::string error;
  EXPECT_FALSE(file.Save(d, &error));
  EXPECT_FALSE(error.empty());
  // Compared byte for byte: a failed save may not rotate the backup early, or the older good
  // profile would be lost for nothing.
  EXPECT_EQ(ReadAll(Main()), main);
  EXPECT_EQ(ReadAll(Backup()), backup);

  std::filesystem::remove_all(temp);
  ASSERT_TRUE(file.Save(d));
  EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Main()), cipher_)->iPlayerGem, 3);
  // The backup is now the gem 2 file. Had the failed attempt counted as a save, the rotation would
  // have been out of step.
  EXPECT_EQ(ReadAll(Backup()), main);
}

// A main file that cannot be used is kept aside unchanged and the backup is loaded,
// whatever it holds and whatever kind of file it is.
TEST_F(SaveFile, BadMainFileFallsBackToTheBackup) {
  ThePlayerData good;
  good.iPlayerGem = 42;
  const std::string encoded = *PlayerDataFile::Encode(good, cipher_);
  std::string badPadding = encoded;  // "=" inside the last group but one
  // Base64 works in groups of four, so the last group covers size - 4 to size - 1, and size - 6 is
  // the third character of the group before it, where padding is not allowed.
  badPadding[badPadding.size() - 6] = '=';
  // Profiles that decrypt and parse yet are not what a save holds: damaged, not new players.
  const auto encrypted = [&](const std::string& xml) { return *cipher_.EncryptData(xml); };
  std::string nested = "<ThePlayerData>";
  // Deep enough that a parser or a tree cleanup recursing once per level would be likely to run
  // out of stack.
  for (int i = 0; i < 200000; ++i) nested += "<a>";
  for (int i = 0; i < 200000; ++i) nested += "</a>";
  nested += "</ThePlayerData>";
  std::string withoutGold = ThePlayerDataXml::Write(good);
  const std::string goldLine = "  <iPlayerGold>0</iPlayerGold>\n";
  // If the writer's layout changed and the line were not found, erase would throw out_of_range, so
  // the case cannot silently turn into a complete profile.
  withoutGold.erase(withoutGold.find(goldLine), goldLine.size());
  namespace fs = std::filesystem;
  // Files that are not files: each is refused by its kind, never read or waited on.
  using Make = void (*)(const fs::path&);
  const std::pair<const char*, Make> kinds[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to an endless device",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to a FIFO",
       [](const fs::path& p) {
         ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0644), 0);
         fs::create_symlink(p.string() + ".fifo", p);
       }},
      {"a file past the size cap",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << std::string(PlayerDataFile::kMaxFileBytes + 1, 'A');
       }},
  };
  // Each entry aims at a different stage. Cutting 3 characters breaks the groups of four, while
  // keeping 32 bytes leaves two whole AES blocks, so the length is right but the end is missing.
  // The bare root is accepted by ThePlayerDataXml::Read, yet must be refused as a save file.
  const std::pair<const char*, std::string> contents[] = {
      {"plaintext XML", ThePlayerDataXml::Write(good)},
      {"truncated text", encoded.substr(0, encoded.size() - 3)},
      {"truncated at a block", eng::Base64::Encode(eng::Base64::Decode(encoded)->substr(0, 32))},
      {"bad padding", badPadding},
      {"wrong key", *PlayerDataFile::Encode(good, TheEncryptionManager("otherkeyforsaves12345"))},
      {"empty file", ""},
      {"line break inside", encoded.substr(0, 8) + "\n" + encoded.substr(8)},
      {"binary junk", std::string("\x00\xff\x10\x80", 4)},
      {"zero bytes", std::string(4096, '\0')},
      {"two profiles end to end", encoded + encoded},
      {"bare root", encrypted("<ThePlayerData/>")},
      {"unknown elements only", encrypted("<ThePlayerData><x>1</x><y/></ThePlayerData>")},
      {"a required element missing", encrypted(withoutGold)},
      {"200,000 nested elements", encrypted(nested)},
      {"another root", encrypted("<html><iPlayerGem>1</iPlayerGem></html>")},
  };
  int tried = 0, keptAside = 0;
  // Runs one bad main file through load and the following save. The make callback creates the main
  // file and same compares the copy kept aside with it. The assertions inside return from this
  // lambda only, so the remaining cases still run.
  auto check = [&](const std::string& name, const std::function<void()>& make,
                   const std::function<void(const fs::path&)>& same) {
    SCOPED_TRACE(name);
    ++tried;
    // Leftovers from the previous case would break the count of exactly one file aside.
    for (const auto& p : Aside()) fs::remove_all(p);
    fs::remove_all(Main());
    make();
    WriteAll(Backup(), encoded);
    PlayerDataFile file(Main().string(), cipher_);
    const auto loaded = file.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->iPlayerGem, 42);
    // symlink_status looks at the entry itself, not at what a link points to, so a link left in
    // place is noticed. Loading the backup does not recreate the main file; that waits for the
    // next save.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Main())));
    const auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    same(aside[0]);
    EXPECT_TRUE(aside[0].filename().string().starts_with("PlayerData.xml.bad-"));
    keptAside += loaded->iPlayerGem == 42;

    // The next save writes the main file again and keeps the backup good.
    ThePlayerData next = *loaded;
    next.iPlayerGem = 43;
    ASSERT_TRUE(file.Save(next));
    EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Main()), cipher_)->iPlayerGem, 43);
    // The bad main file was already moved away, so this save had nothing to rotate and the backup
    // must still hold gem 42.
    EXPECT_EQ(PlayerDataFile::Decode(ReadAll(Backup()), cipher_)->iPlayerGem, 42);
  };
  // Named elements rather than structured bindings: clang 14 (the browser build's) cannot
  // capture a binding in a lambda.
  for (const auto& content : contents) {
    const auto& bytes = content.second;
    check(
        content.first, [&] { WriteAll(Main(), bytes); },
        [&](const fs::path& aside) { EXPECT_EQ(ReadAll(aside), bytes); });
  }
  for (const auto& entry : kinds) {
    const auto& make = entry.second;
    // Only the kind of entry is compared, as reading a FIFO could block and /dev/zero never ends.
    // A link must still be a link once aside, not a copy of its target.
    fs::file_type kind{};
    check(
        entry.first,
        [&] {
          make(Main());
          kind = fs::symlink_status(Main()).type();
        },
        [&](const fs::path& aside) { EXPECT_EQ(fs::symlink_status(aside).type(), kind); });
  }
  // Entities that would grow to ten billion characters if expanded: the reader never
  // expands them, so the profile they wrap reads as it stands.
  std::string bomb = "<!DOCTYPE ThePlayerData [<!ENTITY e0 \"0123456789\">";
  // Each entity names the previous one ten times: e0 is 10 characters, e1 would be 100, and e9
  // would be 10 to the power of 10.
  for (int i = 1; i < 10; ++i) {
    bomb += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
    bomb += "\">";
  }
  std::string withBomb = ThePlayerDataXml::Write(good);
  // A DOCTYPE has to stand between the XML declaration and the root element, hence the insertion
  // just before the root.
  withBomb.insert(withBomb.find("<ThePlayerData"), bomb + "]>\n");
  for (const auto& p : Aside()) fs::remove_all(p);
  WriteAll(Main(), encrypted(withBomb));
  PlayerDataFile file(Main().string(), cipher_);
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->iPlayerGem, 42);
  // The backup left by the cases above also holds gem 42, so the value alone does not show which
  // file was loaded. An empty aside list shows that the main file itself was accepted.
  EXPECT_TRUE(Aside().empty());
  std::cout << "[figures] hostile save files tried " << tried + 1
            << ", kept aside with the backup loaded " << keptAside
            << ", read as the profile it wraps (unexpanded entities) 1\n";
}

// One character changed anywhere in the file (a bad sector, a stray write): the file is
// refused and kept aside with the backup loaded, or, where the damage falls inside a
// free-text value, it reads as a profile. Never a crash, never nothing.
TEST_F(SaveFile, ACharacterChangedAnywhereIsRefusedOrReadsAsAProfile) {
  ThePlayerData good;
  good.Init();
  good.iPlayerGem = 42;
  const std::string encoded = *PlayerDataFile::Encode(good, cipher_);
  int tried = 0, keptAside = 0, read = 0;
  // A step of 11 shares no factor with 4, so the changes fall on all four positions of a Base64
  // group: offsets 0, 11, 22 and 33 are positions 0, 3, 2 and 1.
  for (size_t i = 0; i < encoded.size(); i += 11) {
    SCOPED_TRACE("character " + std::to_string(i));
    for (const auto& p : Aside()) std::filesystem::remove(p);
    std::string bytes = encoded;
    // The replacement always differs from the original and is always a valid Base64 letter. ECB
    // decrypts each 16-byte block separately, so the change garbles only the one or two blocks its
    // six bits fall in and the rest stays readable.
    bytes[i] = bytes[i] == 'A' ? 'B' : 'A';
    WriteAll(Main(), bytes);
    WriteAll(Backup(), encoded);
    PlayerDataFile file(Main().string(), cipher_);
    const auto loaded = file.Load();
    ASSERT_TRUE(loaded);
    ++tried;
    // Nothing was moved aside, so the damaged file itself was read. Its values are not compared,
    // since garbled free text is an accepted outcome here.
    if (Aside().empty()) {
      ++read;
    } else {
      ASSERT_EQ(Aside().size(), 1u);
      EXPECT_EQ(loaded->iPlayerGem, 42);
      EXPECT_EQ(ReadAll(Aside()[0]), bytes);
      ++keptAside;
    }
  }
  // Guards against checks so loose that most damaged files would pass as profiles.
  EXPECT_GT(keptAside, tried / 2);
  std::cout << "[figures] save files with one character changed " << tried
            << ", kept aside with the backup loaded " << keptAside << ", read as a profile " << read
            << "\n";
}

TEST_F(SaveFile, NoGoodFileLoadsNothingAndKeepsBothAside) {
  PlayerDataFile file(Main().string(), cipher_);
  EXPECT_FALSE(file.Load());  // neither exists
  // AAAA is valid Base64 but decodes to 3 bytes, which is not a whole AES block. The backup below
  // is XML that the reader would accept, but it is not encrypted.
  WriteAll(Main(), "AAAA");
  WriteAll(Backup(), "<ThePlayerData/>");
  EXPECT_FALSE(file.Load());
  // Two in total also shows that the first Load, with no files present, set nothing aside.
  EXPECT_EQ(Aside().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(Main()));
  EXPECT_FALSE(std::filesystem::exists(Backup()));
}

TEST_F(SaveFile, AcceptsAByteOrderMarkAndOneLineEnd) {
  ThePlayerData d;
  d.iPlayerGem = 9;
  const std::string encoded = *PlayerDataFile::Encode(d, cipher_);
  // These additions are tolerated only around the text; a line break inside it is refused in the
  // bad-file cases.
  for (const std::string& bytes : {"\xEF\xBB\xBF" + encoded, encoded + "\n", encoded + "\r\n"}) {
    const auto back = PlayerDataFile::Decode(bytes, cipher_);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->iPlayerGem, 9);
  }
}

// About one key in 256 turns the last block into valid padding; the profile check still
// refuses what comes out.
TEST_F(SaveFile, WrongKeyThatPassesThePaddingCheckStillFails) {
  const std::string encoded = *PlayerDataFile::Encode(ThePlayerData(), cipher_);
  const std::string cipherBytes = *eng::Base64::Decode(encoded);
  int found = 0;
  for (int i = 0; i < 5000 && found < 3; ++i) {
    // Starting at 100000 keeps the number at six digits, so with the ten letters before it the
    // varying part ends exactly at byte 16, the last one AES-128 uses.
    const std::string number = std::to_string(100000 + i);
    const std::string key = "wrongkeywr" + number + "12345";  // the first 16 bytes differ
    eng::Aes128Ecb::Key raw{};
    std::copy_n(key.begin(), raw.size(), raw.begin());
    // Decrypting directly filters out the keys that fail on padding. At about 1 in 256, some 19 of
    // 5000 keys would get through, and the loop stops at three.
    if (!eng::Aes128Ecb::Decrypt(raw, cipherBytes)) continue;
    ++found;
    std::string error;
    EXPECT_FALSE(PlayerDataFile::Decode(encoded, TheEncryptionManager(key), &error)) << key;
    EXPECT_FALSE(error.empty());
  }
  // Without this, a loop that found no such key would pass without having tested anything.
  EXPECT_EQ(found, 3);
}

}  // namespace
