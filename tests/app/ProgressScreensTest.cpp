#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/Application.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/support/TestHttpServer.h"
#include "ui/TheUIManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using SCENE = TheUIManager::SCENE;

// A folder of this run's own: several checkouts may run the same tests at once.
fs::path TempDir(const std::string& tag) {
  std::string pattern =
      (fs::temp_directory_path() / ("redoubt-progress-" + tag + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make " << pattern;
  return pattern;
}

// The whole game, headless, driven frame by frame: scenes opened as the hub buttons open
// them, buttons clicked by path or tapped where they are drawn, the profile set up
// directly where a test needs a given balance.
class Game {
 public:
  explicit Game(const std::string& size = "1920x1080") : dir_(TempDir("game")) {
    std::ofstream(dir_ / "settings.json")
        << R"({"network_time": {"url": ""}, "ads": {"primary": {"enabled": false},
              "secondary": {"enabled": false}}})";
    std::string error;
    auto options =
        CommandLine::Parse({"--headless", "--data-dir", (dir_ / "data").string(), "--settings",
                            (dir_ / "settings.json").string(), "--seed", "3", "--size", size},
                           &error);
    EXPECT_TRUE(options) << error;
    eng::Input::Reset();
    app_ = std::make_unique<Application>(*options);
    EXPECT_TRUE(app_->Start(&error)) << error;
    for (int i = 0; i < 120 && !(TheDataManager::GetInstance() && TheUIManager::GetInstance()); ++i)
      Frames(1);
    Frames(2);
  }
  ~Game() {
    app_.reset();
    fs::remove_all(dir_);
  }

  ThePlayerData& profile() { return TheDataManager::GetInstance()->PLAYER_DATA; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame(false);
  }
  void Open(SCENE scene) {
    TheUIManager::GetInstance()->SCENE_MANAGER.OpenScene(scene);
    const std::string name(eng::EnumName(scene));
    for (int i = 0; i < 600 && app_->engine().scenes().activeScene() != name; ++i) Frames(1);
    Frames(90);  // the loading fade clears and the first frames run
    ASSERT_EQ(app_->engine().scenes().activeScene(), name)
        << "popups " << eng::Automation::State()["ui"].dump();
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(eng::EventSystem::ClickByPath(path)) << path;
    Frames(1);
  }
  // A tap at the centre of the object as drawn on this output.
  void Tap(const std::string& path) {
    eng::GameObject* g = app_->engine().Find(path);
    ASSERT_TRUE(g) << path;
    const eng::Vec2 at = g->GetComponent<eng::RectTransform>()->screenRect().center();
    eng::Input::InjectTap(at);
    Frames(3);
  }
  json State(const std::string& part) { return eng::Automation::State()[part]; }
  // Where the object is drawn on this output.
  eng::Rect RectOf(const std::string& path) {
    eng::GameObject* g = app_->engine().Find(path);
    EXPECT_TRUE(g) << path;
    return g ? g->GetComponent<eng::RectTransform>()->screenRect() : eng::Rect{};
  }
  std::string Scene() { return app_->engine().scenes().activeScene(); }

 private:
  fs::path dir_;
  std::unique_ptr<Application> app_;
};

const std::string kUnits = "Canvas/SafeArea/";
const std::string kItems = "Canvas/SafeArea/TowerInfo/TowerUpgradeItem/";

