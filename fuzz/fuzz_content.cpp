// The content loader: bytes -> JSON -> an object template or a data asset of any
// registered type, through every field declaration. A file that loads must load again
// the same way; nothing may crash, hang or allocate without bound.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ContentTypes.h"
#include "engine/Log.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/ObjectTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ContentTypes::RegisterAll();
  eng::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return 0;
  eng::ContentErrors errors("content/Fuzz.json");
  if (json.contains("template")) {
    const auto t = eng::ObjectTemplate::Parse(json, "Fuzz", errors);
    if (t && !errors.empty()) std::abort();
  } else {
    const auto loaded = eng::AssetRegistry::Read(json, errors);
    if (loaded.records && !errors.empty()) std::abort();
  }
  return 0;
}
