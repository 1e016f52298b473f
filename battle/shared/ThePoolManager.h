#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/MySingleton.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// Pre-made clones of the battle's short-lived effects and icons, handed out by identifier.
// A clone is free while inactive: users activate what they take, and it returns to its
// pool by deactivating itself (usually through TimeLife). One per battle scene.
class ThePoolManager : public MySingleton<ThePoolManager> {
 public:
  enum class ID_OBJECT : int32_t {
    road_button,
    tower_range_icon,
    eff_explosion,
    moving_icon_road,
    eff_shadow,
    eff_freeze,
    tool_wrench,
    tower_smock,
    vihice_broken,
  };

  class ObjectPool {
   public:
    ID_OBJECT eObject{};
    eng::TemplatePath objPrefab;
    int iTotalValue = 5;  // grows by one each time the pool runs dry
    std::vector<eng::Ref<eng::GameObject>> LIST_OBJ;

    template <class V>
    void Fields(V& v) {
      v("eObject", eObject);
      v("objPrefab", objPrefab);
      v("iTotalValue", iTotalValue, {.min = 0, .max = 1000});
    }

    ID_OBJECT eID() const { return eObject; }
    // Makes iTotalValue inactive clones under _parent; nothing without a template.
    void Init(eng::GameObject& _parent);
    // The first free clone at _localScale on all three axes, still inactive: the caller
    // places and activates it. Grows the pool by one when every clone is in use; null only
    // when the template does not load.
    eng::GameObject* Get(float _localScale);
    void HideAll();

   private:
    eng::GameObject* AddClone();

    eng::GameObject* parent_ = nullptr;  // the pool manager's object, which owns the pools
  };

  eng::Transform* thisTran = nullptr;  // its own; parent of every clone
  std::vector<ObjectPool> LIST_OBJECT_POOL;

  template <class V>
  void Fields(V& v) {
    v("LIST_OBJECT_POOL", LIST_OBJECT_POOL);
  }

  // The first pool with that identifier, or null.
  ObjectPool* Get(ID_OBJECT _id);
  // A clone of the battle's pool at _localScale, placed on _pos and shown; null when the
  // battle has no manager or no such pool.
  static eng::GameObject* Show(ID_OBJECT _id, float _localScale, eng::Vec2 _pos);

 protected:
  void Awake() override;
};

template <>
struct eng::EnumNames<ThePoolManager::ID_OBJECT> {
  static constexpr std::string_view names[] = {
      "road_button", "tower_range_icon", "eff_explosion", "moving_icon_road", "eff_shadow",
      "eff_freeze",  "tool_wrench",      "tower_smock",   "vihice_broken",
  };
};
static_assert(eng::EnumCount<ThePoolManager::ID_OBJECT>() ==
              int(ThePoolManager::ID_OBJECT::vihice_broken) + 1);
