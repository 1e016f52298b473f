/*
 * Runs an enemy from spawn to removal. Awake finds its catalog record; Init binds the helper
 * parts, puts it on a road and schedules Activate, which resets speed, damage and hit points,
 * lists it with the enemy manager and starts it moving. Update then drives the movement and the
 * freeze countdown. Life ends in Die, when hits use up the hit points, or in Done, at the end of
 * the road; both take it off the list and post the destroyed event.
 */
#include "battle/enemies/Enemy.h"

#include <algorithm>

#include "battle/shared/LevelContext.h"
#include "battle/shared/RoadPath.h"
#include "battle/shared/Rocket.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePlayer.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/shared/Vibration.h"
#include "core/TheEventManager.h"
#include "data/EnemyData.h"
#include "data/MyMath.h"
#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "services/TheGooglePlayServices.h"

REDOUBT_REGISTER_COMPONENT(Enemy)

namespace {

constexpr float kSamePos = 1e-10f;

float Difficulty() {
  const LevelContext* level = LevelContext::GetInstance();
  return level ? level->EnemyDifficulty() : 1.f;
}

// Null without a level, in which case Die pays no coins and Done costs no hearts.
ThePlayer* Wallet() {
  const LevelContext* level = LevelContext::GetInstance();
  return level ? level->Wallet() : nullptr;
}

ThePlayerData::TheStatistical* Statistics() {
  TheDataManager* data = TheDataManager::GetInstance();
  return data ? &data->PLAYER_DATA.thisGameStatistic : nullptr;
}

TheGameplayObjManager::TheEnemyManager* Registry() {
  TheGameplayObjManager* objs = TheGameplayObjManager::GetInstance();
  return objs ? &objs->thisEnemyManager : nullptr;
}

// Without a level (tests, tools) an enemy keeps its catalog hit points.
int EnemyHp(int _baseHp) {
  const LevelContext* level = LevelContext::GetInstance();
  return level ? level->EnemyHp(_baseHp) : _baseHp;
}

void SetActive(const eng::ObjectPath& _obj, bool _act) {
  if (_obj.object) _obj.object->SetActive(_act);
}

}  // namespace

// ---- Enemy

Enemy::KIND_OF_ENEMY Enemy::eKindOfEnemy() const {
  return thisData ? thisData->eKindOfEnemy : KIND_OF_ENEMY{};
}

Enemy::ENEMY_GROUP Enemy::eEnemyGroup() const {
  return thisData ? thisData->eEnemyGroup : ENEMY_GROUP{};
}

// Multiplies the current speed and hit points, so it must follow a reset to the catalog values, as
// in Activate. A stronger enemy with speed 2 and 100 hit points gets 1 and 3000; applied twice in
// a row it would get 0.5 and 90000. The scale starts from vOriginalScale and does not build up.
void Enemy::eSPECIAL_STATUS(STATUS value) {
  eCurrentStatus = value;
  switch (value) {
    case STATUS::faster:
      SPEED(fSpeed * 1.6f);
      thisEnemyHP.ORIGINAL_VALUE(thisEnemyHP.ORIGINAL_VALUE());
      if (thisTran) thisTran->localScale(vOriginalScale);
      break;
    case STATUS::stronger:
      SPEED(fSpeed * 0.5f);
      thisEnemyHP.ORIGINAL_VALUE(thisEnemyHP.ORIGINAL_VALUE() * 30);
      if (thisTran) thisTran->localScale(vOriginalScale * 1.5f);
      break;
    case STATUS::normal:
      if (thisTran) thisTran->localScale(vOriginalScale);
      break;
    default:
      break;
  }
}

// A null record clears thisData but leaves speed and damage as they were.
void Enemy::DATA(const EnemyData* value) {
  thisData = value;
  if (!value) return;
  SPEED(value->fSpeed);
  iDamage = value->GetDamage(Difficulty());
}

// Movement::Update steps with its own fSpeed, so writing the enemy's field alone would not change
// how fast it travels.
void Enemy::SPEED(float value) {
  fSpeed = value;
  thisMovement.fSpeed = value;
}

eng::Vec2 Enemy::POS() const {
  return thisTran ? thisTran->position().xy() : transform().position().xy();
}

void Enemy::POS(eng::Vec2 value) {
  transform().position({value.x, value.y, 0});
}