bool Contains(const json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

json Item(const json& units, const std::string& item) {
  for (const json& i : units["items"])
    if (i["item"] == item) return i;
  return {};
}

// Buying an item at exactly its price leaves no energy, shows the bonus at once on the
// level shown, and holds only for the tower kind it was bought for.
TEST(ProgressScreens, UnitsItemAtExactlyItsPriceForOneTowerKind) {
  Game game;
  game.profile().iPlayerEnergy = 60;  // the damage item's price
  game.Open(SCENE::Units);
  json s = game.State("units");
  ASSERT_EQ(s["tower"]["kind"], "gun_machine");
  game.Click(kUnits + "TowerInfo/buNextLevel");
  game.Click(kUnits + "TowerInfo/buNextLevel");
  EXPECT_EQ(game.State("units")["tower"]["damage"], "DAMAGE: 22 (+0)");

  game.Click(kItems + "buItem_increases_damage");
  EXPECT_EQ(game.State("units")["chosenItem"], "increases_damage");
  game.Click(kItems + "buUpgrade");
  s = game.State("units");
  EXPECT_EQ(s["energy"], 0);
  EXPECT_EQ(game.profile().iPlayerEnergy, 0);
  EXPECT_TRUE(Item(s, "increases_damage")["bought"]);
  EXPECT_EQ(s["tower"]["level"], "Level 3");
  EXPECT_EQ(s["tower"]["damage"], "DAMAGE: 22 (+11)");
  EXPECT_FALSE(s["buyLit"]);

  game.Click(kUnits + "TowerList/buTower_soldier");
  s = game.State("units");
  EXPECT_EQ(s["tower"]["kind"], "soldier");
  EXPECT_EQ(s["tower"]["level"], "Level 1");
  EXPECT_FALSE(Item(s, "increases_damage")["bought"]);

  // Without the energy nothing is spent and the note explains why.
  game.profile().iPlayerEnergy = 59;
  game.Click(kItems + "buItem_increases_damage");
  game.Click(kItems + "buUpgrade");
  EXPECT_EQ(game.profile().iPlayerEnergy, 59);
  EXPECT_FALSE(Item(game.State("units"), "increases_damage")["bought"]);
  EXPECT_TRUE(Contains(game.State("ui")["popups"], "note"));
}

TEST(ProgressScreens, UnitsTargetIconsFollowTheTowerKind) {
  Game game;
  game.Open(SCENE::Units);
  game.Click(kUnits + "TowerList/buTower_anticraft");
  EXPECT_EQ(game.State("units")["tower"]["targets"],
            (json{{"aircraft", true}, {"soldier", false}, {"tank", false}}));
  game.Click(kUnits + "buCallPowerUpInfo");
  json s = game.State("units");
  EXPECT_EQ(s["tab"], "powerup");
  EXPECT_EQ(s["title"], "POWER-UPS");
  EXPECT_EQ(s["powerUps"].size(), 4u);
  game.Click(kUnits + "PowerUpInfo/buBuy");
  EXPECT_TRUE(Contains(game.State("ui")["popups"], "shop"));
}

// Browsing wraps both ways; the buttons are tapped where each output size draws them.
class UnitsBrowsing : public ::testing::TestWithParam<const char*> {};

TEST_P(UnitsBrowsing, LevelOneBackIsLevelSevenAndOn) {
  Game game(GetParam());
  game.Open(SCENE::Units);
  game.Tap(kUnits + "TowerInfo/buPreLevel");
  EXPECT_EQ(game.State("units")["tower"]["level"], "Level 7");
  game.Tap(kUnits + "TowerInfo/buNextLevel");
  EXPECT_EQ(game.State("units")["tower"]["level"], "Level 1");
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnitsBrowsing,
                         ::testing::Values("1920x1080", "1280x720", "2400x1080", "1600x1200"),
                         [](const auto& info) { return std::string("s") + info.param; });

// Each part lies inside the panel and clear of every other part: nothing is drawn over
// another or past the panel's edge.
void ExpectApartInside(Game& game, const std::string& panel,
                       const std::vector<std::string>& parts) {
  const eng::Rect outer = game.RectOf(panel);
  std::vector<eng::Rect> rects;
  for (const std::string& part : parts) {
    const eng::Rect r = game.RectOf(panel + "/" + part);
    EXPECT_TRUE(r.x >= outer.x - 1 && r.y >= outer.y - 1 && r.x + r.w <= outer.x + outer.w + 1 &&
                r.y + r.h <= outer.y + outer.h + 1)
        << part << " leaves " << panel;
    for (size_t i = 0; i < rects.size(); ++i) {
      const eng::Rect& o = rects[i];
      const bool apart = r.x + r.w <= o.x + 1 || o.x + o.w <= r.x + 1 || r.y + r.h <= o.y + 1 ||
                         o.y + o.h <= r.y + 1;
      EXPECT_TRUE(apart) << part << " overlaps " << parts[i];
    }
    rects.push_back(r);
  }
}

class Layouts : public ::testing::TestWithParam<const char*> {};

TEST_P(Layouts, TheUpgradeBoardKeepsItsPartsApart) {
  Game game(GetParam());
  game.Open(SCENE::Upgrade);
  game.Click(kUnits + "UpgradeList/buUpgrade_1");
  ExpectApartInside(game, kUnits + "InfoBoard",
                    {"Body/imaIcon", "Body/txtName", "Body/txtContent", "Body/imaStar",
                     "Body/txtStar", "Body/buUpgrade", "Body/buReset"});
  // The list and the board sit side by side under the star counters.
  const eng::Rect counters = game.RectOf(kUnits + "txtStar_white");
  for (const char* panel : {"UpgradeList", "InfoBoard"})
    EXPECT_GE(game.RectOf(kUnits + panel).y, counters.y + counters.h) << panel;
}

TEST_P(Layouts, TheSettingsKeepTheirSwitchesAndLinksApart) {
  Game game(GetParam());
  game.Open(SCENE::LevelSelection);
  TheUIManager::GetInstance()->Show(TheUIManager::POP_UP::setting);
  game.Frames(60);
  const std::string content = "TheUIManager/Popups/setting/Panel/Content";
  ExpectApartInside(game, content,
                    {"Switches/rowMUSIC", "Switches/rowSOUND", "Switches/rowVIBRATION",
                     "Links/buHowToPlay", "Links/buAboutUs", "Links/buLikeUs", "Links/buFacebook",
                     "Links/buBuShare", "Links/buPrivacyPolicy", "Links/buBusReport",
                     "Links/buArchievement", "Links/buTopScore", "txtVersion"});
  // Each caption ends before its switch begins.
  for (const auto& [row, toggle] :
       {std::pair{"rowMUSIC", "buMusic"}, std::pair{"rowSOUND", "buSound"},
        std::pair{"rowVIBRATION", "buVibration"}}) {
    const std::string at = content + "/Switches/" + row + "/";
    const eng::Rect caption = game.RectOf(at + "txtName"), button = game.RectOf(at + toggle);
    EXPECT_LE(caption.x + caption.w, button.x + 1) << row << " runs into its switch";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layouts,
                         ::testing::Values("1920x1080", "1280x720", "2400x1080", "1600x1200"),
                         [](const auto& info) { return std::string("s") + info.param; });

// Stars are committed and freed, never spent: 6 of 12 white stars on, an upgrade asking 8
// does not fit, the ones asking 2 and 4 fill the rest, and switching off frees them.
TEST(ProgressScreens, UpgradesCommitAndFreeStars) {
  Game game;
  for (int level = 0; level < 4; ++level)
    game.profile().thisLevelStarManager.Set(TheEnumManager::STAR::white, level, 3);
  game.profile().thisUpgradeDataManager.Add(TheEnumManager::UPGRADE::upgrade_3);  // 6 white
  game.Open(SCENE::Upgrade);
  const std::string list = kUnits + "UpgradeList/", board = kUnits + "InfoBoard/Body/";
  EXPECT_EQ(game.State("upgrade")["stars"]["white"], "6/12");

  game.Click(list + "buUpgrade_4");  // 8 white
  game.Click(board + "buUpgrade");
  EXPECT_EQ(game.State("upgrade")["stars"]["white"], "6/12");
  EXPECT_TRUE(game.State("upgrade")["board"]["upgradeLit"]);

  game.Click(list + "buUpgrade_2");  // 4 white
  game.Click(board + "buUpgrade");
  game.Click(list + "buUpgrade_1");  // 2 white
  game.Click(board + "buUpgrade");
  json s = game.State("upgrade");
  EXPECT_EQ(s["stars"]["white"], "12/12");
  EXPECT_FALSE(s["board"]["upgradeLit"]);
  EXPECT_TRUE(s["board"]["resetLit"]);

  game.Click(board + "buReset");
  EXPECT_EQ(game.State("upgrade")["stars"]["white"], "10/12");
  game.Click(board + "buUpgrade");
  EXPECT_EQ(game.State("upgrade")["stars"]["white"], "12/12");
  EXPECT_EQ(game.profile().thisUpgradeDataManager.LIST_UPGRADE_ACTIVED.size(), 3u);
}

void SetDate(int y, int m, int d) {
  auto& now = TheDataManager::GetInstance()->TIME_MANAGER.CURRENT_TIME;
  now.iYear = y;
  now.iMouth = m;
  now.iDay = d;
  now.datetime = std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

TEST(ProgressScreens, DailyGiftPagesWrapAndRowsActOnTheGiftTheyShow) {
  Game game;
  SetDate(2026, 12, 24);
  game.Open(SCENE::DailyGift);
  const std::string cal = kUnits + "Calendar/";
  json s = game.State("dailyGift");
  EXPECT_EQ(s["lastPage"], 4);
  EXPECT_TRUE(s["rows"][0]["ready"]);

  game.Click(kUnits + "buPrePage");  // page 0 back to the last page
  s = game.State("dailyGift");
  EXPECT_EQ(s["page"], 4);
  EXPECT_EQ(s["rows"][0]["day"], "DAY 29");
  EXPECT_EQ(s["rows"][1]["day"], "DAY 30");
  for (int i = 2; i < 7; ++i) EXPECT_FALSE(s["rows"][i]["shown"]) << i;
  game.Click(kUnits + "buNextPage");  // the last page on to page 0
  game.Click(kUnits + "buNextPage");
  EXPECT_EQ(game.State("dailyGift")["rows"][0]["day"], "DAY 8");

  // Row 0 now shows day 8: a tap on it takes nothing, although it showed day 1 before.
  game.Tap(cal + "Row0/buGet");
  EXPECT_EQ(game.profile().thisDailyGiftManager.iIndexRecived, 0);
  game.Click(kUnits + "buPrePage");
  const int gold = game.profile().iPlayerGold;
  game.Click(cal + "Row0/buGet");
  s = game.State("dailyGift");
  EXPECT_EQ(game.profile().thisDailyGiftManager.iIndexRecived, 1);
  EXPECT_EQ(game.profile().iPlayerGold, gold + 200);
  EXPECT_EQ(s["rows"][0]["button"], "RECIVED");
  EXPECT_TRUE(s["rows"][1]["locked"]) << "one gift a day";
  game.Click(cal + "Row0/buGet");
  EXPECT_EQ(game.profile().iPlayerGold, gold + 200) << "a received gift only clicks";
}

// The day test compares dates: a clock that went back to a later day of an earlier month
// gives nothing, the next real day does.
TEST(ProgressScreens, DailyGiftWaitsForALaterDate) {
  Game game;
  auto& days = game.profile().thisDailyGiftManager;
  days.iIndexRecived = 1;
  days.thisRecviedTimeData.iYear = 2026;
  days.thisRecviedTimeData.iMouth = 12;
  days.thisRecviedTimeData.iDay = 24;
  SetDate(2026, 11, 30);
  game.Open(SCENE::DailyGift);
  EXPECT_TRUE(game.State("dailyGift")["rows"][1]["locked"]);
  game.Tap(kUnits + "Calendar/Row1/buGet");
  EXPECT_EQ(days.iIndexRecived, 1);
  SetDate(2026, 12, 25);
  game.Open(SCENE::LevelSelection);
  game.Open(SCENE::DailyGift);
  EXPECT_TRUE(game.State("dailyGift")["rows"][1]["ready"]);
}

// A mission exactly at its target can be claimed once; then it reads "RECEIVED" and its
// tab's badge goes off, no other general mission being ready.
TEST(ProgressScreens, MissionAtExactlyItsTarget) {
  Game game;
  game.profile().thisGameStatistic.iENEMIES_DEFEATED(50);
  game.Open(SCENE::Mission);
  const std::string row = kUnits + "MissionList/general/List/Content/Row0/";
  json s = game.State("mission");
  ASSERT_EQ(s["rows"][0]["mission"], "kill_50");
  EXPECT_EQ(s["rows"][0]["value"], "50/50");
  EXPECT_EQ(s["rows"][0]["button"], "CLAIM");
  EXPECT_TRUE(s["rows"][0]["note"]);
  EXPECT_TRUE(s["badges"]["general"]);
  EXPECT_EQ(s["rows"][1]["button"], "CLAIM");
  EXPECT_FALSE(s["rows"][1]["claimLit"]);

  const int gems = game.profile().iPlayerGem;
  game.Click(row + "buClaim");
  game.Click(row + "buClaim");
  s = game.State("mission");
  EXPECT_EQ(game.profile().iPlayerGem, gems + 10);
  EXPECT_EQ(s["rows"][0]["button"], "RECEIVED");
  EXPECT_FALSE(s["rows"][0]["note"]);
  EXPECT_FALSE(s["badges"]["general"]);

  game.Click(kUnits + "Tabs/bu_battle");
  s = game.State("mission");
  EXPECT_EQ(s["group"], "battle");
  EXPECT_EQ(s["rows"][0]["mission"], "battle_level_1");
}

// Winning the level marked last leads on to the completion screen, which unlocks the
// finished-the-game achievement.
TEST(ProgressScreens, TheLastLevelLeadsToCompletion) {
  Game game;
  game.profile().iCurrentLevel = 40;
  TheDataManager::GetInstance()->OBJ_CURRENT_LEVEL_PREFAB.path = "Levels/Level_41";
  game.Open(SCENE::Gameplay);
  MainCode_Gameplay::GetInstance()->thisGameStatus.eGAME_STATUS(
      MainCode_Gameplay::GameStatus::GAME_STATUS::victory);
  game.Frames(60 * 9);  // the result pop-up opens and reveals its gifts
  // The rate-us questions come over it after a win; the player declines each.
  for (int i = 0; i < 3 && Contains(game.State("ui")["popups"], "rate_us"); ++i) {
    game.Click("TheUIManager/Popups/rate_us/Panel/Content/buNo");
    game.Frames(30);
  }
  game.Click("TheUIManager/Popups/victory/Panel/Content/buContinue");
  game.Frames(200);
  EXPECT_EQ(game.Scene(), "Complete");
  EXPECT_TRUE(Contains(game.State("gamesService")["achievementsUnlocked"],
                       "achievement_finished_the_game"));
}

// The committed scenario from an empty data folder, through the main menu and the level
// map: two won levels, the daily gift, a mission, an upgrade and an item, and level 1
// played again shows both at work. Its taps find their buttons at every screen shape.
class CommittedScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(CommittedScenario, TurnsWinningsIntoStrength) {
  const fs::path dir = TempDir("scenario");
  TestHttpServer time;
  time.Set("/api/ip", {.body = R"({"datetime": "2026-12-24T21:00:00+00:00"})"});
  std::ofstream(dir / "settings.json")
      << json{{"network_time", {{"url", time.Url("/api/ip")}}},
              {"ads", {{"primary", {{"enabled", false}}}, {"secondary", {{"enabled", false}}}}}}
             .dump();
  const fs::path script = fs::path(REDOUBT_SOURCE_DIR) / "tests/app/scripts/progress.jsonl";
  std::string error;
  auto options = CommandLine::Parse({"--headless", "--data-dir", (dir / "data").string(),
                                     "--settings", (dir / "settings.json").string(), "--seed", "1",
                                     "--script", script.string(), "--size", GetParam()},
                                    &error);
  ASSERT_TRUE(options) << error;
  const fs::path before = fs::current_path();
  fs::current_path(dir);  // the screenshots land here
  eng::Input::Reset();
  testing::internal::CaptureStdout();
  int status = Application(*options).Run();
  const std::string out = testing::internal::GetCapturedStdout();
  fs::current_path(before);
  ASSERT_EQ(status, 0);

  std::vector<json> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) states.push_back(json::parse(line));
  auto first = [&](const std::string& scene, const std::string& part) {
    for (const json& s : states)
      if (s["scene"] == scene && s.contains(part)) return s;
    return json();
  };
  auto last = [&](const std::string& scene) {
    for (auto it = states.rbegin(); it != states.rend(); ++it)
      if ((*it)["scene"] == scene) return *it;
    return json();
  };
  const json battle1 = first("Gameplay", "battle"), battle3 = last("Gameplay");
  ASSERT_FALSE(battle1.is_null());
  EXPECT_EQ(first("DailyGift", "dailyGift")["dailyGift"]["rows"][0]["button"], "RECIVED");
  EXPECT_EQ(first("Mission", "mission")["mission"]["rows"][0]["button"], "RECEIVED");
  const std::string white = first("Upgrade", "upgrade")["upgrade"]["stars"]["white"];
  EXPECT_EQ(white.substr(0, 2), "2/") << "two white stars committed, of " << white;
  EXPECT_TRUE(Item(first("Units", "units")["units"], "increase_selling_price")["bought"]);

  // The next battle: the starting gold of the upgrade, the sale price of the item on the
  // machine-gun nests only.
  json start3;
  for (const json& s : states)
    if (s["scene"] == "Gameplay" && s["profile"]["upgrades"].size() == 1 && start3.is_null())
      start3 = s;
  EXPECT_EQ(start3["battle"]["gold"].get<int>(), battle1["battle"]["gold"].get<int>() + 20);
  std::map<std::pair<std::string, int>, int> before3;
  const json end1 = states[1];
  for (const json& t : end1["battle"]["towers"]) before3[{t["kind"], t["level"]}] = t["sellPrice"];
  int compared = 0;
  for (const json& t : battle3["battle"]["towers"]) {
    auto it = before3.find({t["kind"], t["level"]});
    if (it == before3.end()) continue;
    ++compared;
    if (t["kind"] == "gun_machine")
      EXPECT_EQ(t["sellPrice"].get<int>(), it->second + it->second * 3 / 10);
    else
      EXPECT_EQ(t["sellPrice"].get<int>(), it->second);
  }
  EXPECT_GT(compared, 0);
  for (const char* shot : {"01_main_menu.png", "02_level_map.png", "07_daily_gift.png",
                           "09_missions.png", "12_upgrade.png", "13_units.png"})
    EXPECT_TRUE(fs::exists(dir / shot)) << shot;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CommittedScenario,
                         ::testing::Values("1920x1080", "2400x1080", "1600x1200"),
                         [](const auto& info) { return std::string("s") + info.param; });

}  // namespace
