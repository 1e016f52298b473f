#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Life.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace eng {

class Engine;

// A scene object: a name, an active flag, a place in the tree, a transform, components.
// Create through Engine::CreateObject; remove with Engine::Destroy (at the end of the frame).
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  int layer = 0;
  Transform transform{*this};

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  // Keeps the local transform unless worldPositionStays.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const;  // null (and an error) when out of range
  int siblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Child by path of names ("Body/Turret"); nullptr if absent. Includes inactive objects.
  GameObject* Find(std::string_view path) const;
  std::string Path() const;  // names from the root, '/'-separated
  GameObject* Root();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast::To<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast::To<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t componentCount() const { return components_.size(); }
  Component* component(size_t i) const;  // null (and an error) when out of range

  Engine& engine() const { return engine_; }
  std::weak_ptr<const void> lifeToken() const { return life_.lifeToken(); }
  bool persistent() const;  // kept across scene loads

 private:
  friend class Engine;
  friend class Component;
  GameObject(Engine& engine, std::string name);
  void Attach(std::unique_ptr<Component> c);
  void RemoveComponent(Component* c);
  // Works activeInHierarchy_ out again for this subtree after its place or a flag changed.
  void RefreshActive();

  Engine& engine_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Life life_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ here and on every parent, kept up to date
  bool destroyed_ = false;
  bool persistent_ = false;  // on roots only
  bool inBatch_ = false;     // created inside a creation batch: hooks wait for its end
};

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

}  // namespace eng