void Enemy::Awake() {
  thisTran = &transform();
  objGameobject = &gameObject();
  // Saved before a status changes it, since eSPECIAL_STATUS scales from this value.
  vOriginalScale = thisTran->localScale();
  TheUnitManager* units = TheUnitManager::GetInstance();
  const TheUnitManager::EnemyManager::Enemy* entry =
      units ? units->thisEnemyManager.Get(eEnemy) : nullptr;
  DATA(entry ? entry->DATA() : nullptr);
}

void Enemy::OnEnable() {
  TheEventManager::OnRocketExploision.Subscribe(this, &Enemy::HandleOnRocketExploision);
  TheEventManager::OnPowerUpActived.Subscribe(&thisPowerUpEffect,
                                              &PowerUpEffect::HandleOnPowerUpActived);
}

void Enemy::OnDisable() {
  TheEventManager::OnRocketExploision.Unsubscribe(this, &Enemy::HandleOnRocketExploision);
  TheEventManager::OnPowerUpActived.Unsubscribe(&thisPowerUpEffect,
                                                &PowerUpEffect::HandleOnPowerUpActived);
}

// An enemy destroyed on the map (its level torn down by a replay) must not stay listed.
void Enemy::OnDestroy() {
  if (auto* registry = Registry()) registry->Forget(this);
}

void Enemy::Update() {
  thisMovement.Update();
  thisPowerUpEffect.Update();
}

// The parts must know their enemy before the road is set: SetRoad places the enemy through
// Movement::POS, which does nothing while thisEnemy is null. The status is just stored here;
// Activate applies it after _delay.
void Enemy::Init(RoadPath* _road, float _offsideRoad, STATUS _SpecialStatus, float _delay) {
  isReleasedSoldiers = false;
  eCurrentStatus = _SpecialStatus;
  thisPowerUpEffect.Init(this);
  thisEnemyEffect.Init(this);
  thisMovement.Init(this);
  thisSoldierContainer.Init(this);
  thisMovement.SetRoad(_road);
  thisMovement.vOffsidePos = {_offsideRoad, _offsideRoad};
  Invoke("Init", _delay, [this] { Activate(); });
}

// Speed and hit points are reset before eSPECIAL_STATUS multiplies them, so a reused enemy does
// not carry over an earlier factor. Without a record the base is 1 hit point.
void Enemy::Activate() {
  if (thisData) {
    SPEED(thisData->fSpeed);
    iDamage = thisData->GetDamage(Difficulty());
  }
  objGameobject->SetActive(true);
  thisEnemyHP.Init(EnemyHp(thisData ? thisData->iBaseHP : 1));
  if (auto* registry = Registry()) registry->Add(this);
  eSPECIAL_STATUS(eCurrentStatus);
  thisMovement.MOVE(true);
}

// Zero hit points mean dead, and the first test keeps a second hit from paying the coins again.
// Die is reached on a reading of exactly 0, so 50 damage on 30 hit points relies on the
// CURRENT_VALUE setter stopping at 0.
void Enemy::Hit(int _damage) {
  if (thisEnemyHP.CURRENT_VALUE() == 0) return;
  thisEnemyHP.CURRENT_VALUE(thisEnemyHP.CURRENT_VALUE() - float(_damage));
  if (thisEnemyHP.CURRENT_VALUE() == 0) Die();
}

void Enemy::Die() {
  thisEnemyHP.CURRENT_VALUE(0);
  // Ends running coroutines, such as a BossBug volley in mid-launch.
  StopAllRoutines();
  if (ThePlayer* player = Wallet()) player->iMONEY(player->iMONEY() + EnemyData::iCOIN());
  thisEnemyEffect.DeadExplosion();
  objGameobject->SetActive(false);
  thisEnemyEffect.Reset();
  if (thisData)
    if (auto* stats = Statistics()) stats->KilledEnemy(*thisData);
  if (thisData && thisData->isBoss) Vibration::Vibrate();
  PlaySoundDie();
  // Cleared before BornSoldier, which sets it for the soldiers it creates, so handlers of the
  // destroyed event can read whether more enemies follow.
  isReleasedSoldiers = false;
  if (thisSoldierContainer.iNumberOfSoldierToBring >= 1)
    thisSoldierContainer.BornSoldier(thisSoldierContainer.iNumberOfSoldierToBring);
  // Removal comes before the event, so a handler going through the manager's list no longer meets
  // this enemy.
  if (auto* registry = Registry()) registry->Remove(this);
  TheEventManager::PostMyGameEvent_OnEnemyDetroyed(this);
}

