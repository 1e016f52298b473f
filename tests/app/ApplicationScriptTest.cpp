#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/Application.h"
#include "engine/ContentPath.h"

namespace {

namespace fs = std::filesystem;

// A tap line on the first wave's button of the shipped first level: the second point of its
// ground road, which the first sub-wave walks, on the 1920 x 1080 reference screen.
std::string FirstWaveButtonTap() {
  std::ifstream in(eng::ContentPath() + "/Levels/Level_1.json");
  const auto level = nlohmann::json::parse(in, nullptr, false);
  if (level.is_discarded()) return "";
  for (const auto& child : level["template"]["children"]) {
    const auto& c = child["components"];
    if (c.empty() || c[0].value("type", "") != "Road" || c[0].value("eRoad", "") != "infantry")
      continue;
    const auto& p = child["children"][1]["position"];
    const int x = int((p[0].get<double>() + 9.6) * 100), y = int((5.4 - p[1].get<double>()) * 100);
    return "{\"tap\": [" + std::to_string(x) + ", " + std::to_string(y) + "]}\n";
  }
  return "";
}

// Width and height from a PNG's IHDR chunk, or 0,0 when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(sig, sig + 8, h) ||
      std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
    return {0, 0};
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

// From the first start to the level map with the welcome gift taken: the intro, PLAY, the
// gift's animation and its claim.
constexpr const char* kToLevelMap =
    "{\"wait_real\": 5.6}\n"
    "{\"click\": \"Canvas/SafeArea/objUi/buPlay\"}\n"
    "{\"wait_real\": 6}\n"
    "{\"click\": \"TheUIManager/Popups/show_gift/Panel/Content/buClaim\"}\n"
    "{\"wait_real\": 2.5}\n";
// From the level map into level 1 in easy.
constexpr const char* kToLevel1 =
    "{\"click\": \"Canvas/Map/Content/Level_1\"}\n"
    "{\"click\": \"Canvas/LevelInfo/Panel/buPlay\"}\n";

class ApplicationScript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "redoubt-app-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data())) << pattern;
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  int RunScript(const std::string& script, std::string size = "", std::string settings = "") {
    std::ofstream(dir / "script.jsonl") << script;
    std::vector<std::string> args = {
        "--headless", "--data-dir", (dir / "data").string(),        "--seed",
        "5",          "--script",   (dir / "script.jsonl").string()};
    // Tests never reach outside the machine: the time service is a closed local port.
    nlohmann::json merged =
        settings.empty() ? nlohmann::json::object() : nlohmann::json::parse(settings);
    merged["network_time"]["url"] = "http://127.0.0.1:9/api/ip";
    std::ofstream(dir / "settings.json") << merged.dump();
    args.push_back("--settings");
    args.push_back((dir / "settings.json").string());
    if (!size.empty()) {
      args.push_back("--size");
      args.push_back(size);
    }
    std::string error;
    auto options = CommandLine::Parse(args, &error);
    EXPECT_TRUE(options) << error;
    Application app(*options);
    testing::internal::CaptureStdout();
    int status = app.Run();
    out = testing::internal::GetCapturedStdout();
    return status;
  }

  fs::path dir;
  std::string out;
};

TEST_F(ApplicationScript, WaitsListsTakesAScreenshotAndPrintsState) {
  std::string shot = (dir / "shot.png").string();
  ASSERT_EQ(RunScript("{\"wait\": 0.5}\n{\"list\": true}\n{\"screenshot\": \"" + shot +
                          "\"}\n{\"state\": true}\n",
                      "1280x720"),
            0);
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{1280, 720}));
  std::istringstream lines(out);
  std::string list, state;
  std::getline(lines, list);
  std::getline(lines, state);
  auto l = nlohmann::json::parse(list);
  ASSERT_TRUE(l["list"].is_array());
  auto s = nlohmann::json::parse(state);
  EXPECT_EQ(s["scene"], "MainMenu");
  EXPECT_EQ(s["frame"], 30);
  EXPECT_TRUE(fs::exists(dir / "data" / "PlayerData.xml")) << "the first start writes a save";
}

