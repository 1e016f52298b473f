#pragma once
#include <string_view>

namespace eng {

// Misuse of the engine (a call that cannot be carried out) fails loudly but does not crash:
// the caller tests the condition through Check, which logs an error naming the condition
// and its place the first time it fails there, and returns it so the caller can return.
//
//   if (!Check(index < count, "sibling index in range")) return;
// The place defaults to the caller's (std::source_location is not available to every
// compiler the project builds with).
bool Check(bool ok, std::string_view condition, const char* file = __builtin_FILE(),
           int line = __builtin_LINE(), const char* function = __builtin_FUNCTION());

}  // namespace eng
