/*
 * Keeps one process-wide set of names behind static methods: Register fills it, Known and empty
 * query it, and Clear returns it to empty.
 */
#include "engine/resources/SoundNames.h"

#include <set>

namespace eng {
namespace {

std::set<std::string, std::less<>>& Names() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

void SoundNames::Register(std::string name) {
  Names().insert(std::move(name));
}
bool SoundNames::Known(std::string_view name) {
  return Names().contains(name);
}
bool SoundNames::empty() {
  return Names().empty();
}
void SoundNames::Clear() {
  Names().clear();
}

}  // namespace eng
