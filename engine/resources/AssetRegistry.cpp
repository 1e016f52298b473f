/*
 * Keeps the known data asset types and reads an asset file through the type it names. Read finds
 * the type, checks the file's keys, then hands the payload to that type's own reader.
 */
#include "engine/resources/AssetRegistry.h"

#include "engine/resources/TypeTable.h"

namespace eng {
namespace {

// Built on first use, so types can be registered during static initialisation in any order.
TypeTable<AssetRegistry::Type>& Table() {
  static TypeTable<AssetRegistry::Type> table;
  return table;
}

}  // namespace

void AssetRegistry::Add(Type type) {
  Table().Add(std::move(type));
}

const AssetRegistry::Type* AssetRegistry::Find(std::string_view name) {
  return Table().Find(name);
}

const AssetRegistry::Type* AssetRegistry::Find(std::type_index type) {
  return Table().Find(type);
}

AssetRegistry::Loaded AssetRegistry::Read(const nlohmann::json& file, ContentErrors& e,
                                          const Type* expected) {
  Loaded out;
  // Only errors added from here on decide whether this file's records are kept.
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
  // Unknown keys do not stop the read, so errors in the payload are reported in the same pass.
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "asset" && it.key() != "records" && it.key() != "record")
      e.AddAt("", "unknown key \"" + it.key() + "\"");
  bool hasList = file.contains("records"), hasOne = file.contains("record");
  // Equal means both or neither is present.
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
