#pragma once
#include <vector>

#include "battle/enemies/Enemy.h"
#include "engine/Ref.h"

class Tower;
namespace eng {
class Animator;
}

// The bug boss: smokes, leaves a wreck, and fires volleys of its own rockets at randomly
// drawn towers. Rocket i always flies at target i.
class BossBug : public Enemy {
 public:
  EnemySmock thisEnemySmock;
  // Targets of the current volley; iNumberOfTarget entries, set on creation.
  std::vector<eng::Ref<Tower>> LIST_TOWER_TAGER;
  int iNumberOfTarget = 5;
  std::vector<eng::ObjectPath> objRockets;  // authored as LIST_ROCKET
  std::vector<Rocket*> LIST_ROCKET;
  bool isShotting = false;
  float fReloadAttack = 6;
  eng::SoundPath auShot;
  int iTotalTargetToShot = 0;
  eng::ObjectPath objAnimatorBody;  // authored as thisAnimatorBody
  eng::Animator* thisAnimatorBody = nullptr;
  eng::TemplatePath objDead;

  template <class V>
  void Fields(V& v) {
    Enemy::Fields(v);
    v("thisEnemySmock", thisEnemySmock);
    v("iNumberOfTarget", iNumberOfTarget, {.min = 0, .max = 20});
    v("LIST_ROCKET", objRockets);
    v("fReloadAttack", fReloadAttack, {.min = 0.1, .max = 600});
    v("auShot", auShot);
    v("thisAnimatorBody", objAnimatorBody);
    v("objDead", objDead);
  }

  void UpdateListTarget();
  eng::Routine ieShot();
  void Shot();

  void Hit(int _damage) override;
  void Die() override;
  void SlownDown(bool _value) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
};
