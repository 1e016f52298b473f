/*
 * Builds the error lines and field paths that the content readers share, leaving out the separator
 * next to an empty part.
 */
#include "engine/resources/ContentErrors.h"

namespace eng {

void ContentErrors::AddAt(std::string_view path, std::string_view message) {
  std::string line = file_;
  if (!path.empty()) {
    if (!line.empty()) line += ": ";
    line += path;
  }
  // With neither file nor path the line is the bare message; with both it reads like "a.json:
  // records[2].cost: message".
  if (!line.empty()) line += ": ";
  line += message;
  lines_.push_back(std::move(line));
}

std::string ContentErrors::Field(std::string_view path, std::string_view name) {
  if (path.empty()) return std::string(name);
  if (name.empty()) return std::string(path);
  std::string out(path);
  out += '.';
  out += name;
  return out;
}

std::string ContentErrors::Index(std::string_view path, size_t index) {
  std::string out(path);
  out += '[';
  out += std::to_string(index);
  out += ']';
  return out;
}

}  // namespace eng