// What the benchmarks measure: every tower kind at its top level, the roads full of every
// enemy group, the battle still running and a tower's panel open.
TEST_F(ApplicationScript, HeavyBattleScenarioIsAtItsPeak) {
  ASSERT_EQ(RunScript("{\"scenario\": \"heavy_battle\"}\n{\"state\": true}\n", "640x360"), 0);
  auto battle = nlohmann::json::parse(out)["battle"];
  EXPECT_EQ(battle["status"], "playing");
  EXPECT_EQ(battle["panel"], "tower");
  ASSERT_EQ(battle["towers"].size(), 40u);
  std::set<std::string> kinds;
  for (const auto& t : battle["towers"]) {
    kinds.insert(t["kind"].get<std::string>());
    EXPECT_EQ(t["level"], 7);
  }
  EXPECT_EQ(kinds.size(), 8u);
  EXPECT_GE(battle["enemies"]["alive"].get<int>(), 250);
  for (const char* group : {"soldier", "car", "tank", "plane"})
    EXPECT_GT(battle["enemies"]["byGroup"][group].get<int>(), 0) << group;
}

TEST_F(ApplicationScript, ClickOnNothingStopsWithStatusTwo) {
  EXPECT_EQ(RunScript("{\"click\": \"Canvas/NoSuchButton\"}\n{\"state\": true}\n"), 2);
  EXPECT_EQ(out, "") << "nothing after the failing line runs";
}

// The state read in the frame the old battle's level is destroyed by a replay.
TEST_F(ApplicationScript, StateRightAfterAReplayListsNoEnemyOfTheLostBattle) {
  ASSERT_EQ(RunScript(std::string(kToLevelMap) + kToLevel1 +
                      "{\"wait_real\": 3.5}\n"
                      "{\"click\": \"TheUIManager/Popups/tutorial/Panel/buBack\"}\n"
                      "{\"wait_real\": 1}\n" +
                      FirstWaveButtonTap() +
                      "{\"click\": \"Canvas/SafeArea/HUD/buFaster\"}\n"
                      "{\"wait_real\": 120}\n"
                      "{\"state\": true}\n"
                      "{\"click\": \"TheUIManager/Popups/gameover/Panel/Content/buReplay\"}\n"
                      "{\"state\": true}\n"),
            0);
  std::istringstream lines(out);
  std::string lost, replay;
  std::getline(lines, lost);
  std::getline(lines, replay);
  auto before = nlohmann::json::parse(lost);
  ASSERT_EQ(before["ui"]["popups"], nlohmann::json::array({"gameover"}));
  ASSERT_GT(before["battle"]["enemies"]["alive"], 0);
  auto after = nlohmann::json::parse(replay);
  EXPECT_EQ(after["battle"]["enemies"]["alive"], 0);
}

// The persistent managers together: a scene change behind the loading fade, a pop-up
// closed with the back key, and a rewarded video that shows its card and pays.
TEST_F(ApplicationScript, SceneChangePopUpsAndARewardedVideoThatPays) {
  ASSERT_EQ(RunScript(std::string(kToLevelMap) +
                          "{\"click\": \"Canvas/SafeArea/Bottom/buShop\"}\n"
                          "{\"wait_real\": 0.3}\n"
                          "{\"state\": true}\n"
                          "{\"key\": \"back\"}\n"
                          "{\"wait_real\": 0.3}\n"
                          "{\"state\": true}\n"
                          "{\"wait\": 2}\n"
                          "{\"click\": \"Canvas/SafeArea/Bottom/buVideoRewarded\"}\n"
                          "{\"wait_real\": 1.5}\n"
                          "{\"click\": "
                          "\"TheUIManager/Popups/video_rewarded/Panel/Content/Row1/buWatchAds\"}\n"
                          "{\"wait_real\": 0.5}\n"
                          "{\"state\": true}\n"
                          "{\"wait_real\": 5}\n"
                          "{\"state\": true}\n",
                      "", "{\"ads\": {\"card\": {\"rewardedSeconds\": 3}}}"),
            0);
  std::vector<nlohmann::json> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["scene"], "LevelSelection");
  EXPECT_EQ(states[0]["ui"]["popups"], nlohmann::json::array({"shop"}));
  EXPECT_EQ(states[1]["ui"]["popups"], nlohmann::json::array());
  EXPECT_EQ(states[2]["ads"]["showing"]["kind"], "rewarded");
  EXPECT_EQ(states[2]["profile"]["gold"], 1000) << "the welcome gift's gold";
  EXPECT_TRUE(states[3]["ads"]["showing"].is_null());
  EXPECT_EQ(states[3]["profile"]["gold"], 1100) << "combo_gift_1 pays 100 gold";
  std::ifstream analytics(dir / "data" / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(analytics)), {});
  EXPECT_NE(
      all.find("\"name\":\"watch_ad\",\"parameter\":\"video_reward\",\"value\":\"combo_gift_1\""),
      std::string::npos)
      << all;
}

