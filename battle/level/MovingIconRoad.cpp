/*
 * Moves a pooled arrow along a road, one straight segment at a time. SetRoad puts it on point 0
 * and aims it at point 1; Update then steps toward the target each frame and picks the next point
 * on arrival. The two share iIndexRoad, vCurrentPos and vTargetPos, so an arrow must be given its
 * road before it can run.
 */
#include "battle/level/MovingIconRoad.h"

#include <cmath>

#include "battle/level/Road.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(MovingIconRoad)

namespace {

// Lands exactly on the target once it is within one step, so an arrow cannot overshoot. From (0,
// 0) to (3, 4) with a step of 2, the distance is 5 and the result (1.2, 1.6).
eng::Vec2 MoveTowards(eng::Vec2 from, eng::Vec2 to, float maxStep) {
  eng::Vec2 d = to - from;
  float len2 = d.x * d.x + d.y * d.y;
  if (len2 <= maxStep * maxStep || len2 == 0) return to;
  return from + d * (maxStep / std::sqrt(len2));
}

bool Same(eng::Vec2 a, eng::Vec2 b) {
  eng::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

// The arrow's art points along +x: turn it to run the way it travels.
void Face(eng::Transform& tran, eng::Vec2 from, eng::Vec2 to) {
  eng::Vec2 d = to - from;
  // Two equal points give no direction, so the arrow keeps the rotation it had.
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  tran.localEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
}

}  // namespace

void MovingIconRoad::Awake() {
  thisTran = &transform();
  thisObj = &gameObject();
}

void MovingIconRoad::SetRoad(Road* _road) {
  thisRoad = _road;
  if (!_road) return;
  CancelInvoke(kHide);  // a reused arrow must not vanish on its predecessor's schedule
  vCurrentPos = _road->GetPos(0);
  transform().position({vCurrentPos.x, vCurrentPos.y, 0});
  iIndexRoad = 0;
  vTargetPos = _road->GetPos(1);
  Face(transform(), vCurrentPos, vTargetPos);
  isMoving = true;
  if (eng::SpriteRenderer* renderer = Picture()) {
    renderer->color = _road->eRoad == Road::KIND_OF_ENEMY::air_force ? matAirforce : matInfantry;
    // The previous run switched the picture off at its last point.
    renderer->enabled(true);
  }
}

eng::SpriteRenderer* MovingIconRoad::Picture() const {
  const eng::GameObject* obj =
      thisParticleSystemRenderer.object ? thisParticleSystemRenderer.object : &gameObject();
  return obj->GetComponent<eng::SpriteRenderer>();
}

void MovingIconRoad::Hide() {
  gameObject().SetActive(false);
}

void MovingIconRoad::Update() {
  if (!isMoving) return;
  Road* road = thisRoad.get();
  // With its road gone the arrow has no points left to follow, so it is hidden at once, without
  // the 5 s rest.
  if (!road) {
    isMoving = false;
    Hide();
    return;
  }
  vCurrentPos = MoveTowards(vCurrentPos, vTargetPos, fSpeed * eng::Time::deltaTime());
  transform().position({vCurrentPos.x, vCurrentPos.y, 0});
  if (!Same(vCurrentPos, vTargetPos)) return;
  // With 4 points the run ends on the arrival at which the index is 3.
  if (iIndexRoad + 1 == road->iTotalPoint) {
    isMoving = false;
    // It has reached the base: resting there it would be drawn over it.
    if (eng::SpriteRenderer* renderer = Picture()) renderer->enabled(false);
    Invoke(kHide, 5, [this] { Hide(); });
    return;
  }
  ++iIndexRoad;
  vTargetPos = road->GetPos(iIndexRoad);
  Face(transform(), vCurrentPos, vTargetPos);
}
