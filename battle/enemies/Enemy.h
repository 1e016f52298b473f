#pragma once
#include <array>
#include <string>
#include <vector>

#include "audio/TheAudioManager.h"
#include "battle/shared/BattleEnums.h"
#include "battle/shared/Combatant.h"
#include "battle/shared/Hp.h"
#include "battle/shared/RoadPath.h"
#include "battle/shared/Rotation.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

class EnemyData;
class Rocket;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// One enemy unit. The same class serves every kind; kinds differ by their catalog record
// and their template. Objects are reused through the level's pools: hit points of 0 mean
// free, above 0 alive and in use.
class Enemy : public Combatant, public BattleEnums {
 public:
  class Movement {
   public:
    Enemy* thisEnemy = nullptr;  // the enemy this part belongs to
    eng::ObjectPath tranBody;    // turns toward the target
    eng::ObjectPath tranShadow;  // copies the body's rotation
    Rotation thisRotation;
    eng::Vec2 vOffsidePos;
    eng::Ref<RoadPath> thisRoad;
    int iIndexRoad = 1;
    eng::Vec2 vTargetPos;
    float fSpeed = 0;
    float fTimeSlowDown = 0;
    bool isMove = false;

    template <class V>
    void Fields(V& v) {
      v("tranBody", tranBody);
      v("tranShadow", tranShadow);
    }

    eng::Transform* thisTran() const;
    RoadPath* ROAD() const { return thisRoad.get(); }
    void ROAD(RoadPath* value) { thisRoad = value; }
    float fTIME_SLOW_DOWN() const { return fTimeSlowDown; }
    void fTIME_SLOW_DOWN(float value);  // turns the slow-down visuals on or off
    bool isSlowDownEffect() const { return fTimeSlowDown > 0; }
    bool MOVE() const { return isMove; }
    void MOVE(bool value) { isMove = value; }
    eng::Vec2 POS() const;
    void POS(eng::Vec2 value);
    eng::Transform* BODY() const;    // null when the template has none
    eng::Transform* SHADOW() const;  // null when the template has none

    void Init(Enemy* _ene);
    void SetRoad(RoadPath* _road);
    void Update();
  };

  class EnemyEffect {
   public:
    Enemy* thisEnemy = nullptr;  // the enemy this part belongs to
    eng::ObjectPath objFreeze;
    std::vector<eng::ObjectPath> objFreezeSlowDown;
    float fExplosionSize = 1;
    float fShadowSize = 0;
    float fFreezeSize = 1;

    template <class V>
    void Fields(V& v) {
      v("objFreeze", objFreeze);
      v("objFreezeSlowDown", objFreezeSlowDown);
      v("fExplosionSize", fExplosionSize, {.min = 0, .max = 10});
      v("fShadowSize", fShadowSize, {.min = 0, .max = 10});
      v("fFreezeSize", fFreezeSize, {.min = 0, .max = 10});
    }

    bool isFreezing() const;
    void Init(Enemy* _enemy);
    void DeadExplosion();
    void Smock();
    void Freeze(bool _act);
    void Slowdown(bool _act);
    void Reset() { Freeze(false); }
  };

  class PowerUpEffect {
   public:
    Enemy* thisEnemy = nullptr;  // the enemy this part belongs to
    float fCountTimeFreeze = 0;

    void Init(Enemy* _enemy);
    void HandleOnPowerUpActived(POWER_UP _powerup, eng::Vec2 _pos, float _range);
    void Update();
  };

  // The damage smoke of the bosses.
  class EnemySmock {
   public:
    eng::ObjectPath objSmallerSmock;
    eng::ObjectPath objBiggerSmock;

    template <class V>
    void Fields(V& v) {
      v("objSmallerSmock", objSmallerSmock);
      v("objBiggerSmock", objBiggerSmock);
    }
    void ActiveSmallerSmock(bool _act);
    void ActiveBiggerSmock(bool _act);
    // Heavier smoke as the fraction of hit points left falls; never turned off again.
    void ShowDamage(float _hpFactor);
  };

  class SoldierContainer {
   public:
    Enemy* thisEnemy = nullptr;  // the enemy this part belongs to
    bool isHard = true;
    int iNumberOfSoldierToBring = 0;
    eng::TemplatePath objEnemyToBring;

    template <class V>
    void Fields(V& v) {
      v("isHard", isHard);
      v("iNumberOfSoldierToBring", iNumberOfSoldierToBring, {.min = 0, .max = 20});
      v("objEnemyToBring", objEnemyToBring);
    }
    int iSOLDIER() const { return iNumberOfSoldierToBring; }
    void Init(Enemy* _enemy);
    void BornSoldier(int _num);
  };

  ENEMIES eEnemy{};
  STATUS eCurrentStatus = STATUS::normal;
  const EnemyData* thisData = nullptr;  // its catalog record
  // Its own transform and object, cached on creation.
  eng::Transform* thisTran = nullptr;
  eng::Vec3 vOriginalScale{1, 1, 1};
  eng::GameObject* objGameobject = nullptr;
  EnemyEffect thisEnemyEffect;
  PowerUpEffect thisPowerUpEffect;
  SoldierContainer thisSoldierContainer;
  Hp thisEnemyHP;
  eng::SoundPath auExplosion;
  float fSpeed = 0;
  int iDamage = 0;
  Movement thisMovement;
  // Set by Die when this life released soldiers; the wave waits for them (cleared by Init).
  bool isReleasedSoldiers = false;

  template <class V>
  void Fields(V& v) {
    v("eEnemy", eEnemy);
    v("thisEnemyEffect", thisEnemyEffect);
    v("thisSoldierContainer", thisSoldierContainer);
    v("thisEnemyHP", thisEnemyHP);
    v("auExplosion", auExplosion);
    v("thisMovement", thisMovement);
  }

  KIND_OF_ENEMY eKindOfEnemy() const;
  ENEMY_GROUP eEnemyGroup() const;
  STATUS eSPECIAL_STATUS() const { return eCurrentStatus; }
  void eSPECIAL_STATUS(STATUS value);
  const EnemyData* DATA() const { return thisData; }
  void DATA(const EnemyData* value);  // also sets the speed and the damage
  eng::Transform* TRAN() const { return thisTran; }
  float SPEED() const { return fSpeed; }
  void SPEED(float value);
  int DAMAGE() const { return iDamage; }
  void DAMAGE(int value) { iDamage = value; }
  eng::Vec2 POS() const final;
  void POS(eng::Vec2 value);
  bool IS_ALIVE() const final { return thisEnemyHP.ALIVE(); }

  // Starts a life on _road: active after _delay s of game time.
  void Init(RoadPath* _road, float _offsideRoad, STATUS _SpecialStatus, float _delay);
  void Hit(int _damage) override;
  virtual void Die();
  void Done();  // reached the exit
  virtual void SlownDown(bool _value);
  virtual void PlaySoundDie();
  void HandleOnRocketExploision(Rocket* _rocket);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override {}
  void Update() override;

  // The activation step, scheduled by Init.
  void Activate();
  // Boss deaths: the wreck, cloned where the boss stands and facing its way.
  void LeaveWreck(const eng::TemplatePath& _objDead);
  static void UnlockAchievement(const std::string& _id);
};
