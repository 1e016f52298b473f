/*
 * Hands out pooled clones and makes more when a pool runs dry. Awake fills the pools; Show looks a
 * pool up by identifier, takes a free clone from it, then places and activates it. Being inactive
 * is the only mark of a free clone, so deactivating one is enough to return it.
 */
#include "battle/shared/ThePoolManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

REDOUBT_REGISTER_COMPONENT(ThePoolManager)

void ThePoolManager::Awake() {
  MySingleton::Awake();
  // MySingleton::Awake has to run first, as it settles which instance stays; a duplicate must not
  // build a second set of clones.
  if (IsDuplicate()) return;
  thisTran = &transform();
  for (ObjectPool& pool : LIST_OBJECT_POOL) pool.Init(gameObject());
}

eng::GameObject* ThePoolManager::Show(ID_OBJECT _id, float _localScale, eng::Vec2 _pos) {
  ThePoolManager* pools = GetInstance();
  ObjectPool* pool = pools ? pools->Get(_id) : nullptr;
  eng::GameObject* obj = pool ? pool->Get(_localScale) : nullptr;
  if (!obj) return nullptr;
  // Placed before it is activated, so code that runs on activation already sees the new position.
  obj->transform.position({_pos.x, _pos.y, 0});
  obj->SetActive(true);
  return obj;
}

ThePoolManager::ObjectPool* ThePoolManager::Get(ID_OBJECT _id) {
  auto it = std::find_if(LIST_OBJECT_POOL.begin(), LIST_OBJECT_POOL.end(),
                         [_id](const ObjectPool& p) { return p.eObject == _id; });
  // Points into the vector, so it holds only until LIST_OBJECT_POOL is resized.
  return it == LIST_OBJECT_POOL.end() ? nullptr : &*it;
}

void ThePoolManager::ObjectPool::Init(eng::GameObject& _parent) {
  parent_ = &_parent;
  if (objPrefab.empty()) return;
  for (int i = 0; i < iTotalValue; ++i)
    if (!AddClone()) return;
}

eng::GameObject* ThePoolManager::ObjectPool::AddClone() {
  if (!parent_ || objPrefab.empty()) return nullptr;
  eng::GameObject* clone = eng::Resources::Instantiate(objPrefab.path, parent_);
  if (!clone) return nullptr;
  clone->SetActive(false);
  LIST_OBJ.emplace_back(clone);
  return clone;
}

eng::GameObject* ThePoolManager::ObjectPool::Get(float _localScale) {
  const size_t count = std::min(LIST_OBJ.size(), size_t(std::max(iTotalValue, 0)));
  eng::GameObject* free = nullptr;
  for (size_t i = 0; i < count && !free; ++i) {
    eng::GameObject* obj = LIST_OBJ[i].get();  // null once something destroyed it
    if (obj && !obj->activeInHierarchy()) free = obj;
  }
  if (!free) {
    // With iTotalValue 5 and five clones in use, a sixth is appended and the total becomes 6, so
    // the next search covers it too.
    free = AddClone();
    if (!free) return nullptr;
    ++iTotalValue;
  }
  free->transform.localScale({_localScale, _localScale, _localScale});
  return free;
}

void ThePoolManager::ObjectPool::HideAll() {
  for (const eng::Ref<eng::GameObject>& obj : LIST_OBJ)
    if (obj && obj->activeSelf()) obj->SetActive(false);
}
