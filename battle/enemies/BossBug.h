#pragma once
#include <vector>

#include "battle/enemies/Boss.h"
#include "core/GPGSIds.h"
#include "engine/Ref.h"

class Combatant;
class Rocket;
namespace eng {
class Animator;
}

// The bug boss: smokes, leaves a wreck, and fires volleys of its own rockets at randomly
// drawn towers. Rocket i always flies at target i.
class BossBug : public Boss {
 public:
  BossBug() : Boss(GPGSIds::achievement_first_boss_defeated) {}

  // Targets of the current volley; iNumberOfTarget entries, set on creation.
  std::vector<eng::Ref<Combatant>> LIST_TOWER_TAGER;
  int iNumberOfTarget = 5;
  std::vector<eng::ObjectPath> objRockets;  // authored as LIST_ROCKET
  std::vector<Rocket*> LIST_ROCKET;         // children of its own template, gone with it
  bool isShotting = false;
  float fReloadAttack = 6;
  eng::SoundPath auShot;
  int iTotalTargetToShot = 0;
  eng::ObjectPath objAnimatorBody;            // authored as thisAnimatorBody
  eng::Animator* thisAnimatorBody = nullptr;  // on its own template, gone with it

  template <class V>
  void Fields(V& v) {
    Boss::Fields(v);
    v("iNumberOfTarget", iNumberOfTarget, {.min = 0, .max = 20});
    v("LIST_ROCKET", objRockets);
    v("fReloadAttack", fReloadAttack, {.min = 0.1, .max = 600});
    v("auShot", auShot);
    v("thisAnimatorBody", objAnimatorBody);
  }

  void UpdateListTarget();
  eng::Routine ieShot();
  void Shot();

  void SlownDown(bool _value) override;

 protected:
  void Awake() override;
  void Start() override;
};
