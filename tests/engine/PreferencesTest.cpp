/*
 * Exercises a key-value store through its file prefs.json: saving and loading again, starting over
 * from a broken file, and reading a value as the wrong kind. The store is reached by static calls,
 * so the fixture empties it before and after each test, points storage at a fresh folder and
 * gathers log lines of warning level or above. Tests often write the file themselves, call Load,
 * then look at the values and the warnings.
 */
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
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/redoubt-prefs-XXXXXX";
    dir_ = mkdtemp(pattern);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    Preferences::DeleteAll();
    eng::Log::SetSink([this](eng::Log::Level level, std::string_view line) {
      if (level >= eng::Log::Level::Warning) warnings_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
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
  // DeleteAll emptied the store in memory only: the values come back from the file that Save
  // wrote.
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("firsttime"), 1);
  EXPECT_EQ(Preferences::GetString("like"), "done");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_TRUE(warnings_.empty());
}

// A broken file, or one that is not a file, is kept aside with one line saying where, the
// store starts empty, and the next save writes the store under its own name again.
TEST_F(PreferencesTest, ABrokenFileLogsOneLineAndStartsEmpty) {
  const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
      {"cut off", [](const fs::path& p) { std::ofstream(p) << "{\"firsttime\": 1"; }},
      {"a list", [](const fs::path& p) { std::ofstream(p) << "[1, 2]"; }},
      {"a string", [](const fs::path& p) { std::ofstream(p) << "\"text\""; }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to an endless device",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // Files kept aside by the previous case must go, and the name prefs.json must be free for the
    // folder and link cases.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    make(dir_ / "prefs.json");
    // A value left in memory shows that a failed Load still clears the store instead of keeping
    // what was there.
    Preferences::SetInt("stale", 1);
    warnings_.clear();
    Preferences::Load();
    EXPECT_FALSE(Preferences::HasKey("stale"));
    EXPECT_FALSE(Preferences::HasKey("firsttime"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("kept as " + (dir_ / "prefs.json.bad-").string()),
              std::string::npos)
        << warnings_[0];
    Preferences::SetInt("firsttime", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("firsttime"), 1);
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
  // 9999999999 does not fit a 32-bit int, so the fallback is returned and not a truncated number.
  EXPECT_EQ(Preferences::GetInt("big", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("f"));  // only ints and strings are kept
  EXPECT_EQ(Preferences::GetString("n", "fb"), "fb");
  EXPECT_EQ(Preferences::GetString("missing", "fb"), "fb");
}

}  // namespace
