// The settings file over the shipped defaults: the check of keys and kinds, then every
// reader of a value. Nothing may crash; a file the check passes must merge.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "core/GPGSIds.h"
#include "engine/Settings.h"

namespace {
nlohmann::json& Defaults() {
  static nlohmann::json defaults = [] {
    std::ifstream in(REDOUBT_SOURCE_DIR "/content/settings.json");
    return nlohmann::json::parse(in);
  }();
  return defaults;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto over = nlohmann::json::parse(text, nullptr, false);
  if (over.is_discarded() || !over.is_object()) return 0;
  if (!eng::Settings::Check(Defaults(), over).empty()) return 0;
  nlohmann::json all = Defaults();
  all.merge_patch(over);
  eng::Settings::Set(all);
  eng::Settings::GetString("/save/key");
  eng::Settings::GetNumber("/ads/card/closeAfterSeconds");
  eng::Settings::GetInt("/ads/primary/loadSeconds");
  eng::Settings::GetBool("/device/offline");
  std::string error;
  GPGSIds::ConfigureFromSettings(&error);
  if (eng::Settings::GetString("/save/key") != all["save"]["key"].get<std::string>()) std::abort();
  return 0;
}
