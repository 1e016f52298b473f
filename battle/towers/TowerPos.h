#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

class Tower;
namespace eng {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace eng

// A fixed place on the map for one tower. The site template carries everything it
// needs as parts (the marker sprite in its first child, a touch box, the "tower_pos"
// identifier), so it has no authored fields of its own.
class TowerPos : public eng::Component {
 public:
  eng::Transform* thisTran = nullptr;
  eng::GameObject* thisGameobject = nullptr;
  eng::SpriteRenderer* thisSpriteRender = nullptr;  // the marker
  eng::BoxCollider2D* thisBoxCollider2D = nullptr;  // the touch box
  Tower* thisTower = nullptr;
  bool isBuilding = false;

  template <class V>
  void Fields(V&) {}

  eng::Transform* TRAN() const { return thisTran; }
  Tower* TOWER() const { return thisTower; }
  eng::Vec2 POS() const;
  void POS(eng::Vec2 value);  // battle positions keep z at 0

 protected:
  void Awake() override;
};
