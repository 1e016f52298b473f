#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Strict: whole groups of four, padding only at the very end, zero unused bits, no
  // characters outside the alphabet. The one exception is a single line end ("\n" or
  // "\r\n") after the last group, which editors and "echo" add to a one-line file.
  static std::optional<std::string> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace eng
