// The games-service store under injected file-system faults: whatever call of a store
// write crashes or fails, the record on disk is the old or the new one, never damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "services/GamesServiceClient.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/MemoryFileSystem.h"

namespace {

using testfs::FaultyFileSystem;
using Kind = FaultyFileSystem::Kind;

class GamesServiceStoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory file system stands in for the folder; only its name is used.
    folder_ = std::filesystem::temp_directory_path() / "redoubt-games-faults";
    ASSERT_TRUE(eng::Storage::SetDataFolder(folder_.string()));
    eng::Settings::Set({{"games_service", {{"playerName", "Ada"}}}});
    eng::Log::SetQuiet(true);
    eng::FileSystem::Install(&faulty_);
    memory_.Reset({});
    GamesServiceClient client = Client();
    ASSERT_TRUE(client.Authenticate());
    client.ReportScore("board", 100);
    before_ = memory_.Current();
  }
  void TearDown() override {
    eng::FileSystem::Install(nullptr);
    eng::Log::SetQuiet(false);
    eng::Settings::Set(nlohmann::json::object());
    std::filesystem::remove_all(folder_);
  }
  static GamesServiceClient Client() {
    return GamesServiceClient({"ach"}, {"board"}, std::string(GamesServiceClient::kFileName),
                              [] { return std::string("2031-04-05"); });
  }
  // The best stored score after a restart on these files; -1 for none, -2 when the file
  // was damaged and set aside.
  int64_t BestAfterRestart(const testfs::MemoryFileSystem::Files& files) {
    faulty_.Disarm();
    memory_.Reset(files);
    GamesServiceClient client = Client();
    client.Load();
    for (const auto& [path, bytes] : memory_.Current())
      if (path.find(".bad-") != std::string::npos) return -2;
    const auto scores = client.Scores("board");
    return scores.empty() ? -1 : scores.front().score;
  }
  // Reports the new best score of 200 with the fault armed; the client that made it.
  GamesServiceClient ReportWith(FaultyFileSystem::Fault fault) {
    faulty_.Disarm();
    memory_.Reset(before_);
    GamesServiceClient client = Client();
    client.Load();
    EXPECT_TRUE(client.Authenticate());
    faulty_.Arm(fault);
    client.ReportScore("board", 200);
    return client;
  }

  std::filesystem::path folder_;
  testfs::MemoryFileSystem memory_;
  FaultyFileSystem faulty_{memory_};
  testfs::MemoryFileSystem::Files before_;
};

TEST_F(GamesServiceStoreFaults, CrashAfterAnyCallKeepsTheOldOrTheNewRecord) {
  ReportWith({std::nullopt, 1000, Kind::failOnce});
  const int calls = faulty_.Total();
  ASSERT_GE(calls, 5);
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("crash after call " + std::to_string(k));
    EXPECT_THROW(ReportWith({std::nullopt, k, Kind::crash}), FaultyFileSystem::Crash);
    std::vector<testfs::MemoryFileSystem::Files> after = {memory_.Current()};
    for (unsigned kept = 0; kept < (1u << memory_.PendingChanges()); ++kept)
      after.push_back(memory_.AfterPowerCut(kept));
    for (const auto& files : after) {
      const int64_t best = BestAfterRestart(files);
      EXPECT_TRUE(best == 100 || best == 200) << best;
    }
  }
  std::cout << "[figures] store crash points " << calls << "\n";
}

// Each call of a store write failing (its first, its last or any between, once or from
// then on) leaves the record on disk the old one or the new one; once the fault is gone the
// next write stores everything the client holds.
TEST_F(GamesServiceStoreFaults, FailingCallLeavesTheStoredRecordAsItWas) {
  ReportWith({std::nullopt, 1000, Kind::failOnce});
  int calls[std::size(FaultyFileSystem::kOps)] = {};
  for (auto op : FaultyFileSystem::kOps) calls[int(op)] = faulty_.Count(op);
  const std::string file = eng::Storage::Resolve(GamesServiceClient::kFileName);
  for (auto op : FaultyFileSystem::kOps) {
    for (auto kind : {Kind::failOnce, Kind::failAlways}) {
      for (int nth = 1; nth <= std::max(1, calls[int(op)]); ++nth) {
        SCOPED_TRACE(std::string(FaultyFileSystem::Name(op)) + " call " + std::to_string(nth) +
                     (kind == Kind::failOnce ? " fails once" : " fails from then on"));
        GamesServiceClient client = ReportWith({op, nth, kind});
        const auto now = memory_.Current();
        EXPECT_EQ(BestAfterRestart(now), now.at(file) == before_.at(file) ? 100 : 200);
        // The fault gone, a later report writes the whole record, the 200 with it.
        faulty_.Disarm();
        memory_.Reset(now);
        ASSERT_TRUE(client.ReportScore("board", 150));
        EXPECT_EQ(BestAfterRestart(memory_.Current()), 200);
      }
    }
  }
  std::cout << "[figures] store faults injected " << faulty_.Injected() << "\n";
}

}  // namespace