// The enemy got through: hearts are lost, by an amount that depends on its status, and no coins
// are paid. Boss extends Die but not Done, so an escaped boss leaves no wreck and unlocks nothing.
void Enemy::Done() {
  thisEnemyHP.CURRENT_VALUE(0);
  StopAllRoutines();
  isReleasedSoldiers = false;
  if (ThePlayer* player = Wallet())
    player->iHEART(player->iHEART() - (thisData ? thisData->GetHeart(eCurrentStatus) : 0));
  objGameobject->SetActive(false);
  if (thisData)
    if (auto* stats = Statistics()) stats->MissedEnemy(*thisData);
  if (auto* registry = Registry()) registry->Remove(this);
  TheEventManager::PostMyGameEvent_OnEnemyDetroyed(this);
}

void Enemy::SlownDown(bool _value) {
  thisEnemyEffect.Slowdown(_value);
}

void Enemy::PlaySoundDie() {
  if (eEnemy == ENEMIES::sodier_1)
    TheAudioManager::SoundManager::DieVoice();
  else
    TheAudioManager::SoundManager::Explosion(auExplosion);
}

// The enemy tests its own distance to the blast and, within range, takes the full DAMAGE(), near
// or far.
void Enemy::HandleOnRocketExploision(Rocket* _rocket) {
  if (!_rocket || !(thisEnemyHP.CURRENT_VALUE() > 0)) return;
  if (MyMath::InRange(POS(), _rocket->POS(), _rocket->RANGE())) Hit(_rocket->DAMAGE());
}

// The wreck goes under the enemy's parent, not the enemy, so it stays visible once Die deactivates
// the enemy.
void Enemy::LeaveWreck(const eng::TemplatePath& _objDead) {
  if (_objDead.empty()) return;
  eng::GameObject* wreck = eng::Resources::Instantiate(_objDead.path, objGameobject->parent());
  if (!wreck) return;
  const eng::Vec2 pos = POS();
  wreck->transform.position({pos.x, pos.y, 0});
  wreck->transform.localRotation(eng::Quat{});
  wreck->transform.localEulerAngles(thisMovement.thisRotation.vRotation());
}

void Enemy::UnlockAchievement(const std::string& _id) {
  if (TheGooglePlayServices* service = TheGooglePlayServices::GetInstance())
    service->UnlockingAchievement(_id);
}

// ---- Movement

eng::Transform* Enemy::Movement::thisTran() const {
  return thisEnemy ? thisEnemy->TRAN() : nullptr;
}

// Goes through SlownDown on each call, so a subclass can react too: BossBug slows its body
// animation. Assigning fTimeSlowDown directly would leave the marks unchanged.
void Enemy::Movement::fTIME_SLOW_DOWN(float value) {
  fTimeSlowDown = value;
  if (thisEnemy) thisEnemy->SlownDown(value > 0);
}

eng::Vec2 Enemy::Movement::POS() const {
  return thisEnemy ? thisEnemy->POS() : eng::Vec2{};
}

void Enemy::Movement::POS(eng::Vec2 value) {
  if (thisEnemy) thisEnemy->POS(value);
}

eng::Transform* Enemy::Movement::BODY() const {
  return tranBody.object ? &tranBody.object->transform : nullptr;
}

eng::Transform* Enemy::Movement::SHADOW() const {
  return tranShadow.object ? &tranShadow.object->transform : nullptr;
}

void Enemy::Movement::Init(Enemy* _ene) {
  thisEnemy = _ene;
  thisRotation.Init(BODY());
  if (_ene && _ene->DATA()) thisRotation.fROTATION_SPEED(_ene->DATA()->fRotationSpeed);
  fTimeSlowDown = 0;
}

// The enemy is placed at GetFistPos() and heads for point 1. That target has no sideways offset,
// unlike the later ones before the last.
void Enemy::Movement::SetRoad(RoadPath* _road) {
  thisRoad = _road;
  iIndexRoad = 1;
  if (!_road) return;
  POS(_road->GetFistPos());
  vTargetPos = _road->GetPos(iIndexRoad);
}

