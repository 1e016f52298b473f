#pragma once
#include "audio/TheAudioManager.h"
#include "battle/shared/Rotation.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"

class Combatant;
class Enemy;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A gun on an enemy that now and then shells a random tower anywhere on the map. It has
// no range; its first successful attempt only picks a target.
class EnemyGun : public eng::Component {
 public:
  eng::ObjectPath objEnemyOwer;    // authored as thisEnemyOwer; empty: the enemy above
  Enemy* thisEnemyOwer = nullptr;  // its carrier, which it is part of
  eng::ObjectPath tranMainGun;     // the barrel
  eng::ObjectPath objBeamFire;     // muzzle flash
  eng::SoundPath auShot;
  float fDurationTime = 5;
  float fReloadTime = 5;
  int iDamage = 10;
  float fShotProbability = 0;
  eng::Ref<Combatant> CURRENT_TARGET;  // a tower
  Rotation thisRotation;

  template <class V>
  void Fields(V& v) {
    v("thisEnemyOwer", objEnemyOwer);
    v("tranMainGun", tranMainGun);
    v("objBeamFire", objBeamFire);
    v("auShot", auShot);
    v("fDurationTime", fDurationTime, {.min = 0, .max = 600});
    v("fReloadTime", fReloadTime, {.min = 0.1, .max = 600});
    v("iDamage", iDamage, {.min = 0});
    v("fShotProbability", fShotProbability, {.min = 0, .max = 1});
  }

  bool SHOT_PROBABILITY() const;
  void FindTarget();
  void Shot();
  eng::Routine IeShowBeamFire();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
};
