#pragma once
#include <string>
#include <string_view>

namespace eng {

// Small key-value store kept as prefs.json in the data folder; written on Save().
class Preferences {
 public:
  static void Load();  // from the data folder; a missing or broken file gives an empty store
  static bool Save();  // atomic replace; false (and one log line) on failure
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace eng
