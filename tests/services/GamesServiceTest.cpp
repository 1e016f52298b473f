/*
 * Tests the games service at two levels. The first drives the client library alone with a fixed
 * date, using a new client on the same file to stand for a restart. The second runs the game's
 * component in an engine beside the data manager, steps frames until sign-in ends, and then looks
 * at login events, log lines, the automation state and the two screens. Both levels share a
 * fixture that sets the process-wide data folder and settings and puts the settings back, so the
 * component's tests must change settings before they start the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GPGSIds.h"
#include "core/TheEventManager.h"
#include "data/GamesService.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/input/Input.h"
#include "engine/ui/UIText.h"
#include "services/AchievementScreen.h"
#include "services/GamesServiceClient.h"
#include "services/LeaderboardScreen.h"
#include "services/TheGooglePlayServices.h"

namespace {

using Score = GamesServiceClient::Score;

class TempDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-games-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Settings::Set(
        {{"games_service", {{"playerName", "Ada"}}}, {"device", {{"offline", true}}}});
    GPGSIds::Configure(nullptr, nullptr);
    eng::Log::SetQuiet(true);
  }
  void TearDown() override {
    eng::Log::SetQuiet(false);
    eng::Settings::Set(nlohmann::json::object());
    GPGSIds::Configure(nullptr, nullptr);
    std::filesystem::remove_all(dir_);
  }
  // Copies all settings, changes one value and sets the whole again, so the player name and the
  // offline flag from SetUp stay in force.
  void FailSignIn(bool fail) {
    nlohmann::json all = eng::Settings::All();
    all["games_service"]["failSignIn"] = fail;
    eng::Settings::Set(all);
  }
  std::filesystem::path dir_;
};

// The service library on its own, with a fixed date.
class GamesServiceStore : public TempDataFolder {
 protected:
  // Each call gives a separate client on the same file, which knows nothing of earlier runs until
  // Load. The fixed date lets whole Score values be compared.
  GamesServiceClient Client() const {
    return GamesServiceClient({"ach_a", "ach_b"}, {"board"},
                              std::string(GamesServiceClient::kFileName),
                              [] { return std::string("2031-04-05"); });
  }
};

TEST_F(GamesServiceStore, ScoresAreKeptBestFirstAndBounded) {
  GamesServiceClient client = Client();
  ASSERT_TRUE(client.Authenticate());
  // Twelve scores go in and ten stay. The equal 300s both keep a place, 0 and 1 drop out, and 700,
  // reported last to a full list, still lands second.
  for (int64_t s : {300, 100, 500, 300, 50, 20, 900, 10, 5, 1, 0, 700})
    client.ReportScore("board", s);
  std::vector<int64_t> scores;
  for (const Score& s : client.Scores("board")) scores.push_back(s.score);
  EXPECT_EQ(scores, (std::vector<int64_t>{900, 700, 500, 300, 300, 100, 50, 20, 10, 5}));
  EXPECT_EQ(client.Scores("board")[0], (Score{900, "Ada", "2031-04-05"}));

  // Ids not given to the constructor are refused, and the refused score leaves no board behind.
  EXPECT_FALSE(client.ReportScore("other", 1000));
  EXPECT_FALSE(client.ReportProgress("ach_unknown", 100));
  EXPECT_TRUE(client.Scores("other").empty());
}

// Three clients in turn act as three runs. The first stores while signed in, the second reports
// while signed out, and the third must find both the stored record and the waiting report.
TEST_F(GamesServiceStore, StoredRecordSurvivesARestart) {
  {
    GamesServiceClient client = Client();
    client.Load();
    ASSERT_TRUE(client.Authenticate());
    client.ReportProgress("ach_b", 100);
    client.ReportProgress("ach_a", 40);  // partial progress unlocks nothing
    client.ReportScore("board", 120);
    client.ReportScore("board", 480);
  }
  {
    GamesServiceClient client = Client();
    client.Load();
    // Signed out in the new run: a report waits, and is stored while it waits.
    client.ReportProgress("ach_a", 100);
    EXPECT_FALSE(client.IsUnlocked("ach_a"));
  }
  GamesServiceClient client = Client();
  client.Load();
  EXPECT_EQ(client.UnlockedIds(), std::vector<std::string>{"ach_b"});
  EXPECT_EQ(client.UnlockDate("ach_b"), "2031-04-05");
  EXPECT_EQ(client.Scores("board"),
            (std::vector<Score>{{480, "Ada", "2031-04-05"}, {120, "Ada", "2031-04-05"}}));
  EXPECT_EQ(client.PendingCount(), 1u);
  ASSERT_TRUE(client.Authenticate());
  // The order is that of unlocking, not that of the constructor's list: ach_b in the first run,
  // ach_a at this sign-in.
  EXPECT_EQ(client.UnlockedIds(), (std::vector<std::string>{"ach_b", "ach_a"}));
  EXPECT_EQ(client.PendingCount(), 0u);
  // No temporary file may be left beside the record once the writes are done.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "games_service.json.tmp"));
}

TEST_F(GamesServiceStore, DamagedFileIsSetAsideAndTheServiceStartsEmpty) {
  const std::string damaged = R"({"achievements": [{"id": 5}]})";
  for (int run = 0; run < 2; ++run) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before Load reads it. The run number makes the two contents differ, which shows below that
    // the second file did not replace the first.
    std::ofstream(dir_ / "games_service.json") << damaged << run;
    GamesServiceClient client = Client();
    client.Load();
    EXPECT_TRUE(client.UnlockedIds().empty());
  }
  // Each damaged file is kept under its own name.
  std::vector<std::string> aside;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    if (e.path().filename().string().starts_with("games_service.json.bad-")) {
      std::ifstream in(e.path());
      aside.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  // Directory iteration has no fixed order, so the contents are sorted before comparing.
  std::sort(aside.begin(), aside.end());
  EXPECT_EQ(aside, (std::vector<std::string>{damaged + "0", damaged + "1"}));
}

// The game's service component, in a run with the data manager.
class GamesService : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    // The events are static and outlive the fixture, so TearDown must unsubscribe or they would
    // keep a pointer to a destroyed object. Subscribing before Start means that no login event is
    // missed.
    TheEventManager::OnLoginSuccess.Subscribe(this, &GamesService::HandleOnLoginSuccess);
    TheEventManager::OnLoginFail.Subscribe(this, &GamesService::HandleOnLoginFail);
    eng::Log::SetSink([this](eng::Log::Level, std::string_view line) {
      if (line.starts_with("GooglePlayServices")) log_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The engine is destroyed while the sink, the subscriptions and the data folder are still in
    // place, so whatever its components do on the way out finds them. The base TearDown comes last
    // because it removes the folder.
    engine_.reset();
    eng::Input::Reset();
    eng::Http::Shutdown();
    eng::Log::SetSink({});
    TheEventManager::OnLoginSuccess.Unsubscribe(this, &GamesService::HandleOnLoginSuccess);
    TheEventManager::OnLoginFail.Unsubscribe(this, &GamesService::HandleOnLoginFail);
    TempDataFolder::TearDown();
  }

  // Kept apart from SetUp so that a test can first change the settings the run starts with, such
  // as failSignIn or the configured ids.
  void Start() {
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddPhaseHook(eng::Engine::Phase::Input, [] { eng::Input::NewFrame(); });
    TheDataManager::Config config;
    config.saveKey = "testkeyforsaves123456";
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";
    engine_->BeginBatch();
    data_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    service_ =
        engine_->CreateObject("TheGooglePlayServices")->AddComponent<TheGooglePlayServices>();
    engine_->EndBatch();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  void HandleOnLoginSuccess() { events_.push_back("success"); }
  void HandleOnLoginFail() { events_.push_back("fail"); }

  std::unique_ptr<eng::Engine> engine_;
  // Both pointers are set by Start and refer to components of engine_, so they must not be used
  // once it is reset.
  TheDataManager* data_ = nullptr;
  TheGooglePlayServices* service_ = nullptr;
  std::vector<std::string> events_, log_;
};

// The start-up sign-in takes about a second: nothing has happened after 60 frames, and the failure
// has arrived by 63. Asking for the leaderboard while signed out then starts another attempt
// instead of opening the screen.
TEST_F(GamesService, FailedSignInThenSuccessOnAskingForTheLeaderboard) {
  FailSignIn(true);
  Start();
  const std::string firstName = data_->PLAYER_DATA.strPLAYER_NAME;
  Frames(60);  // the first frame plus just under a second
  EXPECT_TRUE(events_.empty());
  Frames(3);
  EXPECT_EQ(events_, std::vector<std::string>{"fail"});
  EXPECT_EQ(log_, std::vector<std::string>{"GooglePlayServices is fail"});
  EXPECT_FALSE(service_->isConnectedToGooglePlayServices);
  EXPECT_EQ(data_->PLAYER_DATA.strPLAYER_NAME, firstName);

  FailSignIn(false);
  service_->PostingScoreToLeaderboard(500);  // skipped while signed out
  service_->ShowingLeaderboardI();
  service_->ShowingLeaderboardI();  // one sign-in at a time
  Frames(2);
  // The successful sign-in does not open the screen by itself; the player has to ask again. A
  // single "success" shows that the second request did not start a sign-in of its own.
  EXPECT_FALSE(service_->leaderboardScreen()->IsShowing());
  EXPECT_EQ(events_, (std::vector<std::string>{"fail", "success"}));
  EXPECT_EQ(log_.back(), "GooglePlayServices is success");
  EXPECT_TRUE(service_->isConnectedToGooglePlayServices);
  EXPECT_EQ(data_->PLAYER_DATA.strPLAYER_NAME, "Ada");
  // The score of 500 was dropped, not queued, unlike an achievement unlocked while signed out.
  EXPECT_TRUE(service_->client().Scores(GPGSIds::leaderboard).empty());

  service_->ShowingLeaderboardI();
  EXPECT_TRUE(service_->leaderboardScreen()->IsShowing());
  EXPECT_EQ(eng::Automation::State()["gamesService"]["screen"], "leaderboard");
}

// The report made while signed out must wait in the client and take effect at the next successful
// sign-in. The leading :: picks the global GamesService interface, since the fixture here has the
// same name.
TEST_F(GamesService, AchievementUnlockedWhileSignedOutIsDeliveredAtSignIn) {
  FailSignIn(true);
  Start();
  Frames(63);
  ASSERT_FALSE(service_->isConnectedToGooglePlayServices);
  // The profile's statistics report through the data folder's interface.
  ASSERT_EQ(::GamesService::Current(), service_);
  ::GamesService::Current()->UnlockingAchievement(GPGSIds::achievement_first_blood);
  EXPECT_FALSE(service_->client().IsUnlocked(GPGSIds::achievement_first_blood));

  FailSignIn(false);
  // Asking for the achievements while signed out starts the new sign-in, which finishes within the
  // two frames below.
  service_->ShowingAchievementsUI();
  Frames(2);
  EXPECT_TRUE(service_->client().IsUnlocked(GPGSIds::achievement_first_blood));
  const nlohmann::json state = eng::Automation::State()["gamesService"];
  EXPECT_EQ(state["signedIn"], true);
  EXPECT_EQ(state["achievementsUnlocked"],
            nlohmann::json::array({GPGSIds::achievement_first_blood}));
}

TEST_F(GamesService, AchievementScreenListsEveryAchievementWithItsState) {
  nlohmann::json all = eng::Settings::All();
  // Gives one achievement a configured id before Start. The unlock below uses that id, and the
  // first row must show it as unlocked.
  all["games_service"]["ids"] = {{"achievement_first_blood", "CgkI_blood"}};
  eng::Settings::Set(all);
  Start();
  Frames(63);
  ASSERT_TRUE(service_->isConnectedToGooglePlayServices);
  service_->UnlockingAchievement("CgkI_blood");
  service_->PostingScoreToLeaderboard(1500);
  service_->ShowingAchievementsUI();

  eng::GameObject& screen = service_->achievementScreen()->gameObject();
  // Reads the state text of a row, counted from 0. The row must exist, because the result of Find
  // is used unchecked.
  auto state = [&](int row) {
    return screen.Find("Panel/Content/List/Content/Row" + std::to_string(row) + "/txtState")
        ->GetComponent<eng::UIText>()
        ->text;
  };
  // The component dates unlocks by the system's day, unlike the fixed date of the store tests.
  EXPECT_EQ(state(0), "Unlocked " + GamesServiceClient::SystemToday());
  EXPECT_EQ(state(1), "Locked");
  EXPECT_EQ(state(29), "Locked");
  // Rows 0 to 29 make thirty achievements, so a Row30 would be one too many.
  EXPECT_EQ(screen.Find("Panel/Content/List/Content/Row30"), nullptr);
  EXPECT_EQ(
      screen.Find("Panel/Content/List/Content/Row29/txtTitle")->GetComponent<eng::UIText>()->text,
      "Finished the game");

  // The injected press is acted on during the next step, so a frame must run before the screen is
  // seen closed.
  eng::Input::InjectBack();
  Frames(1);
  EXPECT_FALSE(service_->achievementScreen()->IsShowing());

  service_->ShowingLeaderboardI();
  eng::GameObject& board = service_->leaderboardScreen()->gameObject();
  EXPECT_EQ(
      board.Find("Panel/Content/List/Content/Row0/txtScore")->GetComponent<eng::UIText>()->text,
      "1500");
  // Unlike Row30 above, this row exists but is hidden, as the single score fills only Row0. With a
  // score present, the empty notice is hidden too.
  EXPECT_FALSE(board.Find("Panel/Content/List/Content/Row1")->activeSelf());
  EXPECT_FALSE(board.Find("Panel/Content/List/Content/txtEmpty")->activeSelf());
}

}  // namespace
