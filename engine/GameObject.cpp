/*
 * Keeps the tree, its ownership and the cached active state in step while objects are switched,
 * moved and searched. An object is owned by its parent's children_ or by the engine's roots_, and
 * moving it hands the unique_ptr from one list to the other. SetActive and SetParent compare
 * activeInHierarchy before and after, and call the engine's Activate or Deactivate only when it
 * flipped.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Check.h"
#include "engine/Engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(engine) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActive() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  // Only an object with a component in the update list changes that list.
  if (std::any_of(components_.begin(), components_.end(),
                  [](const std::unique_ptr<Component>& c) { return c->getsUpdate(); }))
    engine_.UpdatesChanged();
  // Parents are settled before their children, since each child reads its parent's cached value.
  for (auto& ch : children_) ch->RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActive();
  bool now = activeInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and no hook runs. In
  // a batch, EndBatch calls the hooks later.
  if (inBatch_ || was == now) return;
  if (now)
    engine_.Activate(this);
  else
    engine_.Deactivate(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  bool cycle = false;
  // Walks up from the new parent. Moving an object under its own descendant would cut the subtree
  // off from the roots in a ring that owns itself.
  for (GameObject* g = newParent; g && !cycle; g = g->parent_) cycle = g == this;
  if (!Check(!cycle, "the new parent is neither this object nor inside it")) return;
  Vec3 pos = transform.position();
  Quat rot = transform.rotation();
  // Pose and activity are read before Detach, which drops the parent they depend on: an object
  // under an inactive parent would briefly count as active.
  bool was = activeInHierarchy();
  std::unique_ptr<GameObject> self = engine_.Detach(this);
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    engine_.roots_.push_back(std::move(self));
  }
  engine_.TreeChanged();
  RefreshActive();
  if (worldPositionStays) {
    transform.position(pos);
    transform.rotation(rot);
  }
  bool now = activeInHierarchy();
  if (inBatch_ || was == now) return;
  if (now)
    engine_.Activate(this);
  else
    engine_.Deactivate(this);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_.roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

// The index counts positions with this object already taken out. In A, B, C, moving A to 2 leaves
// B, C and inserts at the end, giving B, C, A; an index of 7 is cut to 2.
void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : engine_.roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (!Check(it != list.end(), "the object is among its parent's children")) return;
  Check(index < list.size(), "sibling index in range");
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  index = std::min(index, list.size());
  list.insert(list.begin() + long(index), std::move(self));
  engine_.TreeChanged();
}

void GameObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : engine_.roots_;
  SetSiblingIndex(list.size() - 1);
}

// Takes the first child of a matching name at each level and never backtracks, so of two children
// named "Body" only the first is searched. An empty path gives the object itself.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
  return p;
}

GameObject* GameObject::Root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

// Only the root's flag counts, so an object moved under a kept root is kept with it.
bool GameObject::persistent() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->typeIndex_ = ComponentCast::Index(typeid(*raw));
  components_.push_back(std::move(c));
  engine_.TreeChanged();
  // The owner must be set by now, as AwakeAndEnable reads it. On an inactive or batched object the
  // hooks wait for a later Activate.
  if (!inBatch_ && !destroyed_ && activeInHierarchy()) engine_.AwakeAndEnable(raw);
}

GameObject* GameObject::child(size_t i) const {
  if (!Check(i < children_.size(), "child index in range")) return nullptr;
  return children_[i].get();
}

Component* GameObject::component(size_t i) const {
  if (!Check(i < components_.size(), "component index in range")) return nullptr;
  return components_[i].get();
}

void GameObject::RemoveComponent(Component* c) {
  size_t removed = std::erase_if(components_, [c](auto& p) { return p.get() == c; });
  engine_.TreeChanged();
  Check(removed == 1, "the component is attached to this object");
}

}  // namespace eng
