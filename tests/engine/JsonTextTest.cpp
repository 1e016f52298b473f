/*
 * Checks that JSON nested too deeply comes back as an error text, first from the parser itself and
 * then through a settings file on disk. The deep inputs come from Nested, whose brackets balance,
 * so depth alone can be the reason for a refusal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/JsonText.h"
#include "engine/Settings.h"

namespace {

std::string Nested(int depth) {
  return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

TEST(JsonText, NestingPastTheLimitIsRefusedBeforeParsing) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
    const char* why;
  };
  // In the string case the escaped quote before the last bracket must not end the string, or that
  // bracket would count as nesting.
  const Case cases[] = {
      {"at the limit", Nested(eng::JsonText::kMaxDepth), true, ""},
      {"one past", Nested(eng::JsonText::kMaxDepth + 1), false, "nests deeper than 256 levels"},
      {"a hundred thousand", Nested(100000), false, "nests deeper than 256 levels"},
      {"brackets in strings do not count", "{\"a\": \"" + Nested(1000) + "\\\"[\"}", true, ""},
      {"broken", "{\"a\": ", false, "invalid JSON: "},
      {"number past a double", "-4E99999", false, "invalid JSON: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(eng::JsonText::Parse(c.text, &error).has_value(), c.parses);
    // An empty why is found at position 0 of any text, so the cases that parse pass here whatever
    // error holds.
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// A settings file nested a hundred thousand levels deep is an error naming the file, not
// a crash.
TEST(JsonText, DeepSettingsFileIsAnErrorNamingIt) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("redoubt-deep-settings-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // Load reads it.
  std::ofstream(path) << "{\"a\": " << Nested(100000) << "}";
  std::string error;
  EXPECT_FALSE(eng::Settings::Load("", path.string(), &error));
  EXPECT_NE(error.find(path.string() + ": nests deeper than"), std::string::npos) << error;
  std::filesystem::remove(path);
}

}  // namespace
