/*
 * Loads templates and data assets through one cache that all threads share. A request looks its
 * path up under the lock, reads and parses with the lock released, then locks again to store the
 * result. When two threads load the same path at once, the first to store wins and the other takes
 * the stored entry. Failed loads are stored as well, so a broken file is not read again until
 * Clear.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/ContentPath.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace eng {
namespace {

// The content check's threads load data assets through here too.
struct Cache {
  // Guards both maps; hold it for every lookup, insert and clear.
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> templates;
  // The record type is erased here and LoadAssets casts it back unchecked, so type must be
  // compared before records is handed out.
  struct Asset {
    std::type_index type;
    std::shared_ptr<const void> records;  // a std::vector of type
  };
  std::map<std::string, Asset, std::less<>> assets;
};

// Never destroyed: prototype components may reach other statics (the camera list) from
// their destructors, and those can be gone at exit. Clear() frees everything earlier.
Cache& GetCache() {
  static Cache* cache = new Cache;
  return *cache;
}

void LogAll(const ContentErrors& e) {
  for (const std::string& line : e.lines()) Log::Error(line);
}

std::string FsPath(std::string_view path) {
  return ContentPath() + "/" + std::string(path) + ".json";
}

}  // namespace

std::string Resources::DisplayName(std::string_view path) {
  return ContentShownAs() + "/" + std::string(path) + ".json";
}

std::optional<std::string> Resources::ReadCapped(const std::string& fsPath, size_t maxBytes,
                                                 std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // For a cap of 4 << 20 this reads "larger than 4194304 bytes".
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fsPath, ec))
    return fail(std::filesystem::exists(fsPath, ec) ? "not a regular file" : "the file is missing");
  // On failure file_size returns the largest uintmax_t, so such a file is refused here as too
  // large.
  if (std::filesystem::file_size(fsPath, ec) > maxBytes) return fail(tooLarge);
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return fail("cannot read the file");
  std::string bytes;
  char buffer[16384];
  // The last read usually comes up short and fails, yet gcount still tells how many bytes arrived:
  // 20000 bytes come as 16384, then 3616, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, size_t(in.gcount()));
    // Counted again because a file can grow after the size check; at most one buffer past the cap
    // is ever held.
    if (bytes.size() > maxBytes) return fail(tooLarge);
  }
  return bytes;
}

std::optional<nlohmann::json> Resources::ReadJson(const std::string& fsPath, ContentErrors& e) {
  std::string why;
  const auto text = ReadCapped(fsPath, kMaxFileBytes, &why);
  if (!text) {
    e.AddAt("", why);
    return std::nullopt;
  }
  auto parsed = JsonText::Parse(*text, &why);
  if (!parsed) e.AddAt("", why);
  return parsed;
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(std::string_view path) {
  Cache& cache = GetCache();
  {
    // The inner scope drops the lock before parsing: std::mutex is not recursive, so a nested load
    // on this thread would otherwise deadlock.
    const std::lock_guard lock(cache.mutex);
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second;
  }
  ContentErrors e(DisplayName(path));
  std::shared_ptr<const ObjectTemplate> t;
  if (auto json = ReadJson(FsPath(path), e)) t = ObjectTemplate::Parse(*json, std::string(path), e);
  const std::lock_guard lock(cache.mutex);
  // emplace leaves an existing entry alone, so a late thread's own copy is dropped and both
  // callers share one template.
  const auto [it, first] = cache.templates.emplace(std::string(path), t);
  if (first) LogAll(e);  // a thread that loaded it at the same time has said it already
  return it->second;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  // Holding t keeps the template alive through the cloning, even if the cache is cleared
  // meanwhile.
  auto t = LoadTemplate(path);
  return t ? t->Instantiate(parent) : nullptr;
}

std::shared_ptr<const void> Resources::LoadAssetFile(std::string_view path, std::type_index type) {
  Cache& cache = GetCache();
  // The same words as a fresh load of a file of the other type.
  auto cached = [&](const Cache::Asset& asset) -> std::shared_ptr<const void> {
    if (asset.type == type) return asset.records;
    const AssetRegistry::Type* wanted = AssetRegistry::Find(type);
    const AssetRegistry::Type* got = AssetRegistry::Find(asset.type);
    if (wanted && got)
      Log::Error(DisplayName(path) + ": asset: expected \"" + wanted->name + "\", got \"" +
                 got->name + "\"");
    return nullptr;
  };
  {
    const std::lock_guard lock(cache.mutex);
    if (auto it = cache.assets.find(path); it != cache.assets.end()) return cached(it->second);
  }
  ContentErrors e(DisplayName(path));
  std::shared_ptr<const void> records;
  const AssetRegistry::Type* wanted = AssetRegistry::Find(type);
  if (!wanted) {
    e.AddAt("", std::string("no data asset type is registered for ") + type.name());
  } else if (auto json = ReadJson(FsPath(path), e)) {
    records = AssetRegistry::Read(*json, e, wanted).records;
  }
  const std::lock_guard lock(cache.mutex);
  const auto [it, first] = cache.assets.emplace(std::string(path), Cache::Asset{type, records});
  // The types are compared again, since the other thread may have asked for a different one.
  if (!first) return cached(it->second);  // loaded at the same time by another thread
  LogAll(e);
  return records;
}

void Resources::Clear() {
  Cache& cache = GetCache();
  const std::lock_guard lock(cache.mutex);
  // Only the cache's references go; a template or asset still held elsewhere lives until its last
  // holder lets go.
  cache.templates.clear();
  cache.assets.clear();
}

}  // namespace eng
