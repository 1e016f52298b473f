#include "engine/resources/AssetRegistry.h"

#include <map>

namespace eng {
namespace {

struct Entries {
  std::vector<std::unique_ptr<AssetRegistry::Type>> all;
  std::map<std::string, AssetRegistry::Type*, std::less<>> byName;
  std::map<std::type_index, AssetRegistry::Type*> byType;
};

Entries& Get() {
  static Entries entries;
  return entries;
}

}  // namespace

void AssetRegistry::Add(Type type) {
  Entries& r = Get();
  auto it = r.byName.find(type.name);
  if (it != r.byName.end()) {
    r.byType.erase(it->second->type);
    *it->second = std::move(type);
    r.byType[it->second->type] = it->second;
    return;
  }
  r.all.push_back(std::make_unique<Type>(std::move(type)));
  Type* t = r.all.back().get();
  r.byName[t->name] = t;
  r.byType[t->type] = t;
}

const AssetRegistry::Type* AssetRegistry::Find(std::string_view name) {
  Entries& r = Get();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const AssetRegistry::Type* AssetRegistry::Find(std::type_index type) {
  Entries& r = Get();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

AssetRegistry::Loaded AssetRegistry::Read(const nlohmann::json& file, ContentErrors& e,
                                          const Type* expected) {
  Loaded out;
  size_t before = e.size();
  auto name = file.find("asset");
  if (name == file.end() || !name->is_string()) {
    e.AddAt("asset", "expected the name of a data asset type");
    return out;
  }
  const std::string& typeName = name->get_ref<const std::string&>();
  out.type = Find(typeName);
  if (!out.type) {
    e.AddAt("asset", "unknown data asset type \"" + typeName + "\"");
    return out;
  }
  if (expected && expected != out.type) {
    e.AddAt("asset", "expected \"" + expected->name + "\", got \"" + typeName + "\"");
    return out;
  }
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "asset" && it.key() != "records" && it.key() != "record")
      e.AddAt("", "unknown key \"" + it.key() + "\"");
  bool hasList = file.contains("records"), hasOne = file.contains("record");
  if (hasList == hasOne) {
    e.AddAt("", "expected either \"records\" or \"record\"");
    return out;
  }
  out.single = hasOne;
  std::shared_ptr<void> records = out.type->read(file[hasOne ? "record" : "records"], hasOne, e);
  if (e.size() == before) out.records = std::move(records);
  return out;
}

}  // namespace eng