// The committed first-run script, from an empty data folder: the intro, the welcome gift
// (a second claim pays nothing), level 1 won by the greedy bot, level 2 open on the map and
// refused in normal, a power-up bought, music off, and still off after a restart. Its taps
// land on their buttons at every screen shape.
class FirstRun : public ApplicationScript, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstRun, FromTheMainMenuToTheShopAndSettings) {
  std::ifstream in(REDOUBT_SOURCE_DIR "/tests/app/scripts/first_run.jsonl");
  std::string script((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(script.empty());
  const std::string shots = (dir / "shots").string() + "/";
  fs::create_directories(shots);
  for (size_t at = 0; (at = script.find("\"screenshot\": \"", at)) != std::string::npos;)
    script.insert(at += 15, shots);
  ASSERT_EQ(RunScript(script, GetParam()), 0);
  std::vector<nlohmann::json> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(states.size(), 9u);
  EXPECT_EQ(states[0]["mainMenu"]["phase"], "menu");
  EXPECT_EQ(states[1]["ui"]["popups"], nlohmann::json::array({"show_gift"}));
  const nlohmann::json& gift = states[2]["profile"];
  EXPECT_EQ(gift["gold"], 1000) << "claimed twice, paid once";
  EXPECT_EQ(gift["gem"], 100);
  EXPECT_EQ(gift["energy"], 50);
  const nlohmann::json& panel = states[3]["levelSelection"]["panel"];
  EXPECT_EQ(panel["title"], "LEVEL 1");
  EXPECT_EQ(panel["mode"], "EASY");
  EXPECT_EQ(panel["locked"], nlohmann::json::array({false, true, true}));
  EXPECT_TRUE(panel["pointHand"].get<bool>());
  // Back from the battle the map plays a battle track again, at full volume, not the
  // battle's hushed one.
  const nlohmann::json& music = states[4]["audio"]["music"];
  EXPECT_EQ(music["track"].get<std::string>().rfind("music_battle_", 0), 0u) << music;
  EXPECT_EQ(music["volume"], music["maxVolume"]) << music;
  const nlohmann::json& map = states[4]["levelSelection"]["visibleLevels"];
  EXPECT_EQ(map[0]["colour"], "white");
  EXPECT_GT(map[0]["stars"], 0);
  EXPECT_FALSE(map[1]["locked"].get<bool>());
  EXPECT_TRUE(map[1]["next"].get<bool>());
  EXPECT_TRUE(map[2]["locked"].get<bool>());
  EXPECT_EQ(states[5]["note"]["content"], "You need 3 stars of previous level to open this!");
  EXPECT_EQ(states[5]["levelSelection"]["mode"], "EASY") << "a refused mode leaves the mode";
  EXPECT_EQ(states[6]["levelSelection"]["panel"]["mode"], "NORMAL")
      << "three white stars choose normal";
  EXPECT_EQ(states[7]["shop"]["group"], "power_up");
  EXPECT_EQ(states[7]["profile"]["powerUps"]["freeze"], 3);
  const int gems = states[5]["profile"]["gem"];
  EXPECT_EQ(states[7]["profile"]["gem"], gems - 30);
  EXPECT_EQ(states[7]["rows"][0]["value"], "3 + 1");
  EXPECT_EQ(states[7]["rows"][0]["button"], "30");
  EXPECT_TRUE(states[8]["audio"]["music"]["muted"].get<bool>());
  for (const char* shot : {"03_main_menu.png", "05_welcome_gift.png", "06_level_info.png",
                           "08_victory.png", "10_level_map_level_2_open.png",
                           "13_shop_power_up_bought.png", "14_settings_music_off.png"})
    EXPECT_TRUE(fs::exists(shots + shot)) << shot;

  ASSERT_EQ(RunScript("{\"wait\": 0.5}\n{\"state\": true}\n"), 0);
  EXPECT_TRUE(nlohmann::json::parse(out)["audio"]["music"]["muted"].get<bool>())
      << "the switch is kept across a restart";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstRun,
                         ::testing::Values("1920x1080", "1280x720", "2400x1080", "1600x1200"),
                         [](const auto& info) { return std::string(info.param); });

std::vector<nlohmann::json> States(const std::string& out) {
  std::vector<nlohmann::json> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
  return states;
}

// In debug mode the main menu says so, and every level and mode can be chosen.
TEST_F(ApplicationScript, DebugModeOpensEveryLevelAndMode) {
  ASSERT_EQ(RunScript(std::string("{\"wait_real\": 5.6}\n{\"state\": true}\n") +
                          "{\"tap\": [960, 770]}\n{\"wait_real\": 6}\n"
                          "{\"click\": \"TheUIManager/Popups/show_gift/Panel/Content/buClaim\"}\n"
                          "{\"wait_real\": 2.5}\n"
                          "{\"tap\": [1100, 329]}\n"  // level 3, locked in release
                          "{\"tap\": [1360, 420]}\n"  // normal
                          "{\"state\": true}\n",
                      "", "{\"build\": {\"mode\": \"debug\"}}"),
            0);
  auto states = States(out);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0]["mainMenu"]["debugLabel"].get<bool>());
  const nlohmann::json& panel = states[1]["levelSelection"]["panel"];
  EXPECT_EQ(panel["title"], "LEVEL 3");
  EXPECT_EQ(panel["mode"], "NORMAL");
  EXPECT_EQ(states[1]["levelSelection"]["selectedLevel"], 3);
}

