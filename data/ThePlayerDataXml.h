#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/ThePlayerData.h"

// The profile as the XML document inside the save file, written and read through the
// profile's field declarations: one element per field, named like the field, in
// declaration order; a list holds one element per item, named after the item's type;
// enumerations by value name; a string without a value left out. Reading is strict about
// values and lenient about shape: a value that does not parse over its whole text fails
// the document, an element that names no field is skipped.
class ThePlayerDataXml {
 public:
  static std::string Write(const ThePlayerData& _data);
  // Starts from a newly constructed profile and applies the elements in document order.
  // The three statistics properties go through their setters, so achievements on a
  // threshold are reported again. A document nested deeper than any profile fails.
  static std::optional<ThePlayerData> Read(std::string_view xml, std::string* error = nullptr);
  // Read, for a stored file: a document that lacks a field every saved profile holds
  // (declared required) is damaged, not a new player, and fails too.
  static std::optional<ThePlayerData> ReadSaved(std::string_view xml, std::string* error = nullptr);
};
