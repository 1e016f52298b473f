#pragma once
#include <cstdint>
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/Vec2.h"

// The geometry of one battle map: ground roads that wind over a grid of cells from the
// map's edges to the base, splitting from and joining each other; air lanes that cut
// across; and the tower sites where they cover the most road. World units, the
// battlefield centred on the origin.
class MapLayout {
 public:
  using Point = eng::Vec2;
  struct Path {
    TheEnumManager::KIND_OF_ENEMY kind = TheEnumManager::KIND_OF_ENEMY::infantry;
    std::vector<Point> points;  // the first lies just outside the battlefield
    Point outward;              // unit direction from the first point away from the map
  };
  // What a map asks of its layout.
  struct Plan {
    int groundRoads = 1;  // entries from the map's edges
    int forks = 0;        // ground roads that leave another and join it again
    int airRoads = 1;
    int sites = 8;
    bool mirrorX = false;  // the base on the right
    bool mirrorY = false;
  };

  // The battlefield the camera shows at 16:9, and the picture that fills 21:9 and 4:3.
  static constexpr float kWidth = 19.2f, kHeight = 10.8f;
  static constexpr float kPictureWidth = 25.2f, kPictureHeight = 14.4f;
  static constexpr float kCell = 1.2f;
  static constexpr float kRoadWidth = 0.96f;
  // Half the width a 3:2 screen shows at the battlefield's height. The battle camera shows
  // the whole battlefield on every screen; sites and wave buttons keep inside this width
  // all the same, clear of its sides and of the HUD's corners.
  static constexpr float kNarrowHalfWidth = kHeight * 1.5f / 2;
  // How far a road's wave button sits in from its entry cell.
  static constexpr float kButtonInset = 0.4f;

  std::vector<Path> roads;
  std::vector<Point> sites;
  Point base;
  int groundEntries = 0;  // ground roads that come in from an edge (forks share one)
  int searches = 0;       // layouts tried before one fitted

  // Lays the map out with eng::Random, seeded by the caller.
  static MapLayout Search(const Plan& plan);

  static float DistanceToPath(const Path& path, Point p);
  // Distance to the nearest ground road's centre line.
  float GroundDistance(Point p) const;
  // Whether a point of the battlefield lies under the battle HUD at 16:9 (counters top
  // left, speed and pause top right, the power-up bag bottom right).
  static bool UnderHud(Point p, float margin);
  // Whether something reaching `margin` around a point shows whole on every screen: within
  // the 3:2 width and clear of the HUD as it sits at 3:2, where its corners come further in
  // than at 16:9.
  static bool OnEveryScreen(Point p, float margin);
};
