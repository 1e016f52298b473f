#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The settings file: content/settings.json holds the shipped defaults; --settings FILE is
// merged over them key by key. Values are read by JSON pointer ("/save/key").
class Settings {
 public:
  // false with error set when a file exists but is not a JSON object, or when the
  // override has a key the defaults do not (an unknown key) or a value of another kind
  // than the default's (a wrong type); the error names every such key by its pointer.
  static bool Load(const std::string& defaultsPath, const std::string& overridePath,
                   std::string* error);
  static void Set(const nlohmann::json& all);  // tests
  // The keys of over that the defaults do not have or give another kind of value.
  static std::vector<std::string> Check(const nlohmann::json& defaults, const nlohmann::json& over);
  static const nlohmann::json& All();

  static std::string GetString(std::string_view pointer, std::string_view fallback = {});
  static int GetInt(std::string_view pointer, int fallback = 0);
  static double GetNumber(std::string_view pointer, double fallback = 0);
  static bool GetBool(std::string_view pointer, bool fallback = false);
  static const nlohmann::json* Find(std::string_view pointer);
};

}  // namespace eng
