#pragma once
#include "battle/shared/RoadPath.h"
#include "core/TheEnumManager.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A fixed path from the map's edge to the player's base. Its children mark the points in
// order; on the first frame the road reads their world positions and registers with the
// level driver. Ground roads are walked by infantry and vehicles, air roads flown.
class Road : public RoadPath {
 public:
  using KIND_OF_ENEMY = TheEnumManager::KIND_OF_ENEMY;

  KIND_OF_ENEMY eRoad = KIND_OF_ENEMY::infantry;
  eng::Transform* thisTran = nullptr;  // its own, cached on the first frame

  template <class V>
  void Fields(V& v) {
    v("eRoad", eRoad);
  }

  // true: a road button on point 1 armed for the current wave, and an arrow after 1 s and
  // then every 4 s; false: every road button hidden and this road's arrows stopped.
  void ActiveIconRoad(bool _ac);
  void ShowMovingIconRoad();  // one arrow from the first point to the last

  static constexpr const char* kShowMovingIconRoad = "ShowMovingIconRoad";

 protected:
  void Start() override;
};