void Enemy::Movement::Update() {
  if (!isMove || !thisRoad) return;
  eng::Vec2 pos = POS();
  // A road point where the enemy already stands (a repeated point) is passed at once, not
  // waited for.
  const bool standing = (pos - vTargetPos).sqrMagnitude() < kSamePos;
  if (!standing) {
    const float dt = eng::Time::deltaTime();
    float step = fSpeed * dt;
    // The countdown uses the setter so that the marks go off when it runs out. At speed 2 and a
    // frame of 0.02 s the step is 0.04, or 0.02 while slowed.
    if (fTimeSlowDown > 0) {
      fTIME_SLOW_DOWN(fTimeSlowDown - dt);
      step = fSpeed * 0.5f * dt;
    }
    const eng::Vec2 d = vTargetPos - pos;
    const float dist = d.magnitude();
    // A step that would pass the target lands on it: with 0.03 left and a step of 0.04 the enemy
    // stops at the point and the spare 0.01 is dropped.
    pos = dist <= step || dist == 0 ? vTargetPos : pos + d * (step / dist);
    POS(pos);
  }
  // Bounded by the points left, so a road whose index never reads as last cannot hold it.
  for (int left = thisRoad->iTotalPoint; (pos - vTargetPos).sqrMagnitude() < kSamePos; --left) {
    if (thisRoad->IsLastIndex(iIndexRoad) || left <= 0) {
      thisEnemy->Done();
      // Stopping and dropping the road make later updates return at the first test, so Done runs
      // once per trip.
      isMove = false;
      thisRoad = nullptr;
      break;
    }
    ++iIndexRoad;
    vTargetPos = thisRoad->GetPos(iIndexRoad);
    // The last point is used as it is, so enemies with different offsets meet there. Before it, an
    // offset of 0.5 turns point (4, 2) into (4.5, 2.5).
    if (!thisRoad->IsLastIndex(iIndexRoad)) vTargetPos = vTargetPos + vOffsidePos;
  }
  thisRotation.SetRotation(vTargetPos, false);
  eng::Transform* body = BODY();
  eng::Transform* shadow = SHADOW();
  if (body && shadow) shadow->rotation(body->rotation());
}

// ---- EnemyEffect

bool Enemy::EnemyEffect::isFreezing() const {
  return objFreeze.object && objFreeze.object->activeInHierarchy();
}

void Enemy::EnemyEffect::Init(Enemy* _enemy) {
  thisEnemy = _enemy;
  Freeze(false);
  Slowdown(false);
}

// Soldiers leave no smoke and aircraft no shadow mark, while cars and tanks also leave a wreck at
// a random angle.
void Enemy::EnemyEffect::DeadExplosion() {
  using ID = ThePoolManager::ID_OBJECT;
  if (!thisEnemy) return;
  const eng::Vec2 pos = thisEnemy->POS();
  ThePoolManager::Show(ID::eff_explosion, fExplosionSize, pos);
  const ENEMY_GROUP group = thisEnemy->eEnemyGroup();
  if (group != ENEMY_GROUP::soldier) Smock();
  if (fShadowSize != 0 && thisEnemy->eKindOfEnemy() != KIND_OF_ENEMY::air_force)
    ThePoolManager::Show(ID::eff_shadow, fShadowSize, pos);
  if (group == ENEMY_GROUP::car || group == ENEMY_GROUP::tank) {
    if (eng::GameObject* wreck = ThePoolManager::Show(ID::vihice_broken, 1, pos))
      wreck->transform.localEulerAngles({0, 0, float(eng::Random::Range(0, 360))});
  }
}

void Enemy::EnemyEffect::Smock() {
  if (thisEnemy) ThePoolManager::Show(ThePoolManager::ID_OBJECT::tower_smock, 1, thisEnemy->POS());
}

// Freezing shows the slow-down marks as well, so thawing hides them too; a slow-down still
// counting shows them again on the next Movement::Update.
void Enemy::EnemyEffect::Freeze(bool _act) {
  SetActive(objFreeze, _act);
  Slowdown(_act);
}

// Switches the visible marks alone; the half speed comes from Movement::Update.
void Enemy::EnemyEffect::Slowdown(bool _act) {
  for (const eng::ObjectPath& obj : objFreezeSlowDown) SetActive(obj, _act);
}

// ---- PowerUpEffect

void Enemy::PowerUpEffect::Init(Enemy* _enemy) {
  thisEnemy = _enemy;
  fCountTimeFreeze = 0;
}

