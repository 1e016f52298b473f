#include "engine/resources/ComponentRegistry.h"

#include <map>
#include <vector>

namespace eng {
namespace {

// Owned entries, with lookups by name and by type.
struct Entries {
  std::vector<std::unique_ptr<ComponentRegistry::Type>> all;
  std::map<std::string, ComponentRegistry::Type*, std::less<>> byName;
  std::map<std::type_index, ComponentRegistry::Type*> byType;
};

Entries& Get() {
  static Entries entries;
  return entries;
}

}  // namespace

void ComponentRegistry::Add(Type type) {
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

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) {
  Entries& r = Get();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const ComponentRegistry::Type* ComponentRegistry::Find(const Component& c) {
  Entries& r = Get();
  auto it = r.byType.find(std::type_index(typeid(c)));
  return it == r.byType.end() ? nullptr : it->second;
}

nlohmann::json ComponentRegistry::Write(const Component& c) {
  const Type* t = Find(c);
  if (!t) return nullptr;
  nlohmann::json j = t->write(c);
  j["type"] = t->name;
  if (!c.enabled()) j["enabled"] = false;
  return j;
}

}  // namespace eng
