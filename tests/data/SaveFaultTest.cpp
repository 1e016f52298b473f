// The save file under injected file-system faults: a crash after any call of a save, with
// the process killed there or the power cut, always leaves the old or the new profile
// loadable; a failing call leaves both files as they were, and the next save succeeds.
#include <gtest/gtest.h>

#include <iostream>

#include "data/PlayerDataFile.h"
#include "engine/FileSystem.h"
#include "tests/data/support/SaveFixture.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/MemoryFileSystem.h"

namespace {

using namespace savetest;
using testfs::FaultyFileSystem;
using Kind = FaultyFileSystem::Kind;

ThePlayerData WithGold(int gold) {
  ThePlayerData d;
  d.iPlayerGold = gold;
  return d;
}

class SaveFaults : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    eng::FileSystem::Install(&faulty_);
    // The backup holds 100, the main file 200; the save under test writes 300.
    memory_.Reset({});
    PlayerDataFile first(Main().string(), cipher_);
    ASSERT_TRUE(first.Save(WithGold(100)));
    ASSERT_TRUE(first.Save(WithGold(200)));
    before_ = memory_.Current();
    // How many calls one save makes, counted on an undisturbed run.
    StartFrom(before_);
    faulty_.ResetCounts();
    ASSERT_TRUE(file_->Save(WithGold(300)));
    for (auto op : FaultyFileSystem::kOps) calls_[int(op)] = faulty_.Count(op);
    total_ = faulty_.Total();
  }
  void TearDown() override {
    eng::FileSystem::Install(nullptr);
    DataFolderTest::TearDown();
  }

  // A game started on these files, with its profile loaded.
  void StartFrom(const testfs::MemoryFileSystem::Files& files) {
    faulty_.Disarm();
    memory_.Reset(files);
    file_ = std::make_unique<PlayerDataFile>(Main().string(), cipher_);
    loaded_ = file_->Load();
  }
  int LoadedGold() const { return loaded_ ? loaded_->iPlayerGold : -1; }
  // The gold of a stored file, -1 when it is missing or unreadable.
  int Gold(const std::string& path) const {
    const auto files = memory_.Current();
    const auto it = files.find(path);
    if (it == files.end()) return -1;
    const auto data = PlayerDataFile::Decode(it->second, cipher_);
    return data ? data->iPlayerGold : -1;
  }

  testfs::MemoryFileSystem memory_;
  FaultyFileSystem faulty_{memory_};
  testfs::MemoryFileSystem::Files before_;
  std::unique_ptr<PlayerDataFile> file_;
  std::optional<ThePlayerData> loaded_;
  int calls_[6] = {};
  int total_ = 0;
};

TEST_F(SaveFaults, CrashAfterAnyCallLeavesTheOldOrTheNewProfile) {
  ASSERT_GT(total_, 6);
  int killStates = 0, powerCutStates = 0;
  for (int k = 1; k <= total_; ++k) {
    SCOPED_TRACE("crash after call " + std::to_string(k) + " of " + std::to_string(total_));
    StartFrom(before_);
    ASSERT_EQ(LoadedGold(), 200);
    faulty_.Arm({std::nullopt, k, Kind::crash});
    EXPECT_THROW(file_->Save(WithGold(300)), FaultyFileSystem::Crash);
    faulty_.Disarm();
    const auto killed = memory_.Current();
    const size_t pending = memory_.PendingChanges();
    ASSERT_LT(pending, 16u);
    std::vector<testfs::MemoryFileSystem::Files> after = {killed};
    for (unsigned kept = 0; kept < (1u << pending); ++kept)
      after.push_back(memory_.AfterPowerCut(kept));
    for (size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i == 0 ? std::string("killed")
                          : "power cut keeping changes " + std::to_string(i - 1));
      StartFrom(after[i]);
      // Past the last call the save had finished: nothing may be lost.
      if (k == total_)
        EXPECT_EQ(LoadedGold(), 300);
      else
        EXPECT_TRUE(LoadedGold() == 200 || LoadedGold() == 300) << LoadedGold();
      // The restarted game saves again and keeps what it saved.
      ASSERT_TRUE(file_->Save(WithGold(400)));
      EXPECT_EQ(Gold(Main().string()), 400);
      EXPECT_NE(Gold(Backup().string()), -1);
      ++(i == 0 ? killStates : powerCutStates);
    }
  }
  std::cout << "[figures] save crash points " << total_ << ", killed states " << killStates
            << ", power-cut states " << powerCutStates << "\n";
}

TEST_F(SaveFaults, FailingCallLeavesBothFilesAndTheNextSaveSucceeds) {
  for (auto op : FaultyFileSystem::kOps) {
    for (auto kind : {Kind::failOnce, Kind::failAlways}) {
      for (int nth = 1; nth <= std::max(1, calls_[int(op)]); ++nth) {
        SCOPED_TRACE(std::string(FaultyFileSystem::Name(op)) + " call " + std::to_string(nth) +
                     (kind == Kind::failOnce ? " fails once" : " fails from then on"));
        StartFrom(before_);
        faulty_.Arm({op, nth, kind});
        std::string error;
        const bool saved = file_->Save(WithGold(300), &error);
        faulty_.Disarm();
        if (saved) {
          // Only the backup's refresh may fail once the new profile is in place.
          EXPECT_EQ(Gold(Main().string()), 300);
          EXPECT_TRUE(Gold(Backup().string()) == 100 || Gold(Backup().string()) == 200);
        } else {
          EXPECT_FALSE(error.empty());
          const auto now = memory_.Current();
          EXPECT_EQ(now.at(Main().string()), before_.at(Main().string()));
          EXPECT_EQ(now.at(Backup().string()), before_.at(Backup().string()));
        }
        ASSERT_TRUE(file_->Save(WithGold(301)));
        EXPECT_EQ(Gold(Main().string()), 301);
        EXPECT_EQ(Gold(Backup().string()), saved ? 300 : 200);
      }
    }
  }
  std::cout << "[figures] save faults injected " << faulty_.Injected() << "\n";
}

}  // namespace
