/*
 * Checks what the analytics component writes by calling it inside a real engine and reading its
 * JSON lines back from a temporary data folder. The fixture sets the process-wide data folder and
 * log sink before a test creates the component, so both the file and the log can be compared with
 * expected text. One group of tests covers the reports, partly through a table of calls and their
 * lines. The other steps the engine frame by frame to see when the start-up check completes and
 * what it logs.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ThePlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "services/TheFirebaseManager.h"

namespace {

using STAR = TheEnumManager::STAR;

class Analytics : public ::testing::Test {
 protected:
  void SetUp() override {
    // For a parameterized test the name contains a slash, as in AppendOneLinePerCall/BuyEnergy, so
    // its folder lies one level deeper.
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-analytics-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Log::SetQuiet(true);
    eng::Log::SetSink([this](eng::Log::Level level, std::string_view line) {
      log_.push_back({level, std::string(line)});
    });
  }
  void TearDown() override {
    // The engine goes first, while the folder and the log sink still stand. The sink captures this
    // fixture, so it must be cleared before the fixture is destroyed.
    engine_.reset();
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
    std::filesystem::remove_all(dir_);
  }

  TheFirebaseManager* Create(AnalyticsSink sink = AnalyticsSink()) {
    return engine_->CreateObject("TheFirebaseManager")
        ->AddComponent<TheFirebaseManager>(std::move(sink));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // Opens the file anew on each call, so it sees just what has reached the file by then. A file
  // that does not exist gives an empty list.
  std::vector<std::string> Lines() const {
    std::ifstream in(dir_ / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The log lines that speak of the analytics library, in any case.
  std::vector<std::pair<eng::Log::Level, std::string>> FirebaseLog() const {
    std::vector<std::pair<eng::Log::Level, std::string>> out;
    for (const auto& entry : log_) {
      std::string lower = entry.second;
      // A plain char may be negative, and tolower is undefined for negative values other than EOF,
      // hence the cast.
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (lower.find("firebase") != std::string::npos) out.push_back(entry);
    }
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_ = std::make_unique<eng::Engine>();
  std::vector<std::pair<eng::Log::Level, std::string>> log_;
};

// Yellow is the star mode reported as hard. The comparison is of the whole list, so a swapped
// order, a third line or a differing time fails it.
TEST_F(Analytics, VictoryInHardModeSendsTheModeEventThenThePlainOne) {
  TheFirebaseManager* analytics = Create();
  Frames(30);  // half a second of real time
  analytics->LogVictory(STAR::yellow, 7);
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          R"({"time":0.5,"kind":"event","name":"victory","parameter":"victory_hard","value":7})",
          R"({"time":0.5,"kind":"event","name":"victory","parameter":"victory","value":7})",
      }));
}

// Each report of the game, as the lines it appends (time left out).
struct Report {
  const char* name;
  std::function<void(TheFirebaseManager&)> call;
  std::vector<std::string> lines;
};

class AnalyticsReports : public Analytics, public ::testing::WithParamInterface<Report> {};

// No frame has run, so each line must carry time 0.0. That prefix is cut and the brace put back:
// {"time":0.0,"kind":"event" becomes {"kind":"event". The ASSERT ends the test at a line without
// the prefix, before substr could cut the wrong text. A call may append two lines, and their order
// counts.
TEST_P(AnalyticsReports, AppendOneLinePerCall) {
  TheFirebaseManager* analytics = Create();
  GetParam().call(*analytics);
  std::vector<std::string> lines = Lines();
  const std::string time = R"({"time":0.0,)";
  for (std::string& line : lines) {
    ASSERT_TRUE(line.starts_with(time)) << line;
    line = "{" + line.substr(time.size());
  }
  EXPECT_EQ(lines, GetParam().lines);
}

ThePlayerData Profile(STAR mode, int level) {
  ThePlayerData data;
  data.eStarMode = mode;
  data.iCurrentLevel = level;
  return data;
}

// Levels go out as given, so level 0 reads "level 0". The user_property lines hold a null
// parameter, while the event lines name the variant there, such as gameover_easy for white. The
// last argument makes each entry's name part of the test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsReports,
    ::testing::Values(
        Report{
            "LevelStart",
            [](TheFirebaseManager& a) { a.LogLevelStart(Profile(STAR::blue, 3)); },
            {R"({"kind":"user_property","name":"start_level","parameter":null,"value":"level 3"})",
             R"({"kind":"user_property","name":"victory","parameter":null,"value":"blue 3"})"}},
        Report{
            "BattleLost",
            [](TheFirebaseManager& a) { a.LogBattleEnd(false, Profile(STAR::white, 0)); },
            {R"({"kind":"user_property","name":"gameover","parameter":null,"value":"level 0"})",
             R"({"kind":"user_property","name":"gameover","parameter":null,"value":"white 0"})"}},
        Report{"GameoverEasy",
               [](TheFirebaseManager& a) { a.LogGameover(STAR::white, 12); },
               {R"({"kind":"event","name":"gameover","parameter":"gameover_easy","value":12})",
                R"({"kind":"event","name":"gameover","parameter":"gameover","value":12})"}},
        Report{"BuyEnergy",
               [](TheFirebaseManager& a) {
                 a.LogBuyCurrency(TheEnumManager::KIND_OF_GEM::energy, 250);
               },
               {R"({"kind":"event","name":"buy_item","parameter":"buy_energy","value":250})"}},
        Report{
            "VideoReward",
            [](TheFirebaseManager& a) { a.LogWatchAd("combo_gift_2"); },
            {R"({"kind":"event","name":"watch_ad","parameter":"video_reward","value":"combo_gift_2"})"}},
        Report{
            "CompleteGame",
            [](TheFirebaseManager& a) { a.LogCompleteGame(); },
            {R"({"kind":"user_property","name":"complete_game","parameter":null,"value":"complete_game"})"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is stepped in either run, so the start-up check cannot have completed, yet both reports
// must be in the file.
TEST_F(Analytics, EventsAppendAcrossRunsAndBeforeTheCheckCompletes) {
  Create()->LogDailyGift(2);
  // make_unique runs before the assignment frees the old engine, so without this reset two engines
  // would exist at once.
  engine_.reset();  // a new run
  engine_ = std::make_unique<eng::Engine>();
  TheFirebaseManager* analytics = Create();
  analytics->LogMissionGift("kill_100");
  EXPECT_FALSE(analytics->IS_CHECKED());
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_NE(Lines()[1].find(R"("parameter":"get_mission_gift","value":"kill_100")"),
            std::string::npos);
}

// What the start-up check logs, by where the sink writes.
struct Dependency {
  const char* name;
  // A function, since the table is built before a test has its folder. It runs in the test body,
  // so it may also prepare files there.
  std::function<std::string(const std::filesystem::path& dir)> path;
  eng::Log::Level level;
  std::string line;
};

class AnalyticsDependencies : public Analytics, public ::testing::WithParamInterface<Dependency> {};

TEST_P(AnalyticsDependencies, CheckLogsOneLineOnALaterFrame) {
  TheFirebaseManager* analytics = Create(AnalyticsSink(GetParam().path(dir_)));
  Frames(1);  // first frame: the check is asked for
  EXPECT_FALSE(analytics->IS_CHECKED());
  Frames(1);
  EXPECT_TRUE(analytics->IS_CHECKED());
  const auto lines = FirebaseLog();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, GetParam().level);
  EXPECT_EQ(lines[0].second, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, AnalyticsDependencies,
    ::testing::Values(
        Dependency{"Writable", [](auto&) { return std::string(AnalyticsSink::kFileName); },
                   eng::Log::Level::Info, "FIREBASE IS READY!!!"},
        Dependency{"NoFolder",
                   [](auto& dir) { return (dir / "missing" / "analytics.jsonl").string(); },
                   eng::Log::Level::Error,
                   "Could not resolve all Firebase dependencies: UnavailableMissing"},
        Dependency{"FileIsAFolder",
                   [](auto& dir) {
                     // A folder already holding the sink's file name exists but cannot be opened
                     // for writing as a file, which gives a different error from a missing parent
                     // folder.
                     std::filesystem::create_directories(dir / "taken");
                     return (dir / "taken").string();
                   },
                   eng::Log::Level::Error,
                   "Could not resolve all Firebase dependencies: UnavailablePermission"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
