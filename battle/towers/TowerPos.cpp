#include "battle/towers/TowerPos.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerPos)

void TowerPos::Awake() {
  thisTran = &gameObject().transform;
  thisGameobject = &gameObject();
  if (gameObject().childCount() > 0)
    thisSpriteRender = gameObject().child(0)->GetComponent<eng::SpriteRenderer>();
  thisBoxCollider2D = gameObject().GetComponent<eng::BoxCollider2D>();
}

eng::Vec2 TowerPos::POS() const {
  eng::Vec3 p = thisTran->position();
  return {p.x, p.y};
}

void TowerPos::POS(eng::Vec2 value) { thisTran->position({value.x, value.y, 0}); }
