/*
 * Holds one table of component types for the whole program: registration fills it, and lookups by
 * name or by a component's dynamic type read it, as does the JSON dump.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/resources/TypeTable.h"

namespace eng {
namespace {

// Built on the first call, so it exists before any registration uses it.
TypeTable<ComponentRegistry::Type>& Table() {
  static TypeTable<ComponentRegistry::Type> table;
  return table;
}

}  // namespace

void ComponentRegistry::Add(Type type) {
  Table().Add(std::move(type));
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) {
  return Table().Find(name);
}

const ComponentRegistry::Type* ComponentRegistry::Find(const Component& c) {
  return Table().Find(std::type_index(typeid(c)));
}

nlohmann::json ComponentRegistry::Write(const Component& c) {
  const Type* t = Find(c);
  if (!t) return nullptr;
  nlohmann::json j = t->write(c);
  j["type"] = t->name;
  // Written only when false, so a dump without the key means enabled.
  if (!c.enabled()) j["enabled"] = false;
  return j;
}

}  // namespace eng
