#pragma once
#include <cstdint>
#include <string_view>

#include "battle/shared/Rotation.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class Combatant;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A homing rocket on a quadratic curve, fired by rocket towers at enemies and by the bug
// boss at towers. It belongs to its shooter's template and is reused flight after flight;
// its splash is applied by the enemies and towers that hear its explosion.
class Rocket : public eng::Component {
 public:
  enum class TARGET : int32_t { enemy, tower };

  Rotation thisRotation;
  eng::Transform* thisTran = nullptr;  // its own, cached on creation
  eng::ObjectPath thisTranBody;
  eng::ObjectPath thisTranShadow;
  eng::GameObject* thisGameobject = nullptr;  // its own, cached on creation
  eng::SoundPath auExplsion;
  eng::Vec2 vOffsetRandom;
  float fBezierTime = 0;
  TARGET eTARGET = TARGET::enemy;
  eng::Ref<Combatant> thisTarget;  // followed while it stands; empty once lost
  float fExplosionSize = 1;
  float fSpeed = 0.8f;
  float fRange = 1;
  int iDamage = 0;
  eng::Vec2 vBezierPos;
  eng::Vec2 vTargetPos;
  eng::Vec2 vRootPos;
  eng::Vec2 vMidPos;

  template <class V>
  void Fields(V& v) {
    v("thisTranBody", thisTranBody);
    v("thisTranShadow", thisTranShadow);
    v("auExplsion", auExplsion);
    v("fExplosionSize", fExplosionSize, {.min = 0, .max = 10});
    v("fSpeed", fSpeed, {.min = 0.01f, .max = 100});
    v("fRange", fRange, {.min = 0, .max = 20});
  }

  bool isActive() const;
  float RANGE() const { return fRange; }
  int DAMAGE() const { return iDamage; }
  TARGET eTARGET_KIND() const { return eTARGET; }
  eng::Vec2 POS() const;
  void POS(eng::Vec2 value);
  eng::Transform* TRAN() const { return thisTran; }

  // A new flight at _target (an enemy or a tower, as _kind says); a null target keeps the
  // last one.
  void SetUpTarget(eng::Vec2 _posStart, Combatant* _target, TARGET _kind, int _damage);
  void Active(bool _ac);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Explode();  // the impact: effect, event, sound, free again
};

template <>
struct eng::EnumNames<Rocket::TARGET> {
  static constexpr std::string_view names[] = {"enemy", "tower"};
};
