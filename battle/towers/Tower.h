#pragma once
#include <array>
#include <vector>

#include "battle/shared/BattleEnums.h"
#include "battle/shared/Combatant.h"
#include "battle/shared/Hp.h"
#include "battle/shared/Rotation.h"
#include "engine/Fields.h"
#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

class Enemy;
class Rocket;
class TowerData;
namespace eng {
class GameObject;
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace eng

// What every tower kind shares: stats per level from the catalog, target choice, turning,
// the shot timer, damage, repair, upgrades, selling and the power-up reactions. The kinds
// replace the shot and, some, the search.
class Tower : public Combatant, public BattleEnums {
 public:
  class EnemyTarget {
   public:
    ATTACK_MODE _towerAttackmode = ATTACK_MODE::nearest_target;
    std::array<eng::Ref<Enemy>, 10> ARRAY_ENEMY;  // the candidates in range
    Tower* thisTower = nullptr;                   // the tower this part belongs to
    eng::Ref<Enemy> CURRENT;
    float fDistance = 0;
    float fHP = 0;

    template <class V>
    void Fields(V& v) {
      v("_towerAttackmode", _towerAttackmode);
    }

    ATTACK_MODE TOWER_ATTACK_MODE() const { return _towerAttackmode; }
    void TOWER_ATTACK_MODE(ATTACK_MODE value);  // also forgets the current target
    virtual ~EnemyTarget() = default;
    virtual void Init(Tower* _tower) { thisTower = _tower; }
    virtual void FindEnemy();
    virtual void HandleOnEnemyDetroyed(Enemy* _enemy);
    bool isContain(const Enemy* _enemy) const;
  };

  class RotationClass {
   public:
    eng::ObjectPath tranBody;    // the turret
    Tower* thisTower = nullptr;  // the tower this part belongs to
    Rotation thisRotation;

    template <class V>
    void Fields(V& v) {
      v("tranBody", tranBody);
    }
    eng::Transform* TRAN_BODY() const;
    void Init(Tower* _tower);
    void Update();
  };

  // The tracer lines and muzzle flash of the gun kinds.
  class BeamOfBulletEffect {
   public:
    Tower* thisTower = nullptr;  // the tower this part belongs to
    eng::ObjectPath objBeamFire;
    std::vector<eng::ObjectPath> thisBulletLine;  // objects with a LineRenderer
    eng::ObjectPath objFireExplosion;
    eng::Vec3 vRoot;
    eng::Vec3 vTarget;

    template <class V>
    void Fields(V& v) {
      v("objBeamFire", objBeamFire);
      v("thisBulletLine", thisBulletLine);
      v("objFireExplosion", objFireExplosion);
    }
    eng::Routine IeShotBeamFire(eng::Vec2 _target);
    eng::Routine IeShowBeam();
  };

  class PowerUpEffect {
   public:
    Tower* thisTower = nullptr;  // the tower this part belongs to
    float fTimeOfHellfire() const;
    void HandleOnPowerUpActived(POWER_UP _powerup, eng::Vec2 _pos, float _range);
  };

  class TowerEffect {
   public:
    Tower* thisTower = nullptr;  // the tower this part belongs to
    eng::ObjectPath objEffSmock;
    eng::ObjectPath objHpAlarm;
    eng::ObjectPath objHeartEffect;
    eng::ObjectPath objHellfireCircle;
    eng::ObjectPath objUpgrade;
    eng::ObjectPath objWrench;

    template <class V>
    void Fields(V& v) {
      v("objEffSmock", objEffSmock);
      v("objHpAlarm", objHpAlarm);
      v("objHeartEffect", objHeartEffect);
      v("objHellfireCircle", objHellfireCircle);
      v("objUpgrade", objUpgrade);
      v("objWrench", objWrench);
    }
    void Init(Tower* _tower);
    void UpdateEffect(float _HpFactor);
    void Smock();  // a smoke from the pool on the tower
  };

  class SfxManager {
   public:
    eng::SoundPath auVoiceStart, auShot, auRepair, auUpgrade, auSell, auHit;

