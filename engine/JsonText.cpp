/*
 * Parses JSON text after a plain scan has bounded its nesting, and turns the library's exceptions
 * into an empty result with a message.
 */
#include "engine/JsonText.h"

namespace eng {

int JsonText::Depth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped quote does not end the string, so brackets after it still count as text.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // One level past the limit is enough for Parse to refuse: with 256 the scan stops at 257.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Unmatched closers can take this below zero; the parser rejects such text.
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error) {
  if (Depth(text) > kMaxDepth) {
    if (error) *error = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& ex) {  // parse errors, numbers out of range
    // what() starts with the library's own tag "[json.exception.parse_error.101] ".
    std::string why = ex.what();
    if (size_t at = why.find("] "); at != std::string::npos) why = why.substr(at + 2);
    if (error) *error = "invalid JSON: " + why;
    return std::nullopt;
  }
}

}  // namespace eng
