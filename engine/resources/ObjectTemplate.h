#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vec3.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/PathFieldWalker.h"

namespace eng {

class Engine;

// A loaded object template: a tree of objects with prototype components, cloned into the
// scene by Instantiate. Read-only once parsed, so one copy is shared by every user.
//
// File form:
//   {"template": {"name": "Tower", "active": true, "position": [x, y, z], "rotation": 90,
//                 "scale": [x, y], "layer": 0,
//                 "components": [{"type": "SpriteRenderer", "enabled": true, ...fields}],
//                 "children": [{...object...}]}}
// "rotation" is degrees about z, or [x, y, z]; "scale" [x, y] keeps z at 1. The root's
// name defaults to the file's name; children must be named, since ObjectPath fields
// ("Body/Turret", from the root) find objects by name.
class ObjectTemplate {
 public:
  struct ComponentEntry {
    const ComponentRegistry::Type* type = nullptr;
    std::unique_ptr<Component> proto;  // holds the loaded field values
    bool enabled = true;
    bool hasObjectPaths = false;
  };
  struct Node {
    std::string name;
    bool active = true;
    Vec3 position;
    Vec3 rotation;  // Euler degrees
    Vec3 scale{1, 1, 1};
    int layer = 0;
    std::vector<ComponentEntry> components;
    std::vector<Node> children;
  };

  // Null when the file has errors, all of them in e. An ObjectPath that names no object
  // of the template is one of them. visit, when given, sees every path field of every
  // component (the content checker).
  static std::shared_ptr<const ObjectTemplate> Parse(const nlohmann::json& file,
                                                     std::string contentPath, ContentErrors& e,
                                                     const PathFieldWalker::Visit* visit = nullptr);

  // A check across a whole template that no one component can make from its own fields (a
  // level needs a road of every kind its enemies use). Parse runs each added check once the
  // tree read cleanly; adding the same check twice keeps one.
  using TreeCheck = void (*)(const ObjectTemplate& t, ContentErrors& e);
  static void AddTreeCheck(TreeCheck check);

  const std::string& contentPath() const { return contentPath_; }  // "Levels/Level_3"
  const Node& root() const { return root_; }

  // Clones the tree under parent (or as a root) inside one creation batch, so every
  // creation hook of the clone runs before any first-frame hook; ObjectPath fields point
  // into the clone.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  // Bounds on a template's shape, far above any authored one.
  static constexpr size_t kMaxComponents = 64;  // per object
  static constexpr size_t kMaxChildren = 1000;  // per object
  static constexpr int kMaxDepth = 32;

  static void ParseNode(const nlohmann::json& j, Node& node, ContentErrors& e,
                        const std::string& path, int depth = 0);
  static void ParseComponent(const nlohmann::json& j, ComponentEntry& entry, ContentErrors& e,
                             const std::string& path);
  void CheckPaths(Node& node, ContentErrors& e, const std::string& path,
                  const PathFieldWalker::Visit* visit);
  const Node* FindNode(std::string_view path) const;
  GameObject* Create(Engine& engine, const Node& node, GameObject* parent) const;
  void Resolve(const Node& node, GameObject* object, GameObject* root) const;

  std::string contentPath_;
  Node root_;
};

}  // namespace eng