// The rewarded power-up's arrows wrap both ways.
TEST_F(ApplicationScript, RewardedPowerUpBrowsingWraps) {
  ASSERT_EQ(RunScript(std::string(kToLevelMap) + "{\"state\": true}\n" +
                      "{\"tap\": [236, 490]}\n{\"tap\": [236, 490]}\n{\"tap\": [236, 490]}\n"
                      "{\"state\": true}\n"
                      "{\"tap\": [54, 490]}\n{\"state\": true}\n"),
            0);
  auto states = States(out);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["levelSelection"]["rewardedPowerUp"], "big_bomb") << "catalog entry 1";
  EXPECT_EQ(states[1]["levelSelection"]["rewardedPowerUp"], "freeze") << "past the last";
  EXPECT_EQ(states[2]["levelSelection"]["rewardedPowerUp"], "more_heart") << "before the first";
}

// Shop rows by taps: a power-up bought with exactly its price, the refusal after it, the
// VIP rows opening one at a time, the sale badges, a gold package from the store.
TEST_F(ApplicationScript, ShopPricesLocksAndSaleBadges) {
  const std::string shop = "TheUIManager/Popups/shop/Panel/Content/Tabs/bu_";
  const std::string ok = "{\"click\": \"TheUIManager/Popups/note/Panel/Content/buOK\"}\n";
  ASSERT_EQ(
      RunScript(std::string(kToLevelMap) + "{\"click\": \"Canvas/SafeArea/Bottom/buShop\"}\n" +
                "{\"wait_real\": 0.4}\n{\"state\": true}\n"  // gold group
                "{\"click\": \"" +
                shop +
                "power_up\"}\n"
                "{\"tap\": [1623, 573]}\n"  // big bomb, 40 of 100 gems
                "{\"tap\": [1623, 909]}\n"  // field repair, the last 60
                "{\"state\": true}\n"
                "{\"tap\": [1623, 909]}\n{\"state\": true}\n" +
                ok +
                "{\"wait_real\": 0.2}\n{\"state\": true}\n"  // the gem group
                "{\"click\": \"" +
                shop +
                "vip\"}\n"
                "{\"tap\": [1623, 405]}\n{\"state\": true}\n" +
                ok +  // 1000 of 2000 gold
                "{\"wait_real\": 0.2}\n"
                "{\"tap\": [1623, 405]}\n"  // a pouch of 1000 gold
                "{\"click\": \"" +
                shop +
                "vip\"}\n"
                "{\"tap\": [1623, 405]}\n{\"state\": true}\n"),
      0);
  auto s = States(out);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_FALSE(s[0]["rows"][0].contains("sale")) << "no sale on the first package";
  EXPECT_EQ(s[0]["rows"][1]["sale"], "+10%");
  EXPECT_EQ(s[1]["profile"]["gem"], 0) << "exactly the price";
  EXPECT_EQ(s[1]["profile"]["powerUps"]["more_heart"], 3);
  EXPECT_EQ(s[1]["rows"][3]["value"], "3 + 1");
  EXPECT_EQ(s[2]["note"]["note"], "not_enought_gem");
  EXPECT_EQ(s[2]["profile"]["powerUps"]["more_heart"], 3);
  EXPECT_EQ(s[3]["shop"]["group"], "gem") << "the note's OK leads to gems";
  EXPECT_EQ(s[4]["note"]["note"], "not_enought_gold");
  ASSERT_EQ(s[4]["rows"].size(), 4u);
  EXPECT_FALSE(s[4]["rows"][0]["locked"].get<bool>());
  EXPECT_TRUE(s[4]["rows"][1]["locked"].get<bool>()) << "no tier yet: only vip_1 is open";
  EXPECT_EQ(s[5]["profile"]["vip"], nlohmann::json::array({"vip_1"}));
  EXPECT_EQ(s[5]["profile"]["gold"], 0);
  EXPECT_TRUE(s[5]["rows"][0]["dimmed"].get<bool>()) << "an owned tier greys its button";
  EXPECT_FALSE(s[5]["rows"][1]["locked"].get<bool>());
  EXPECT_TRUE(s[5]["rows"][2]["locked"].get<bool>());
  std::ifstream analytics(dir / "data" / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(analytics)), {});
  EXPECT_NE(all.find("\"parameter\":\"buy_gold\",\"value\":1000"), std::string::npos) << all;
  EXPECT_NE(all.find("\"parameter\":\"buy_power_up\",\"value\":\"more_heart\""), std::string::npos);
}

