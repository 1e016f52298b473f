#pragma once
#include "battle/shared/EnemyRegistry.h"
#include "battle/shared/TowerRegistry.h"
#include "core/MySingleton.h"

class Enemy;
class Tower;

// The battle's live registries of enemies and towers. One per battle scene and gone with
// it, so every battle starts empty. Enemies register on activation and leave on death or
// exit; towers register on their first frame and leave when sold or destroyed.
class TheGameplayObjManager : public MySingleton<TheGameplayObjManager> {
 public:
  using TheEnemyManager = EnemyRegistry<Enemy>;
  using TheTowerManager = TowerRegistry<Tower>;

  TheEnemyManager thisEnemyManager;
  TheTowerManager thisTowerManager;

  template <class V>
  void Fields(V&) {}
};