    template <class V>
    void Fields(V& v) {
      v("auVoiceStart", auVoiceStart);
      v("auShot", auShot);
      v("auRepair", auRepair);
      v("auUpgrade", auUpgrade);
      v("auSell", auSell);
      v("auHit", auHit);
    }
    void PlaySoundVoiceStar() const;
    void PlaySoundShot() const;
    void PlaySoundRepair() const;
    void PlaySoundUpgrade() const;
    void PlaySoundSell() const;
    void PlaySoundHit() const;
  };

  TOWER _tower{};
  TOWER_LEVEL _towerLevel = TOWER_LEVEL::level_1;
  const TowerData* _data = nullptr;  // its catalog record
  float fRange = 0;
  int iDamage = 0;
  float fReloadTime = 1;
  float fCountTimeToShot = 0;
  bool isFixing = false;
  // Its own transform, the level badge's and its object, cached on creation.
  eng::Transform* thisTran = nullptr;
  eng::Transform* tranLevelSpriteRenderer = nullptr;
  eng::GameObject* objGameobject = nullptr;
  eng::ObjectPath thisLevelSpriteRenderder;  // the level badge
  eng::ObjectPath objCurrentRange;
  eng::ObjectPath objNextRange;
  EnemyTarget thisEnemyTarget;
  RotationClass thisRotationClass;
  PowerUpEffect thisPowerUpEffect;
  Hp thisTowerHp;
  TowerEffect thisTowerEffect;
  SfxManager thisSfxManager;
  eng::Vec3 vZero;

  template <class V>
  void Fields(V& v) {
    v("_tower", _tower);
    v("_towerLevel", _towerLevel);
    v("thisLevelSpriteRenderder", thisLevelSpriteRenderder);
    v("objCurrentRange", objCurrentRange);
    v("objNextRange", objNextRange);
    v("thisEnemyTarget", thisEnemyTarget);
    v("thisRotationClass", thisRotationClass);
    v("thisTowerHp", thisTowerHp);
    v("thisTowerEffect", thisTowerEffect);
    v("thisSfxManager", thisSfxManager);
    v("vZero", vZero);
  }

  TOWER eTOWER() const { return _tower; }
  TOWER_LEVEL eTOWER_LEVEL() const { return _towerLevel; }
  void eTOWER_LEVEL(TOWER_LEVEL value);  // stats of the level, full reload
  const TowerData* DATA() const { return _data; }
  float fRANGE() const { return fRange; }
  TARGET_OF_TOWER eTARGET_OF_TOWER() const;
  eng::Vec2 POS() const final;
  void POS(eng::Vec2 value);
  bool IS_ALIVE() const final { return thisTowerHp.ALIVE(); }

  virtual void Init() {}
  virtual void Sell();
  virtual void Upgrade();
  virtual void RepairFullHp(bool _rightNow);
  void Hit(int _damage) override;
  virtual void Shot();
  virtual void FindEnemy() { thisEnemyTarget.FindEnemy(); }
  virtual eng::Routine IeShotBeamFire();
  void ShowRange(TOWER_LEVEL _currentLevel, bool _only);
  void HandleOnRocketExploision(Rocket* _rocket);

  // The registry list this kind may shoot at; null outside a battle.
  const std::vector<Enemy*>* SourceList() const;
  bool InRange(const Enemy* _enemy) const;                 // boundary included
  bool InRange(const Enemy* _enemy, eng::Vec2 _at) const;  // the same, the tower being at _at

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void KeepBadgeUpright();
  void RunShotTimer();
  eng::Routine IeRepairFullHp(float _timeDelay);
  eng::Routine IeHellFire(float _time);
  void ShowBar();
  // The multi-target kinds' search: candidates from the slots of EnemyTarget go, in order,
  // into the first of _slots that is empty or holds a dead or out-of-range enemy.
  void FillDistinctSlots(std::vector<eng::Ref<Enemy>>& _slots);

 private:
  eng::Vec2 uprightOf_;  // the x and y of vZero that upright_ was worked out for
  eng::Quat upright_;
  bool uprightKnown_ = false;
};
