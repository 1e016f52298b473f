#pragma once
#include <source_location>
#include <string_view>

namespace eng {

// Misuse of the engine (a call that cannot be carried out) fails loudly but does not crash:
// the caller tests the condition through Check, which logs an error naming the condition
// and its place the first time it fails there, and returns it so the caller can return.
//
//   if (!Check(index < count, "sibling index in range")) return;
bool Check(bool ok, std::string_view condition,
           std::source_location where = std::source_location::current());

}  // namespace eng
