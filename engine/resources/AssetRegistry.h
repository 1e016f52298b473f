#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/PathFieldWalker.h"

namespace eng {

// Data asset types by the name files give in "asset":
//   {"asset": "TowerData", "records": [{...}, ...]}   or   {"asset": "TheLevelConfig", "record":
//   {...}}
// Registration is explicit for the same reason as components (see ComponentRegistry.h):
// REDOUBT_REGISTER_ASSET(TowerData) in a .cpp, REDOUBT_LINK_ASSET(TowerData) in the
// library's registration function.
class AssetRegistry {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    // Records of body ("records" list or one "record"), as a std::vector of the type.
    std::shared_ptr<void> (*read)(const nlohmann::json& body, bool single, ContentErrors& e);
    void (*walkPaths)(void* records, bool single, const PathFieldWalker::Visit& visit);
  };

  template <class T>
  static void Add(std::string name) {
    static_assert(FieldRecord<T>);
    Add(Type{
        std::move(name),
        std::type_index(typeid(T)),
        +[](const nlohmann::json& body, bool single, ContentErrors& e) -> std::shared_ptr<void> {
          auto list = std::make_shared<std::vector<T>>();
          if (single)
            JsonReader::Read(body, list->emplace_back(), e, "record");
          else
            JsonReader::ReadValue(body, *list, FieldInfo{}, e, "records");
          if constexpr (requires(const T& r) {
                          T::kKeyField;
                          r.Key();
                        }) {
            // Small lists: a quadratic scan keeps the key type free of any ordering.
            for (size_t i = 0; i < list->size(); ++i)
              for (size_t k = 0; k < i; ++k)
                if ((*list)[i].Key() == (*list)[k].Key()) {
                  e.AddAt(ContentErrors::Field(ContentErrors::Index("records", i), T::kKeyField),
                          "the same as records[" + std::to_string(k) + "]: a record is repeated");
                  break;
                }
          }
          return list;
        },
        +[](void* records, bool single, const PathFieldWalker::Visit& visit) {
          auto& list = *static_cast<std::vector<T>*>(records);
          for (size_t i = 0; i < list.size(); ++i)
            PathFieldWalker::Walk(list[i], single ? "record" : ContentErrors::Index("records", i),
                                  visit);
        },
    });
  }
  static void Add(Type type);

  static const Type* Find(std::string_view name);
  static const Type* Find(std::type_index type);
  template <class T>
  static const Type* Find() {
    return Find(std::type_index(typeid(T)));
  }

  struct Loaded {
    const Type* type = nullptr;
    bool single = false;            // the file holds one "record"
    std::shared_ptr<void> records;  // std::vector of type; null when the file has errors
  };
  // Reads a parsed asset file; expected, when given, is the type the caller wants.
  static Loaded Read(const nlohmann::json& file, ContentErrors& e, const Type* expected = nullptr);
};

}  // namespace eng

#define REDOUBT_REGISTER_ASSET(TypeName)            \
  void RedoubtRegisterAsset_##TypeName() {          \
    ::eng::AssetRegistry::Add<TypeName>(#TypeName); \
  }

#define REDOUBT_LINK_ASSET(TypeName)        \
  do {                                      \
    void RedoubtRegisterAsset_##TypeName(); \
    RedoubtRegisterAsset_##TypeName();      \
  } while (false)