// A store that refuses delivers nothing and says so.
TEST_F(ApplicationScript, RefusedStorePurchaseDeliversNothing) {
  ASSERT_EQ(
      RunScript(std::string(kToLevelMap) + "{\"click\": \"Canvas/SafeArea/Bottom/buShop\"}\n" +
                    "{\"wait_real\": 0.4}\n{\"tap\": [1623, 405]}\n{\"state\": true}\n",
                "", "{\"store\": {\"fail\": true}}"),
      0);
  auto s = nlohmann::json::parse(out);
  EXPECT_EQ(s["profile"]["gold"], 1000);
  EXPECT_EQ(s["note"]["content"], "The store did not take the purchase.");
  EXPECT_FALSE(s["note"]["ok"].get<bool>());
}

// The reset asks first: the back key leaves the profile, the note's OK replaces it.
TEST_F(ApplicationScript, ResetOnlyThroughTheNotesOK) {
  const std::string reset =
      "{\"click\": \"Canvas/SafeArea/Top/buSetting\"}\n{\"wait_real\": 0.3}\n"
      "{\"click\": \"TheUIManager/Popups/setting/Panel/Content/Links/buAboutUs\"}\n"
      "{\"wait_real\": 0.3}\n"
      "{\"click\": \"TheUIManager/Popups/about_us/Panel/Content/buResetGame\"}\n"
      "{\"wait_real\": 0.3}\n";
  ASSERT_EQ(RunScript(std::string(kToLevelMap) + reset + "{\"state\": true}\n" +
                      "{\"key\": \"back\"}\n{\"wait_real\": 0.3}\n{\"state\": true}\n" +
                      "{\"click\": \"TheUIManager/Popups/about_us/Panel/Content/buResetGame\"}\n"
                      "{\"wait_real\": 0.3}\n"
                      "{\"click\": \"TheUIManager/Popups/note/Panel/Content/buOK\"}\n"
                      "{\"wait_real\": 3}\n{\"state\": true}\n"),
            0);
  auto s = States(out);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["note"]["content"], "You will lost all data. Are you sure?");
  EXPECT_EQ(s[1]["profile"]["gold"], 1000) << "cancelled";
  EXPECT_EQ(s[1]["ui"]["popups"], nlohmann::json::array({"setting", "about_us"}));
  EXPECT_EQ(s[2]["ui"]["scene"], "MainMenu");
  EXPECT_EQ(s[2]["profile"]["gold"], 0) << "a new profile";
}

