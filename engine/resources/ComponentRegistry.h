#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/FieldCopier.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"
#include "engine/resources/PathFieldWalker.h"

namespace eng {

// Component types that templates name in "type", each with its factory and the readers of
// its declared fields.
//
// Registration is explicit, never a static object: a static library drops an object file
// nothing refers to, and its registration with it. So the component's .cpp says
//   REDOUBT_REGISTER_COMPONENT(Tower)
// (inside the component's namespace), which defines a registration function there, and
// the library's one registration function, called from start-up (and from tests), lists
//   REDOUBT_LINK_COMPONENT(Tower);
// which calls it and so also pulls the object file into every binary. The field readers
// are instantiated in the component's .cpp, not in every file that includes its header.
class ComponentRegistry {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*make)();  // a detached prototype
    Component* (*add)(GameObject& object);
    void (*read)(const nlohmann::json& j, Component& c, ContentErrors& e, const std::string& path);
    void (*copy)(const Component& from, Component& to);
    nlohmann::json (*write)(const Component& c);
    void (*walkPaths)(Component& c, const std::string& path, const PathFieldWalker::Visit& visit);
  };

  // Registers T under name; registering the same name again replaces it.
  template <class T>
  static void Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && FieldRecord<T>);
    Add(Type{
        std::move(name),
        std::type_index(typeid(T)),
        +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        +[](GameObject& g) -> Component* { return g.AddComponent<T>(); },
        +[](const nlohmann::json& j, Component& c, ContentErrors& e, const std::string& path) {
          JsonReader::Read(j, static_cast<T&>(c), e, path, {"type", "enabled"});
        },
        +[](const Component& from, Component& to) {
          FieldCopier::Copy(static_cast<const T&>(from), static_cast<T&>(to));
        },
        +[](const Component& c) { return JsonWriter::Write(static_cast<const T&>(c)); },
        +[](Component& c, const std::string& path, const PathFieldWalker::Visit& visit) {
          PathFieldWalker::Walk(static_cast<T&>(c), path, visit);
        },
    });
  }
  static void Add(Type type);

  static const Type* Find(std::string_view name);
  static const Type* Find(const Component& c);  // by its dynamic type
  // {"type": name, ...fields} of a registered component, null otherwise (state dumps).
  static nlohmann::json Write(const Component& c);
};

}  // namespace eng

#define REDOUBT_REGISTER_COMPONENT(TypeName)            \
  void RedoubtRegisterComponent_##TypeName() {          \
    ::eng::ComponentRegistry::Add<TypeName>(#TypeName); \
  }

#define REDOUBT_LINK_COMPONENT(TypeName)        \
  do {                                          \
    void RedoubtRegisterComponent_##TypeName(); \
    RedoubtRegisterComponent_##TypeName();      \
  } while (false)
