#pragma once
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A fixed path from the map's edge to the player's base. Its children mark the points in
// order; on the first frame the road reads their world positions and registers with the
// level driver. Ground roads are walked by infantry and vehicles, air roads flown.
class Road : public eng::Component {
 public:
  using KIND_OF_ENEMY = TheEnumManager::KIND_OF_ENEMY;

  KIND_OF_ENEMY eRoad = KIND_OF_ENEMY::infantry;
  eng::Transform* thisTran = nullptr;
  std::vector<eng::Vec2> LIST_ROAD;  // world points, in child order
  int iTotalPoint = 0;
  eng::GameObject* ROAD_ICON_BUTTON = nullptr;  // the road button placed last

  template <class V>
  void Fields(V& v) {
    v("eRoad", eRoad);
  }

  // Index clamped into the points; a road without points answers the origin.
  eng::Vec2 GetPos(int _index) const;
  eng::Vec2 GetFistPos() const { return GetPos(0); }
  eng::Vec2 GetLastPos() const { return GetPos(iTotalPoint - 1); }
  eng::Vec2 GetMidPos() const { return GetPos(iTotalPoint / 2); }
  bool IsLastIndex(int _index) const { return _index + 1 == iTotalPoint; }
  // The point at _index, moved within a 0.8 circle when _random, except at the end.
  eng::Vec2 GetRandomPos(int _index, bool _random) const;

  // true: a road button on point 1 armed for the current wave, and an arrow after 1 s and
  // then every 4 s; false: every road button hidden and this road's arrows stopped.
  void ActiveIconRoad(bool _ac);
  void ShowMovingIconRoad();  // one arrow from the first point to the last

  static constexpr const char* kShowMovingIconRoad = "ShowMovingIconRoad";

 protected:
  void Start() override;
};
