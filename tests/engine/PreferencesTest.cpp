#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"

namespace {

namespace fs = std::filesystem;
using eng::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/redoubt-prefs-XXXXXX";
    dir_ = mkdtemp(pattern);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    Preferences::DeleteAll();
    eng::Log::SetSink([this](eng::Log::Level level, std::string_view line) {
      if (level >= eng::Log::Level::Warning) warnings_.emplace_back(line);
    });
  }
  void TearDown() override {
    eng::Log::SetSink(nullptr);
    Preferences::DeleteAll();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::vector<std::string> warnings_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  Preferences::SetInt("firsttime", 1);
  Preferences::SetString("like", "done");
  Preferences::SetInt("gone", 5);
  Preferences::DeleteKey("gone");
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));

  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("firsttime"));
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("firsttime"), 1);
  EXPECT_EQ(Preferences::GetString("like"), "done");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesTest, ABrokenFileLogsOneLineAndStartsEmpty) {
  for (const char* text : {"{\"firsttime\": 1", "[1, 2]", "\"text\""}) {
    std::ofstream(dir_ / "prefs.json") << text;
    Preferences::SetInt("stale", 1);
    warnings_.clear();
    Preferences::Load();
    EXPECT_FALSE(Preferences::HasKey("stale")) << text;
    EXPECT_FALSE(Preferences::HasKey("firsttime")) << text;
    EXPECT_EQ(warnings_.size(), 1u) << text;
  }
  // A missing file is the ordinary first run: no complaint.
  fs::remove(dir_ / "prefs.json");
  warnings_.clear();
  Preferences::Load();
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesTest, ReadsOfTheWrongKindGiveTheFallback) {
  std::ofstream(dir_ / "prefs.json") << R"({"n": 7, "s": "x", "big": 9999999999, "f": 1.5})";
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("n", -1), 7);
  EXPECT_EQ(Preferences::GetInt("s", -1), -1);
  EXPECT_EQ(Preferences::GetInt("big", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("f"));  // only ints and strings are kept
  EXPECT_EQ(Preferences::GetString("n", "fb"), "fb");
  EXPECT_EQ(Preferences::GetString("missing", "fb"), "fb");
}

}  // namespace
