/*
 * Loads the shipped settings with a series of small override files on top and checks which are
 * accepted and what the error says for the others. All cases reuse one override file in a
 * temporary folder. Loaded settings are process-wide, so the test ends by replacing them with an
 * empty object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Settings.h"

namespace {

namespace fs = std::filesystem;

// A settings file over the shipped defaults: a key the defaults do not have, or a value of
// another kind, is refused with the key named; a good file merges.
TEST(Settings, OverrideWithAWrongTypeOrAnUnknownKeyIsAnErrorNamingTheKey) {
  const fs::path dir =
      fs::temp_directory_path() / ("redoubt-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // These are the real shipped defaults, so renaming a key or changing its type there can break
  // the cases below.
  const std::string defaults = (fs::path(REDOUBT_SOURCE_DIR) / "content/settings.json").string();
  struct Case {
    const char* what;
    const char* file;
    const char* error;  // empty: loads
  };
  // Errors give the path to the value, with list positions counted from 0: the "x" in [0, "x", 0,
  // 0] is reported at /screen/safeAreaInsets/1. The ids group is open, so it takes a new key where
  // other groups refuse one.
  const Case cases[] = {
      {"good values",
       R"({"device": {"offline": true}, "ads": {"card": {"closeAfterSeconds": 2.5}}})", ""},
      {"an open map keeps its own keys", R"({"games_service": {"ids": {"achievement_x": "id"}}})",
       ""},
      {"a list of the right kind", R"({"screen": {"safeAreaInsets": [1, 2, 3, 4]}})", ""},
      {"a string for a flag", R"({"device": {"offline": "yes"}})",
       "/device/offline: expected true or false, got a string"},
      {"a number for a text", R"({"save": {"key": 12}})",
       "/save/key: expected a string, got a number"},
      {"a flag for a group", R"({"ads": {"primary": false}})",
       "/ads/primary: expected an object, got true or false"},
      {"text in a list of numbers", R"({"screen": {"safeAreaInsets": [0, "x", 0, 0]}})",
       "/screen/safeAreaInsets/1: expected a number, got a string"},
      {"a misspelt key", R"({"network_time": {"ulr": "http://x"}})",
       "/network_time/ulr: unknown key"},
      {"an unknown group", R"({"cheats": {"gold": 1}})", "/cheats: unknown key"},
      {"null for a value", R"({"build": {"mode": null}})",
       "/build/mode: expected a string, got null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string over = (dir / "over.json").string();
    // The temporary stream truncates the previous case's text and closes at the end of this
    // statement, so the file is complete before Load() reads it.
    std::ofstream(over) << c.file;
    std::string error;
    const bool loaded = eng::Settings::Load(defaults, over, &error);
    if (*c.error == 0) {
      EXPECT_TRUE(loaded) << error;
    } else {
      EXPECT_FALSE(loaded);
      // The message must name the override file as well as the key.
      EXPECT_NE(error.find(over), std::string::npos) << error;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // An empty override path loads the defaults alone, and the error pointer may be null.
  EXPECT_TRUE(eng::Settings::Load(defaults, "", nullptr));
  eng::Settings::Set(nlohmann::json::object());
  fs::remove_all(dir);
}

}  // namespace
