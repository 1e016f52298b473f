#pragma once
#include <vector>

#include "battle/towers/Tower.h"

// A chained laser: beam 0 runs from the turret to the primary target, the others from the
// primary target to further enemies in range; every laser target takes the full damage.
class TowerLazer : public Tower {
 public:
  class LazerManager {
   public:
    std::vector<eng::ObjectPath> ARRAY_LAZER;           // objects with a LineRenderer
    std::vector<eng::ObjectPath> ARRAY_FIRE_EXPLOSION;  // burn flash at each laser's end
    eng::ObjectPath tranRootPos;                        // the laser's origin on the turret
    Tower* thisTower = nullptr;                         // the tower this part belongs to

    template <class V>
    void Fields(V& v) {
      v("ARRAY_LAZER", ARRAY_LAZER, {.minCount = 1});
      v("ARRAY_FIRE_EXPLOSION", ARRAY_FIRE_EXPLOSION);
      v("tranRootPos", tranRootPos);
    }
    int iTotalLazer() const { return int(ARRAY_LAZER.size()); }
    eng::Vec2 ROOT_POS() const;
    void Init(Tower* _tower);
    void ActiveLazer(int _index, eng::Vec2 _from, eng::Vec2 _to);
    void Hide(int _indexLazer);
    void HideAll();
  };

  LazerManager thisLazerManager;
  std::vector<eng::Ref<Enemy>> ARRAY_ENEMY;  // slot 0 is the primary target
  int _totalEnemyToShot = 3;

  template <class V>
  void Fields(V& v) {
    Tower::Fields(v);
    v("thisLazerManager", thisLazerManager);
    v("_totalEnemyToShot", _totalEnemyToShot, {.min = 1, .max = 5});
  }

  int TOTAL_ENEMY_TO_SHOT() const { return _totalEnemyToShot; }
  void TOTAL_ENEMY_TO_SHOT(int value);  // clamped to 1 .. the number of lasers

  void Init() override;
  void Shot() override;
  void FindEnemy() override;

 protected:
  void Update() override;
};