void Enemy::PowerUpEffect::HandleOnPowerUpActived(POWER_UP _powerup, eng::Vec2 _pos, float _range) {
  if (!thisEnemy || !thisEnemy->IS_ALIVE()) return;
  if (!MyMath::InRange(thisEnemy->POS(), _pos, _range)) return;
  switch (_powerup) {
    case POWER_UP::big_bomb:
      // Goes through Hit like a rocket's damage, so an enemy with 1500 hit points survives the
      // bomb with 500.
      thisEnemy->Hit(1000);
      break;
    case POWER_UP::freeze: {
      if (thisEnemy->eKindOfEnemy() == KIND_OF_ENEMY::air_force) break;
      TheUnitManager* units = TheUnitManager::GetInstance();
      const PowerUpData* data = units ? units->thisPowerUpManager.Get(POWER_UP::freeze) : nullptr;
      // Without the record there is no end time: an enemy frozen then would never thaw.
      if (!data || !(data->fEFFECT_TIME() > 0)) break;
      // Replaces the time left instead of adding to it: a 5 s freeze with 2 s to go starts again
      // at 5.
      fCountTimeFreeze = data->fEFFECT_TIME();
      thisEnemy->SPEED(0);
      thisEnemy->thisEnemyEffect.Freeze(true);
      break;
    }
    default:
      break;
  }
}

void Enemy::PowerUpEffect::Update() {
  if (!(fCountTimeFreeze > 0) || !thisEnemy) return;
  fCountTimeFreeze -= eng::Time::deltaTime();
  // Reached once per freeze, because the counter is then at or below 0 and the first test returns
  // on the next update.
  if (fCountTimeFreeze <= 0) {
    if (thisEnemy->DATA()) thisEnemy->SPEED(thisEnemy->DATA()->fSpeed);
    thisEnemy->thisEnemyEffect.Freeze(false);
  }
}

// ---- EnemySmock

void Enemy::EnemySmock::ActiveSmallerSmock(bool _act) {
  SetActive(objSmallerSmock, _act);
}

void Enemy::EnemySmock::ActiveBiggerSmock(bool _act) {
  SetActive(objBiggerSmock, _act);
}

void Enemy::EnemySmock::ShowDamage(float _hpFactor) {
  if (_hpFactor < 0.65f) ActiveSmallerSmock(true);
  if (_hpFactor < 0.4f) ActiveBiggerSmock(true);
}

// ---- SoldierContainer

void Enemy::SoldierContainer::Init(Enemy* _enemy) {
  thisEnemy = _enemy;
  if (!isHard) iNumberOfSoldierToBring = eng::Random::Range(0, iNumberOfSoldierToBring);
}

// Lets the soldiers carry on along the carrier's road from where it died. Die leaves thisRoad in
// place, so it can still be read here.
void Enemy::SoldierContainer::BornSoldier(int _num) {
  if (objEnemyToBring.empty() || !thisEnemy) return;
  const eng::Vec2 pos = thisEnemy->POS();
  const Movement& carrier = thisEnemy->thisMovement;
  eng::GameObject* parent = thisEnemy->objGameobject ? thisEnemy->objGameobject->parent() : nullptr;
  for (int i = 0; i < _num; ++i) {
    eng::GameObject* clone = eng::Resources::Instantiate(objEnemyToBring.path, parent);
    if (!clone) return;
    Enemy* soldier = clone->GetComponent<Enemy>();
    if (!soldier) {
      // A template without an Enemy would fail the same way on the next pass, so the loop ends
      // here.
      clone->engine().Destroy(clone);
      return;
    }
    clone->transform.position({pos.x, pos.y, 0});
    clone->transform.localRotation(eng::Quat{});
    // Waits inactive for its activation, like a pooled enemy.
    clone->SetActive(false);
    soldier->Init(carrier.thisRoad.get(), eng::Random::Range(0.f, 0.7f), STATUS::normal, 0.2f);
    // Init sends the soldier to the start of the road, so the carrier's target, index and position
    // must be written after it; otherwise the soldier would travel the whole road again. The
    // random offset scatters them up to 1.5 units around the carrier.
    soldier->thisMovement.vTargetPos = carrier.vTargetPos;
    soldier->thisMovement.iIndexRoad = carrier.iIndexRoad;
    soldier->POS(pos + eng::Random::insideUnitCircle() * 1.5f);
    thisEnemy->isReleasedSoldiers = true;
  }
}
