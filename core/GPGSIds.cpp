/*
 * Fills the static id strings from configuration. A table built from the REDOUBT_GPGS_IDS list
 * pairs each name with the address of its string, so a name added to that list is picked up here
 * without further edits.
 */
#include "core/GPGSIds.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Settings.h"

namespace {
struct Entry {
  std::string_view name;
  std::string* id;
};
#define REDOUBT_GPGS_ENTRY(name) Entry{#name, &GPGSIds::name},
const Entry kEntries[] = {REDOUBT_GPGS_IDS(REDOUBT_GPGS_ENTRY)};
#undef REDOUBT_GPGS_ENTRY

std::string* Lookup(std::string_view name) {
  for (const Entry& e : kEntries)
    if (e.name == name) return e.id;
  return nullptr;
}

// Messages are appended, not replaced, so one call can report several problems, parted by "; ".
void Report(std::string* error, const std::string& line) {
  if (!error) return;
  if (!error->empty()) *error += "; ";
  *error += line;
}
}  // namespace

bool GPGSIds::Configure(const nlohmann::json& ids, std::string* error) {
  // The reset comes first, so ids from an earlier call never linger, even when the input is null
  // or rejected.
  for (const Entry& e : kEntries) *e.id = std::string(e.name);
  if (ids.is_null()) return true;
  if (!ids.is_object()) {
    Report(error, "games-service ids: expected an object of name -> id");
    return false;
  }
  bool ok = true;
  for (const auto& [name, value] : ids.items()) {
    std::string* id = Lookup(name);
    if (!id) {
      Report(error, "games-service ids: unknown name \"" + name + "\"");
      ok = false;
    } else if (!value.is_string()) {
      Report(error, "games-service ids: \"" + name + "\" must be a string");
      ok = false;
    } else {
      *id = value.get<std::string>();
    }
  }
  return ok;
}

bool GPGSIds::ConfigureFromSettings(std::string* error) {
  const nlohmann::json* ids = eng::Settings::Find("/games_service/ids");
  return Configure(ids ? *ids : nlohmann::json(), error);
}
