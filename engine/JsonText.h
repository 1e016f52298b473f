#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// JSON text from outside the program: content, settings, preferences, stores, scripts
// and replies. The parser recurses once per level of nesting, so a file nested a hundred
// thousand levels deep would exhaust the stack; nesting past kMaxDepth is refused before
// parsing. Errors say what is wrong, not where: the caller names the file or the line.
class JsonText {
 public:
  static constexpr int kMaxDepth = 256;

  // nullopt with "invalid JSON: ..." or "nests deeper than 256 levels".
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
  // Deepest nesting of arrays and objects outside strings; counting stops past limit.
  static int Depth(std::string_view text, int limit = kMaxDepth);
};

}  // namespace eng
