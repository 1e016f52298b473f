#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class Application;
class Tower;

// The heaviest battle the shipped content makes, for benchmarks and for scripts that draw
// it: the last level (four ground roads, two air lanes), forty towers of all eight kinds at
// their top level on the level's sites and on free ground beside the roads, and every
// enemy kind (specials, carriers, aircraft) kept at about 300 alive while the towers fire.
// The HUD shows, the battle runs at double speed and a tower's panel is open.
class HeavyBattle : public eng::Component {
 public:
  static constexpr int kLevel = 41;
  static constexpr int kTowers = 40;
  static constexpr int kEnemies = 300;

  // From the start scene: opens the level, builds the towers and fills the roads, then runs
  // frames until the battle is at its peak. False with the reason when it cannot.
  static bool Open(Application& app, std::string* error);

  int towersPlaced() const { return towersPlaced_; }

 protected:
  void Update() override;

 private:
  void PlaceTowers();
  void TopUpEnemies();

  std::vector<eng::Ref<Tower>> placed_;
  int towersPlaced_ = 0;
  size_t nextKind_ = 0;
  int spawned_ = 0;
};
