#pragma once
#include <vector>

#include "battle/towers/Tower.h"

// Fires timed salvoes of homing rockets whose splash hurts every enemy near the impact.
class TowerRocketLaucher : public Tower {
 public:
  class RocketManager {
   public:
    std::vector<eng::ObjectPath> LIST;  // rocket objects of this template, each with a Rocket
    eng::ObjectPath tranRocketPos;      // launch point

    template <class V>
    void Fields(V& v) {
      v("LIST", LIST);
      v("tranRocketPos", tranRocketPos);
    }
    // The launch point plus a random point inside a circle of radius 0.4.
    eng::Vec2 START_POS() const;
    Rocket* GetFree() const;  // the first inactive rocket, or null
  };

  RocketManager thisRocketManager;
  int iNumberRocketPerShot = 3;
  int iDamagerPerEachRocket = 0;

  template <class V>
  void Fields(V& v) {
    Tower::Fields(v);
    v("thisRocketManager", thisRocketManager);
    v("iNumberRocketPerShot", iNumberRocketPerShot, {.min = 1, .max = 5});
  }

  void Init() override;
  void Shot() override;
  eng::Routine IeShotRocket(int _num, int _damagePerRocket, float _timeShot);

 protected:
  void ShotSalvo(float _timeShot);
};
