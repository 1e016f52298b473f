#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/ObjectTemplate.h"

namespace eng {

// Object templates and data assets by content path ("Levels/Level_3" is
// <content folder>/Levels/Level_3.json). Each file is parsed once and shared read-only.
// A file with content errors logs every error once and loads as null (or empty); the
// game goes on without it rather than crash.
class Resources {
 public:
  static std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);
  // The clone's root, or null when the template does not load.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  static GameObject* Instantiate(const ObjectTemplate& t, GameObject* parent = nullptr) {
    return t.Instantiate(parent);
  }

  // Every record of an asset file of a registered type T; null on errors.
  template <class T>
  static std::shared_ptr<const std::vector<T>> LoadAssets(std::string_view path) {
    return std::static_pointer_cast<const std::vector<T>>(
        LoadAssetFile(path, std::type_index(typeid(T))));
  }
  // The record of a one-record file ({"asset": ..., "record": {...}}); null on errors.
  template <class T>
  static std::shared_ptr<const T> LoadAsset(std::string_view path) {
    auto list = LoadAssets<T>(path);
    if (!list || list->empty()) return nullptr;
    return std::shared_ptr<const T>(list, &list->front());
  }

  // Forgets every loaded file (tests, and after the content folder changes).
  static void Clear();

  // The name errors give a content file: "content/Levels/Level_3.json".
  static std::string DisplayName(std::string_view path);
  // A content file larger than this is an error, whatever it holds.
  static constexpr size_t kMaxFileBytes = 4 << 20;
  // The bytes of a regular file of at most maxBytes; nullopt with the reason in why for a
  // missing file, anything else than a regular file (a folder, a FIFO, a device: never
  // opened, so never waited on), or a longer one (never read past the cap, whatever size
  // the file claims).
  static std::optional<std::string> ReadCapped(const std::string& fsPath, size_t maxBytes,
                                               std::string* why);
  // Reads and parses a JSON file; nullopt with the reason in e when it cannot.
  static std::optional<nlohmann::json> ReadJson(const std::string& fsPath, ContentErrors& e);

 private:
  static std::shared_ptr<const void> LoadAssetFile(std::string_view path, std::type_index type);
};

}  // namespace eng
