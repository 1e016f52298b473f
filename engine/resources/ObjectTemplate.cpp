/*
 * Turns a template's JSON into a tree of nodes holding filled prototype components, and builds
 * live objects from that tree. Parsing collects errors as it goes; references are checked once the
 * whole tree has parsed cleanly, and registered tree checks run last. Instantiation takes two
 * passes inside one engine batch: the first creates objects and copies prototype fields, the
 * second points object paths at the new clone's own objects. A parse that adds an error yields
 * null.
 */
#include "engine/resources/ObjectTemplate.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/resources/JsonReader.h"

namespace eng {
namespace {

// The plainly typed keys of an object; the rest are read by hand.
struct Header {
  std::string name;
  bool active = true;
  Vec3 position;
  int layer = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("active", active);
    v("position", position);
    v("layer", layer);
  }
};

// A function-local static is built on first use, so a check can be added at any point of start-up.
std::vector<ObjectTemplate::TreeCheck>& TreeChecks() {
  static std::vector<ObjectTemplate::TreeCheck> checks;
  return checks;
}

}  // namespace

// A check already in the list is ignored, so a registration function may run twice without its
// errors being reported twice.
void ObjectTemplate::AddTreeCheck(TreeCheck check) {
  auto& checks = TreeChecks();
  if (std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const nlohmann::json& file,
                                                            std::string contentPath,
                                                            ContentErrors& e,
                                                            const PathFieldWalker::Visit* visit) {
  // The caller's list may already hold errors, so later steps compare with this count instead of
  // asking whether it is empty.
  size_t before = e.size();
  if (!file.is_object() || !file.contains("template")) {
    e.AddAt("", "expected an object with a \"template\"");
    return nullptr;
  }
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "template") e.AddAt("", "unknown key \"" + it.key() + "\"");
  auto t = std::make_shared<ObjectTemplate>();
  t->contentPath_ = std::move(contentPath);
  const nlohmann::json& root = file["template"];
  // The root's default name is the last part of its path: "Levels/Level_1" gives "Level_1".
  // Without a slash, rfind's npos plus 1 wraps to 0 and the whole path is taken.
  t->root_.name = t->contentPath_.substr(t->contentPath_.rfind('/') + 1);
  ParseNode(root, t->root_, e, "template");
  // Waits for a clean parse because a failed component entry has no type or prototype, and
  // CheckPaths dereferences both.
  if (e.size() == before) t->CheckPaths(t->root_, e, "template", visit);
  if (e.size() == before)
    for (TreeCheck check : TreeChecks()) check(*t, e);
  if (e.size() != before) return nullptr;
  return t;
}

