/*
 * Holds one process-wide JSON object of settings, made by laying an override file over a defaults
 * file once the override's keys and kinds of value have been checked. Load works on local values
 * and replaces the shared object only at its end, so a failed load leaves the earlier settings in
 * force. The typed getters go through Find and give the fallback when the value is missing or of
 * another type.
 */
#include "engine/Settings.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/JsonText.h"
#include "engine/Storage.h"

namespace eng {
namespace {
nlohmann::json& Store() {
  static nlohmann::json s = nlohmann::json::object();
  return s;
}

// Read as every outside file is: a folder, a FIFO or an endless device is refused at
// once, and nothing past the cap is read.
constexpr size_t kMaxBytes = 1 << 20;

bool ReadObject(const std::string& path, nlohmann::json& out, std::string* error) {
  std::error_code ec;
  // Storage takes relative paths from its data folder, so the path is first made absolute from the
  // working directory. If that fails, it is passed on as given.
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  std::string why;
  const auto text = Storage::ReadFile(ec ? path : full.string(), kMaxBytes, &why);
  if (!text) {
    if (error) *error = path + ": cannot be read (" + why + ")";
    return false;
  }
  auto parsed = JsonText::Parse(*text, &why);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = path + ": " + (parsed ? std::string("expected a JSON object") : why);
    return false;
  }
  out = std::move(*parsed);
  return true;
}
const char* TypeName(const nlohmann::json& j) {
  if (j.is_boolean()) return "true or false";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "null";
}

// The library stores signed, unsigned and floating numbers as separate types; they count as one
// kind here, so 1 may override 0.5.
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// Every key of over must be one the defaults have, with a value of the same kind. An
// object the defaults leave empty is a map its reader checks (games-service ids).
void Compare(const nlohmann::json& defaults, const nlohmann::json& over, const std::string& at,
             std::vector<std::string>& errors) {
  for (const auto& [key, value] : over.items()) {
    const std::string pointer = at + "/" + key;
    const auto it = defaults.find(key);
    if (it == defaults.end()) {
      errors.push_back(pointer + ": unknown key");
    } else if (!SameKind(*it, value)) {
      errors.push_back(pointer + ": expected " + TypeName(*it) + ", got " + TypeName(value));
    } else if (value.is_object() && !it->empty()) {
      // The pointer grows with each level, so defaults {"save":{"key":"a"}} and an override
      // {"save":{"kye":"b"}} report "/save/kye: unknown key".
      Compare(*it, value, pointer, errors);
    } else if (value.is_array()) {
      // The first default element sets the kind for the whole list, and an empty default list
      // accepts anything. Lists may differ in length, and keys of objects inside a list are not
      // compared.
      for (size_t i = 0; i < value.size() && !it->empty(); ++i)
        if (!SameKind((*it)[0], value[i]))
          errors.push_back(pointer + "/" + std::to_string(i) + ": expected " + TypeName((*it)[0]) +
                           ", got " + TypeName(value[i]));
    }
  }
}

}  // namespace

std::vector<std::string> Settings::Check(const nlohmann::json& defaults,
                                         const nlohmann::json& over) {
  std::vector<std::string> errors;
  if (defaults.is_object() && over.is_object()) Compare(defaults, over, "", errors);
  return errors;
}

bool Settings::Load(const std::string& defaultsPath, const std::string& overridePath,
                    std::string* error) {
  nlohmann::json all = nlohmann::json::object();
  if (!defaultsPath.empty() && !ReadObject(defaultsPath, all, error)) return false;
  if (!overridePath.empty()) {
    nlohmann::json over;
    if (!ReadObject(overridePath, over, error)) return false;
    const std::vector<std::string> wrong = Check(all, over);
    if (!wrong.empty()) {
      if (error) {
        *error = overridePath + ": ";
        for (size_t i = 0; i < wrong.size(); ++i) *error += (i ? "; " : "") + wrong[i];
      }
      return false;
    }
    // Objects merge key by key, but a list is replaced whole: [1, 2] overridden by [3] becomes
    // [3].
    all.merge_patch(over);
  }
  Store() = std::move(all);
  return true;
}

void Settings::Set(const nlohmann::json& all) {
  Store() = all;
}
const nlohmann::json& Settings::All() {
  return Store();
}

// A malformed pointer, such as "save" without its leading slash, makes the library throw, which is
// turned into null here. The result points into the shared object, so do not keep it across Load
// or Set.
const nlohmann::json* Settings::Find(std::string_view pointer) {
  try {
    nlohmann::json::json_pointer p{std::string(pointer)};
    if (!Store().contains(p)) return nullptr;
    return &Store().at(p);
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
}

std::string Settings::GetString(std::string_view pointer, std::string_view fallback) {
  const nlohmann::json* v = Find(pointer);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}
// A value written as 3.0 is stored as floating point, so it gives the fallback here, while
// GetNumber accepts both forms.
int Settings::GetInt(std::string_view pointer, int fallback) {
  const nlohmann::json* v = Find(pointer);
  return v && v->is_number_integer() ? v->get<int>() : fallback;
}
double Settings::GetNumber(std::string_view pointer, double fallback) {
  const nlohmann::json* v = Find(pointer);
  return v && v->is_number() ? v->get<double>() : fallback;
}
bool Settings::GetBool(std::string_view pointer, bool fallback) {
  const nlohmann::json* v = Find(pointer);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace eng
