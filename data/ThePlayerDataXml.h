#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/ThePlayerData.h"

// The profile as the XML document inside the save file: one element per field, named like
// the field, in declaration order; enumerations by value name; a string without a value
// left out. Reading is strict about values and lenient about shape: a value that does not
// parse over its whole text fails the document, an element that names no field is skipped.
class ThePlayerDataXml {
 public:
  static std::string Write(const ThePlayerData& _data);
  // Starts from a newly constructed profile and applies the elements in document order.
  // The three statistics properties go through their setters, so achievements on a
  // threshold are reported again.
  static std::optional<ThePlayerData> Read(std::string_view xml, std::string* error = nullptr);
};