void ObjectTemplate::ParseNode(const nlohmann::json& j, Node& node, ContentErrors& e,
                               const std::string& path, int depth) {
  // Seeded from the node, so a missing key keeps what the node had; this is how the root's default
  // name survives.
  Header h{node.name, node.active, node.position, node.layer};
  // The listed keys are read by hand below; left out here, they would be reported as unknown.
  JsonReader::Read(j, h, e, path, {"rotation", "scale", "components", "children"});
  if (!j.is_object()) return;
  if (h.name.empty()) e.AddAt(ContentErrors::Field(path, "name"), "an object needs a name");
  node.name = std::move(h.name);
  node.active = h.active;
  node.position = h.position;
  node.layer = h.layer;
  if (auto it = j.find("rotation"); it != j.end()) {
    // A bare number turns about z: 90 becomes (0, 0, 90).
    if (it->is_number())
      node.rotation = Vec3{0, 0, it->get<float>()};
    else
      JsonReader::ReadValue(*it, node.rotation, FieldInfo{}, e,
                            ContentErrors::Field(path, "rotation"));
  }
  if (auto it = j.find("scale"); it != j.end()) {
    JsonReader::ReadValue(*it, node.scale, FieldInfo{}, e, ContentErrors::Field(path, "scale"));
    // The Vec3 reader fills a missing third number with 0, which would flatten the object in z;
    // [2, 3] must become (2, 3, 1).
    if (it->is_array() && it->size() == 2) node.scale.z = 1;
  }
  if (auto it = j.find("components"); it != j.end()) {
    std::string listPath = ContentErrors::Field(path, "components");
    if (!it->is_array()) {
      e.AddAt(listPath, "expected a list, got " + it->dump());
    } else if (it->size() > kMaxComponents) {
      e.AddAt(listPath, "expected at most " + std::to_string(kMaxComponents) + " elements, got " +
                            std::to_string(it->size()));
    } else {
      // Sized before parsing so that entry i stays JSON element i even when an earlier one fails.
      node.components.resize(it->size());
      for (size_t i = 0; i < it->size(); ++i)
        ParseComponent((*it)[i], node.components[i], e, ContentErrors::Index(listPath, i));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    std::string listPath = ContentErrors::Field(path, "children");
    if (!it->is_array()) {
      e.AddAt(listPath, "expected a list, got " + it->dump());
    } else if (it->size() > kMaxChildren) {
      e.AddAt(listPath, "expected at most " + std::to_string(kMaxChildren) + " elements, got " +
                            std::to_string(it->size()));
    } else if (!it->empty() && depth >= kMaxDepth) {
      e.AddAt(listPath, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } else {
      node.children.resize(it->size());
      for (size_t i = 0; i < it->size(); ++i)
        ParseNode((*it)[i], node.children[i], e, ContentErrors::Index(listPath, i), depth + 1);
    }
  }
}

void ObjectTemplate::ParseComponent(const nlohmann::json& j, ComponentEntry& entry,
                                    ContentErrors& e, const std::string& path) {
  if (!j.is_object()) {
    e.AddAt(path, "expected an object, got " + j.dump());
    return;
  }
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) {
    e.AddAt(ContentErrors::Field(path, "type"), "expected the name of a component type");
    return;
  }
  const std::string& name = type->get_ref<const std::string&>();
  entry.type = ComponentRegistry::Find(name);
  if (!entry.type) {
    e.AddAt(ContentErrors::Field(path, "type"), "unknown component type \"" + name + "\"");
    return;
  }
  // Kept on the entry, not the prototype: the component's reader treats "type" and "enabled" as
  // reserved and skips them.
  if (auto it = j.find("enabled"); it != j.end())
    JsonReader::ReadValue(*it, entry.enabled, FieldInfo{}, e,
                          ContentErrors::Field(path, "enabled"));
  entry.proto = entry.type->make();
  entry.type->read(j, *entry.proto, e, path);
}

void ObjectTemplate::CheckPaths(Node& node, ContentErrors& e, const std::string& path,
                                const PathFieldWalker::Visit* visit) {
  for (size_t i = 0; i < node.components.size(); ++i) {
    ComponentEntry& c = node.components[i];
    std::string componentPath = ContentErrors::Index(ContentErrors::Field(path, "components"), i);
    c.type->walkPaths(*c.proto, componentPath,
                      [&](const std::string& field, PathFieldWalker::Ref ref) {
                        if (auto* op = std::get_if<ObjectPath*>(&ref)) {
                          // Set for an empty path too, so Resolve still visits the field and sets
                          // its object to null.
                          c.hasObjectPaths = true;
                          if (!(*op)->empty() && !FindNode((*op)->path))
                            e.AddAt(field, "no object \"" + (*op)->path + "\" in this template");
                        }
                        if (visit) (*visit)(field, ref);
                      });
  }
  for (size_t i = 0; i < node.children.size(); ++i)
    CheckPaths(node.children[i], e, ContentErrors::Index(ContentErrors::Field(path, "children"), i),
               visit);
}

// Walks down from the root, whose own name is not part of the path: "a/b" is child b of the root's
// child a. An empty path is the root itself, and the first of several children with the same name
// wins.
const ObjectTemplate::Node* ObjectTemplate::FindNode(std::string_view path) const {
  const Node* cur = &root_;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const Node& ch : cur->children)
      if (ch.name == part) {
        next = &ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return cur;
}

GameObject* ObjectTemplate::Instantiate(GameObject* parent) const {
  Engine& engine = parent ? parent->engine() : Engine::Get();
  engine.BeginBatch();
  GameObject* root = Create(engine, root_, parent);
  // Needs the complete clone, since a component may name an object created after its own. It comes
  // before EndBatch so that components find their objects set when they first run.
  Resolve(root_, root, root);
  engine.EndBatch();
  return root;
}

GameObject* ObjectTemplate::Create(Engine& engine, const Node& node, GameObject* parent) const {
  GameObject* obj = engine.CreateObject(node.name, parent);
  obj->layer = node.layer;
  obj->transform.localPosition(node.position);
  obj->transform.localEulerAngles(node.rotation);
  obj->transform.localScale(node.scale);
  for (const ComponentEntry& c : node.components) {
    Component* made = c.type->add(*obj);
    // The prototype stays with the template, and each clone gets its own copy of the field values.
    c.type->copy(*c.proto, *made);
    if (!c.enabled) made->enabled(false);
  }
  for (const Node& child : node.children) Create(engine, child, obj);
  if (!node.active) obj->SetActive(false);
  return obj;
}

// Components and children of a clone are in the template's order (nothing runs before
// the batch ends), so entry i is component i.
void ObjectTemplate::Resolve(const Node& node, GameObject* object, GameObject* root) const {
  for (size_t i = 0; i < node.components.size(); ++i) {
    const ComponentEntry& c = node.components[i];
    // The flag was set by CheckPaths during parsing and spares other components the walk.
    if (!c.hasObjectPaths) continue;
    c.type->walkPaths(*object->component(i), "",
                      [root](const std::string&, PathFieldWalker::Ref ref) {
                        // Looked up from the clone's root, not from the object holding the
                        // component, matching the check made at parse time.
                        if (auto* op = std::get_if<ObjectPath*>(&ref))
                          (*op)->object = (*op)->empty() ? nullptr : root->Find((*op)->path);
                      });
  }
  for (size_t i = 0; i < node.children.size(); ++i)
    Resolve(node.children[i], object->child(i), root);
}

}  // namespace eng
