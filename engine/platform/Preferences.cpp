/*
 * Keeps integer and string settings in one in-memory JSON object and copies it to and from a file
 * through Storage. Load replaces the memory copy, getters and setters touch memory alone, and only
 * Save writes, so a change without a later Save is lost when the process ends. Storage resolves
 * the file name against its data folder, so that folder must be set before Load or Save is to use
 * it.
 */
#include "engine/Preferences.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace eng {

namespace {

constexpr const char* kFile = "prefs.json";
constexpr size_t kMaxBytes = 1024 * 1024;

nlohmann::json& Store() {
  static nlohmann::json store = nlohmann::json::object();
  return store;
}

// The pointer aims into the store and holds only until that key is deleted or the store is
// replaced, so the getters copy the value out at once.
const nlohmann::json* Find(std::string_view key) {
  auto it = Store().find(std::string(key));
  return it == Store().end() ? nullptr : &*it;
}

}  // namespace

void Preferences::Load() {
  // Emptied first, so a missing or unusable file leaves no values from an earlier load.
  Store() = nlohmann::json::object();
  if (!Storage::Exists(kFile)) return;
  std::string error;
  auto text = Storage::ReadFile(kFile, kMaxBytes, &error);
  std::optional<nlohmann::json> read;
  if (text) {
    std::string why;
    read = JsonText::Parse(*text, &why);
    if (!read || !read->is_object())
      error = Storage::Resolve(kFile) + ": " + (read ? std::string("not a JSON object") : why);
  }
  if (!read || !read->is_object()) {
    // Kept aside as every unusable file is, so the next save has its name free.
    std::string moved;
    const auto aside = Storage::MoveAside(kFile, &moved);
    Log::Warning("preferences: " + error + "; " +
                 (aside ? "kept as " + *aside : "not moved aside (" + moved + ")") +
                 ", starting empty");
    return;
  }
  // Keep only the two value kinds the store deals in, so readers never meet a surprise.
  for (auto& [key, value] : read->items())
    if (value.is_number_integer() || value.is_string()) Store()[key] = value;
}

bool Preferences::Save() {
  // Replace invalid UTF-8 instead of throwing: a stray byte must not lose the whole store.
  std::string text = Store().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  if (Storage::WriteAtomic(kFile, text + "\n", &error)) return true;
  Log::Warning("preferences: " + error);
  return false;
}

bool Preferences::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

int Preferences::GetInt(std::string_view key, int fallback) {
  const nlohmann::json* v = Find(key);
  if (!v || !v->is_number_integer()) return fallback;
  auto n = v->get<int64_t>();
  // Read as 64 bits first so the range can be tested: a stored 3000000000 gives the fallback
  // instead of wrapping to a negative int.
  return n < INT32_MIN || n > INT32_MAX ? fallback : int(n);
}

void Preferences::SetInt(std::string_view key, int value) {
  Store()[std::string(key)] = value;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const nlohmann::json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store()[std::string(key)] = std::string(value);
}

void Preferences::DeleteKey(std::string_view key) {
  Store().erase(std::string(key));
}

void Preferences::DeleteAll() {
  Store() = nlohmann::json::object();
}

}  // namespace eng