// Wider than 16:9 is a phone and gets the wide picture; 16:9 and squarer get the other.
class MainMenuBackground
    : public ApplicationScript,
      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(MainMenuBackground, ByTheScreensShape) {
  ASSERT_EQ(RunScript("{\"wait\": 0.2}\n{\"state\": true}\n", GetParam().first), 0);
  EXPECT_EQ(nlohmann::json::parse(out)["mainMenu"]["background"], GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainMenuBackground,
                         ::testing::Values(std::pair{"2400x1080", "phone"},
                                           std::pair{"1920x1080", "tablet"},
                                           std::pair{"2048x1536", "tablet"}),
                         [](const auto& info) {
                           return std::string(info.param.second) + "_" + std::to_string(info.index);
                         });

// The save key and the service identifiers come from the settings and never reach the
// log or the output, through a run that saves and opens the games-service screens.
TEST_F(ApplicationScript, SecretsFromTheSettingsAreNeverLoggedOrPrinted) {
  const std::string key = "zqxsecretkeyabc123456";
  const std::string id = "CgkSECRETIDENTIFIER";
  const std::string settings = R"({"save": {"key": ")" + key +
                               R"("}, "games_service": {"ids": {"achievement_first_blood": ")" +
                               id + R"(", "leaderboard": ")" + id + R"(2"}}})";
  ASSERT_EQ(RunScript("{\"wait_real\": 7}\n"
                      "{\"click\": \"Canvas/SafeArea/objUi/buArchiment\"}\n"
                      "{\"wait_real\": 1}\n{\"background\": true}\n{\"background\": false}\n"
                      "{\"state\": true}\n{\"list\": true}\n",
                      "", settings),
            0);
  std::ifstream in(dir / "data" / "redoubt.log");
  const std::string log{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(log.empty());
  for (const std::string& secret : {key, id}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
  }
  EXPECT_TRUE(fs::exists(dir / "data" / "PlayerData.xml"));
}

// Whatever kind of file stands where the game reads or writes one outside its save (the
// settings, the log, a screenshot, a picture of the content), the game neither waits on it
// nor reads it without end: it refuses it at once, naming it, or does without it.
TEST_F(ApplicationScript, FilesThatAreNotFilesNeitherHangNorCrashTheGame) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& dir);  // in the test's folder, before the start
    const char* script;
    int status;
    const char* says;  // on standard error
  };
  auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; };
  static decltype(fifo)* makeFifo = &fifo;
  const Case cases[] = {
      {"settings that are a folder", [](const fs::path& d) { fs::create_directory(d / "over"); },
       "{\"frames\": 1}\n", 1, "over: cannot be read"},
      {"settings that are a FIFO", [](const fs::path& d) { (*makeFifo)(d / "over"); },
       "{\"frames\": 1}\n", 1, "not a regular file"},
      {"settings that are an endless device",
       [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "over"); }, "{\"frames\": 1}\n",
       1, "not a regular file"},
      {"settings past the size cap",
       [](const fs::path& d) {
         std::ofstream(d / "over") << "{" << std::string(2 << 20, ' ') << "}";
       },
       "{\"frames\": 1}\n", 1, "larger than"},
      {"a FIFO as the log file",
       [](const fs::path& d) {
         fs::create_directories(d / "data");
         (*makeFifo)(d / "data" / "redoubt.log");
       },
       "{\"frames\": 1}\n", 0, "the log file"},
      {"a screenshot onto a FIFO", [](const fs::path& d) { (*makeFifo)(d / "shot.png"); },
       "{\"frames\": 1}\n{\"screenshot\": \"shot.png\"}\n", 2, "cannot write the screenshot"},
      {"a picture of the content that is a FIFO",
       [](const fs::path& d) {
         fs::copy(eng::ContentPath(), d / "content", fs::copy_options::recursive);
         for (const char* art : {"ui/play.svg", "ui/settings.svg"}) {
           fs::remove(d / "content/art" / art);
           (*makeFifo)(d / "content/art" / art);
         }
       },
       "{\"wait_real\": 6}\n{\"screenshot\": \"menu.png\"}\n", 0, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path d = dir / c.name;
    fs::create_directories(d);
    c.make(d);
    std::ofstream(d / "script.jsonl") << c.script;
    if (!fs::exists(fs::symlink_status(d / "over")))
      std::ofstream(d / "over") << R"({"network_time": {"url": ""}})";
    std::vector<std::string> args = {
        "--headless",          "--data-dir", (d / "data").string(),        "--settings",
        (d / "over").string(), "--script",   (d / "script.jsonl").string()};
    if (fs::exists(d / "content")) {
      args.push_back("--content");
      args.push_back((d / "content").string());
    }
    std::string error;
    auto options = CommandLine::Parse(args, &error);
    ASSERT_TRUE(options) << error;
    const fs::path cwd = fs::current_path();
    fs::current_path(d);  // the script's pictures go here
    ::alarm(120);         // a hang ends the test run instead of stalling it
    testing::internal::CaptureStderr();
    const int status = Application(*options).Run();
    const std::string err = testing::internal::GetCapturedStderr();
    ::alarm(0);
    fs::current_path(cwd);
    EXPECT_EQ(status, c.status) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

}  // namespace
