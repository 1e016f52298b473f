#pragma once
#include "battle/shared/Hp.h"
#include "core/TheEnumManager.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class Tower;
namespace eng {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace eng

// A fixed place on the map for one tower. The site template carries its parts (the marker
// sprite in its first child, a touch box, the "tower_pos" identifier) and the build bar.
class TowerPos : public eng::Component {
 public:
  // Its own object and parts of its template, cached on creation.
  eng::Transform* thisTran = nullptr;
  eng::GameObject* thisGameobject = nullptr;
  eng::SpriteRenderer* thisSpriteRender = nullptr;  // the marker
  eng::BoxCollider2D* thisBoxCollider2D = nullptr;  // the touch box
  eng::Ref<Tower> thisTower;
  Hp thisTimeToBuild;  // build bar; full and current values in seconds
  bool isBuilding = false;

  template <class V>
  void Fields(V& v) {
    v("thisTimeToBuild", thisTimeToBuild);
  }

  eng::Transform* TRAN() const { return thisTran; }
  Tower* TOWER() const { return thisTower.get(); }
  // A tower: a child of the site, marker hidden, touch box off; null: the reverse.
  void TOWER(Tower* value);
  eng::Vec2 POS() const;
  void POS(eng::Vec2 value);  // battle positions keep z at 0

  void Build(TheEnumManager::TOWER _eTower, float _timeToBuid);
  eng::Routine ieBuild(TheEnumManager::TOWER _eTower, float _timeTobuild);
  void HandleOnDetroyTower(Tower* _tower);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
