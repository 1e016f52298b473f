#include "engine/Settings.h"

#include <fstream>
#include <sstream>

namespace eng {
namespace {
nlohmann::json& Store() {
  static nlohmann::json s = nlohmann::json::object();
  return s;
}

bool ReadObject(const std::string& path, nlohmann::json& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  out = nlohmann::json::parse(ss.str(), nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    if (error) *error = path + ": expected a JSON object";
    return false;
  }
  return true;
}
}  // namespace

bool Settings::Load(const std::string& defaultsPath, const std::string& overridePath,
                    std::string* error) {
  nlohmann::json all = nlohmann::json::object();
  if (!defaultsPath.empty() && !ReadObject(defaultsPath, all, error)) return false;
  if (!overridePath.empty()) {
    nlohmann::json over;
    if (!ReadObject(overridePath, over, error)) return false;
    all.merge_patch(over);
  }
  Store() = std::move(all);
  return true;
}

void Settings::Set(const nlohmann::json& all) { Store() = all; }
const nlohmann::json& Settings::All() { return Store(); }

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
