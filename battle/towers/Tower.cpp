/*
 * Runs a tower from placement until it is sold or destroyed. A repeating FindEnemy keeps a set of
 * enemies in range and leaves one in CURRENT, which the body's rotation and the timed Shot use
 * between searches. The level decides fRange, iDamage and fReloadTime, and eTOWER_LEVEL reloads
 * them from the tower's data, which is also how a temporary boost is undone. Awake finds that
 * data, Start sets the level before searches begin, and OnEnable and OnDisable pair the event
 * subscriptions. Damage and power-ups arrive through those events.
 */
#include "battle/towers/Tower.h"

#include <algorithm>
#include <cstdint>

#include "audio/TheAudioManager.h"
#include "battle/enemies/Enemy.h"
#include "battle/shared/FrameManager.h"
#include "battle/shared/Rocket.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePoolManager.h"
#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StdCompat.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(Tower)

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;
using ID = ThePoolManager::ID_OBJECT;

void SetActive(const eng::ObjectPath& p, bool value) {
  if (p.object) p.object->SetActive(value);
}

// Deactivate then activate, so an effect with an animation plays again from its start.
void Restart(const eng::ObjectPath& p) {
  if (!p.object) return;
  p.object->SetActive(false);
  p.object->SetActive(true);
}

}  // namespace

// ---- EnemyTarget ----

void Tower::EnemyTarget::TOWER_ATTACK_MODE(ATTACK_MODE value) {
  // The old target was chosen by the old rule, so it is dropped; the tower has none until the next
  // FindEnemy.
  CURRENT = nullptr;
  _towerAttackmode = value;
}

bool Tower::EnemyTarget::isContain(const Enemy* _enemy) const {
  return std::find(ARRAY_ENEMY.begin(), ARRAY_ENEMY.end(), _enemy) != ARRAY_ENEMY.end();
}

void Tower::EnemyTarget::HandleOnEnemyDetroyed(Enemy* _enemy) {
  // Only CURRENT is cleared at once, so that nothing aims at the enemy; its slots are emptied by
  // the next FindEnemy.
  if (_enemy && _enemy == CURRENT) CURRENT = nullptr;
}

// Gives the live list itself, not a copy, so it must not be kept beyond the search. Null without a
// gameplay manager; a tower without data draws from all enemies.
const std::vector<Enemy*>* Tower::SourceList() const {
  TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
  if (!live) return nullptr;
  switch (eTARGET_OF_TOWER()) {
    case TARGET_OF_TOWER::only_airforce:
      return &live->thisEnemyManager.LIST_AIRFORCE_ENEMY;
    case TARGET_OF_TOWER::only_infantry:
      return &live->thisEnemyManager.LIST_INFANTRY_ENEMY;
    default:
      return &live->thisEnemyManager.LIST_ENEMY_ON_GAMEPLAY;
  }
}

bool Tower::InRange(const Enemy* _enemy) const {
  return InRange(_enemy, POS());
}

bool Tower::InRange(const Enemy* _enemy, eng::Vec2 _at) const {
  // Compares squares to avoid a square root, and the edge counts as inside. With fRange 3, an
  // enemy offset by (2, 2) gives 8 against 9 and is in range, while (3, 1) gives 10 and is not.
  // _enemy must not be null.
  return (_enemy->POS() - _at).sqrMagnitude() <= fRange * fRange;
}

// Works in two steps: it empties and refills the slots in ARRAY_ENEMY, then picks CURRENT from
// them by the attack mode. CURRENT is cleared first, so a search that finds nothing leaves the
// tower without a target.
void Tower::EnemyTarget::FindEnemy() {
  CURRENT = nullptr;
  if (!thisTower) return;
  const std::vector<Enemy*>* source = thisTower->SourceList();
  const eng::Vec2 at = thisTower->POS();  // once for the whole search
  // Refresh the slots; the cursor makes two enemies in range fill the slots alternately.
  size_t cursor = 0;
  for (eng::Ref<Enemy>& slot : ARRAY_ENEMY) {
    // A slot keeps its enemy while that enemy lives and stays in range, so newcomers only get
    // slots that have come free.
    if (const Enemy* e = slot.get(); e && (!e->IS_ALIVE() || !thisTower->InRange(e, at)))
      slot.reset();
    if (slot || !source) continue;
    for (size_t i = cursor; i < source->size(); ++i) {
      Enemy* e = (*source)[i];
      if (!thisTower->InRange(e, at)) continue;
      slot = e;
      // With only A and B in the list, both in range, and three empty slots: A is taken and the
      // cursor moves to 1, B is taken and it wraps to 0, then A is taken again. One enemy can
      // therefore hold several slots.
      cursor = i + 1 < source->size() ? i + 1 : 0;
      break;
    }
  }

  Enemy* _tempEnemy = nullptr;
  switch (_towerAttackmode) {
    case ATTACK_MODE::nearest_target:
      // The range is the first distance to beat. With a range of 3 and enemies at 2.5 and 1.8, the
      // first is taken and then replaced by the second; on a tie the earlier slot stays.
      fDistance = thisTower->fRange;
      for (const eng::Ref<Enemy>& slot : ARRAY_ENEMY) {
        Enemy* e = slot.get();
        if (!e || !e->IS_ALIVE()) continue;
        float d = eng::Vec2::Distance(e->POS(), at);
        if (d < fDistance) {
          fDistance = d;
          _tempEnemy = e;
        }
      }
      break;
    case ATTACK_MODE::weakest_target:
      // A starting ceiling: an enemy has to be below it to be chosen. Of HP 80, 50 and 50, the
      // first 50 wins, as the test is strict.
      fHP = 100000;
      for (const eng::Ref<Enemy>& slot : ARRAY_ENEMY) {
        Enemy* e = slot.get();
        if (!e || !e->IS_ALIVE()) continue;
        float hp = e->thisEnemyHP.CURRENT_VALUE();
        if (hp < fHP) {
          fHP = hp;
          _tempEnemy = e;
        }
      }
      break;
    case ATTACK_MODE::strongest_target:
      // Starts at zero, so any positive HP beats it; equal HP keeps the earlier slot.
      fHP = 0;
      for (const eng::Ref<Enemy>& slot : ARRAY_ENEMY) {
        Enemy* e = slot.get();
        if (!e || !e->IS_ALIVE()) continue;
        float hp = e->thisEnemyHP.CURRENT_VALUE();
        if (hp > fHP) {
          fHP = hp;
          _tempEnemy = e;
        }
      }
      break;
    case ATTACK_MODE::near_the_exit_mode:
      // Compares nothing: the first slot with a live enemy wins, so the choice rests on the order
      // in which the slots were filled.
      for (const eng::Ref<Enemy>& slot : ARRAY_ENEMY)
        if (Enemy* e = slot.get(); e && e->IS_ALIVE()) {
          _tempEnemy = e;
          break;
        }
      break;
  }
  CURRENT = _tempEnemy;
}

// ---- RotationClass ----

eng::Transform* Tower::RotationClass::TRAN_BODY() const {
  return tranBody.object ? &tranBody.object->transform : nullptr;
}

void Tower::RotationClass::Init(Tower* _tower) {
  thisTower = _tower;
  thisRotation.fRotationSpeed = 0.2f;
  thisRotation.Init(TRAN_BODY());
}

void Tower::RotationClass::Update() {
  if (!thisTower) return;
  // Without a target the body keeps the angle it last had.
  if (Enemy* target = thisTower->thisEnemyTarget.CURRENT.get())
    thisRotation.SetRotation(target->POS(), false);
}

// ---- BeamOfBulletEffect ----

eng::Routine Tower::BeamOfBulletEffect::IeShotBeamFire(eng::Vec2 _target) {
  // Both ends of the lines are put at the same z, so they stay flat whatever the depth of the
  // muzzle or the enemy.
  vTarget = {_target.x, _target.y, -2};
  std::vector<eng::LineRenderer*> lines;
  for (const eng::ObjectPath& p : thisBulletLine) {
    if (!p.object) continue;
    eng::LineRenderer* line = p.object->GetComponent<eng::LineRenderer>();
    if (!line) continue;
    eng::Vec3 own = p.object->transform.position();
    vRoot = {own.x, own.y, -2};
    // The points are world positions, so the line must not apply its own object's transform to
    // them.
    line->useWorldSpace = true;
    line->points = {vRoot, vTarget};
    lines.push_back(line);
  }
  if (objFireExplosion.object) {
    objFireExplosion.object->transform.position(vTarget);
    objFireExplosion.object->SetActive(true);
  }
  // Shown only after the points are set, so no line appears at the place of an earlier shot.
  for (eng::LineRenderer* line : lines) line->gameObject().SetActive(true);
  SetActive(objBeamFire, true);
  // The list of lines lives in the routine across this wait, so the same lines that were shown are
  // hidden afterwards.
  co_await FrameManager::Frames(3);
  SetActive(objBeamFire, false);
  SetActive(objFireExplosion, false);
  for (eng::LineRenderer* line : lines) line->gameObject().SetActive(false);
}

eng::Routine Tower::BeamOfBulletEffect::IeShowBeam() {
  SetActive(objBeamFire, true);
  co_await FrameManager::Frames(3);
  SetActive(objBeamFire, false);
}

// ---- PowerUpEffect ----

float Tower::PowerUpEffect::fTimeOfHellfire() const {
  TheUnitManager* units = TheUnitManager::GetInstance();
  const PowerUpData* data = units ? units->thisPowerUpManager.Get(POWER_UP::hell_fire) : nullptr;
  // Without the data the boost lasts 0 seconds.
  return data ? data->fEFFECT_TIME() : 0;
}

// The point and radius are ignored: more heart and hell fire reach a tower wherever they are
// dropped. Other kinds are not the tower's concern.
void Tower::PowerUpEffect::HandleOnPowerUpActived(POWER_UP _powerup, eng::Vec2, float) {
  if (!thisTower) return;
  switch (_powerup) {
    case POWER_UP::more_heart:
      thisTower->RepairFullHp(true);
      Restart(thisTower->thisTowerEffect.objHeartEffect);
      break;
    case POWER_UP::hell_fire:
      thisTower->StartRoutine(thisTower->IeHellFire(fTimeOfHellfire()));
      break;
    default:
      break;
  }
}

// ---- TowerEffect ----

void Tower::TowerEffect::Init(Tower* _tower) {
  thisTower = _tower;
  // The template may have been saved with effects showing, so a new tower starts with all of them
  // hidden.
  SetActive(objEffSmock, false);
  SetActive(objHpAlarm, false);
  SetActive(objWrench, false);
  SetActive(objHeartEffect, false);
  SetActive(objUpgrade, false);
  SetActive(objHellfireCircle, false);
}

void Tower::TowerEffect::UpdateEffect(float _HpFactor) {
  // At an HP factor of 0.4 only the alarm shows, at 0.25 the smoke as well. Both are set on each
  // call, so a repair also switches them off.
  SetActive(objEffSmock, _HpFactor <= 0.3f);
  SetActive(objHpAlarm, _HpFactor <= 0.5f);
}

void Tower::TowerEffect::Smock() {
  if (!thisTower) return;
  ThePoolManager::Show(ID::tower_smock, 1, thisTower->POS());
}

// ---- SfxManager ----

void Tower::SfxManager::PlaySoundVoiceStar() const {
  TheAudioManager::SoundManager::Play(auVoiceStart);
}
void Tower::SfxManager::PlaySoundShot() const {
  TheAudioManager::SoundManager::Play(auShot);
}
void Tower::SfxManager::PlaySoundRepair() const {
  TheAudioManager::SoundManager::Play(auRepair);
}
void Tower::SfxManager::PlaySoundUpgrade() const {
  TheAudioManager::SoundManager::Play(auUpgrade);
}
void Tower::SfxManager::PlaySoundSell() const {
  TheAudioManager::SoundManager::Play(auSell);
}
void Tower::SfxManager::PlaySoundHit() const {
  TheAudioManager::SoundManager::Play(auHit);
}

// ---- Tower ----

Tower::TARGET_OF_TOWER Tower::eTARGET_OF_TOWER() const {
  return _data ? _data->eTargetOfTower : TARGET_OF_TOWER::all;
}

eng::Vec2 Tower::POS() const {
  // thisTran is filled in Awake; before that the position reads as the origin and the setter does
  // nothing.
  return thisTran ? thisTran->position().xy() : eng::Vec2{};
}

void Tower::POS(eng::Vec2 value) {
  if (thisTran) thisTran->position({value.x, value.y, 0});
}

// Takes the stats fresh from the data and so overwrites any temporary change to them; IeHellFire
// relies on this to end its boost. HP is not touched, so a level change neither heals nor harms.
void Tower::eTOWER_LEVEL(TOWER_LEVEL value) {
  _towerLevel = value;
  const int L = int(value);
  if (thisLevelSpriteRenderder.object) {
    TheUnitManager* units = TheUnitManager::GetInstance();
    const eng::SpritePath* badge = units ? units->thisTowerLevelSpriteManager.Get(L) : nullptr;
    auto* sr = thisLevelSpriteRenderder.object->GetComponent<eng::SpriteRenderer>();
    if (badge && sr) sr->sprite = *badge;
  }
  if (!_data) return;
  fRange = _data->GetRange(L);
  iDamage = _data->GetDamage(L);
  fReloadTime = _data->GetActtackSpeed(L);
  // Restarts the wait, so the first shot after a level change comes a full reload later.
  fCountTimeToShot = fReloadTime;
}

void Tower::Awake() {
  thisTran = &gameObject().transform;
  objGameobject = &gameObject();
  SetActive(objCurrentRange, false);
  SetActive(objNextRange, false);
  if (thisLevelSpriteRenderder.object)
    tranLevelSpriteRenderer = &thisLevelSpriteRenderder.object->transform;
  if (TheUnitManager* units = TheUnitManager::GetInstance())
    if (const auto* entry = units->thisTowerManager.Get(_tower)) _data = entry->DATA();
  if (_data) thisTowerHp.Init(_data->GetHp(int(_towerLevel)));
}

void Tower::OnEnable() {
  // Each subscription needs its counterpart in OnDisable with the same object and method, or
  // events would go on reaching a tower that is gone.
  TheEventManager::OnEnemyDetroyed.Subscribe(&thisEnemyTarget,
                                             &Tower::EnemyTarget::HandleOnEnemyDetroyed);
  TheEventManager::OnPowerUpActived.Subscribe(&thisPowerUpEffect,
                                              &Tower::PowerUpEffect::HandleOnPowerUpActived);
  TheEventManager::OnRocketExploision.Subscribe(this, &Tower::HandleOnRocketExploision);
}

void Tower::OnDisable() {
  TheEventManager::OnEnemyDetroyed.Unsubscribe(&thisEnemyTarget,
                                               &Tower::EnemyTarget::HandleOnEnemyDetroyed);
  TheEventManager::OnPowerUpActived.Unsubscribe(&thisPowerUpEffect,
                                                &Tower::PowerUpEffect::HandleOnPowerUpActived);
  TheEventManager::OnRocketExploision.Unsubscribe(this, &Tower::HandleOnRocketExploision);
  CancelInvoke("FindEnemy");
  if (TheGameplayObjManager* live = TheGameplayObjManager::GetInstance())
    live->thisTowerManager.Remove(this);
  // Posted after the tower has left the manager, so listeners that look through the towers no
  // longer find it.
  TheEventManager::PostMyGameEvent_OnDetroyTower(this);
}

void Tower::Start() {
  // Comes first because the searches and ShowRange below read fRange, which this sets.
  eTOWER_LEVEL(TOWER_LEVEL::level_1);
  thisEnemyTarget.Init(this);
  thisRotationClass.Init(this);
  // The derived tower's own setup, such as GunTower handing itself to its effect; the target
  // search and the body are ready by now.
  Init();
  thisPowerUpEffect.thisTower = this;
  thisTowerEffect.Init(this);
  // The first search comes after 0.1 s and then one every half second. The name is what OnDisable
  // uses to cancel it.
  InvokeRepeating("FindEnemy", 0.1f, 0.5f, [this] { FindEnemy(); });
  TheEventManager::PostMyGameEvent_OnBuildTower(this);
  if (TheGameplayObjManager* live = TheGameplayObjManager::GetInstance())
    live->thisTowerManager.Add(this);
  ShowRange(TOWER_LEVEL::level_1, true);
  thisSfxManager.PlaySoundVoiceStar();
}

void Tower::KeepBadgeUpright() {
  if (!tranLevelSpriteRenderer) return;
  // The turn is worked out again only when the angles change, which they never do in play.
  auto same = [](float a, float b) {
    // Compares bits rather than values, so even a NaN equals itself and does not force a new
    // calculation on each frame.
    return eng::BitCast<uint32_t>(a) == eng::BitCast<uint32_t>(b);
  };
  if (!uprightKnown_ || !same(uprightOf_.x, vZero.x) || !same(uprightOf_.y, vZero.y)) {
    uprightOf_ = {vZero.x, vZero.y};
    upright_ = eng::Quat::Euler({vZero.x, vZero.y, 0});
    uprightKnown_ = true;
  }
  tranLevelSpriteRenderer->rotation(upright_);
}

void Tower::RunShotTimer() {
  if (fCountTimeToShot <= 0) return;
  fCountTimeToShot -= eng::Time::deltaTime();
  if (fCountTimeToShot <= 0) {
    Shot();
    // The overshoot is dropped: with 0.02 s left and a 0.05 s frame the tower fires, then waits
    // the full fReloadTime. The wait restarts even if Shot found no target.
    fCountTimeToShot = fReloadTime;
  }
}

void Tower::Update() {
  KeepBadgeUpright();
  thisRotationClass.Update();
  RunShotTimer();
}

void Tower::Shot() {
  Enemy* target = thisEnemyTarget.CURRENT.get();
  // CURRENT can be up to half a second old, so the enemy may have died since the search.
  if (!target || !target->IS_ALIVE()) return;
  target->Hit(iDamage);
  StartRoutine(IeShotBeamFire());
}

eng::Routine Tower::IeShotBeamFire() {
  // Does no drawing; the co_await is what makes this a coroutine that StartRoutine can run.
  co_await eng::NextFrame();
}

void Tower::ShowBar() {
  if (eng::GameObject* bar = thisTowerHp.objHP_BAR())
    bar->SetActive(true);
  else
    thisTowerHp.ACTIVE(true);
}

void Tower::Hit(int _damage) {
  // Several splashes can land in the frame that destroys the tower; one destruction only.
  if (gameObject().isDestroyed()) return;
  thisSfxManager.PlaySoundHit();
  ShowBar();
  thisTowerHp.CURRENT_VALUE(thisTowerHp.CURRENT_VALUE() - float(_damage));
  if (thisTowerHp.IS_DEAD()) {
    // Leaves the manager at once, so that enemies do not pick a dead tower before OnDisable runs.
    if (TheGameplayObjManager* live = TheGameplayObjManager::GetInstance())
      live->thisTowerManager.Remove(this);
    ThePoolManager::Show(ID::eff_explosion, 1, POS());
    gameObject().engine().Destroy(&gameObject());
  }
  thisTowerEffect.UpdateEffect(thisTowerHp.fFACTOR());
}

void Tower::HandleOnRocketExploision(Rocket* _rocket) {
  if (!_rocket || _rocket->eTARGET_KIND() != Rocket::TARGET::tower) return;
  const float r = _rocket->RANGE();
  // Each tower measures for itself, so one rocket can hit several. With a range of 1.5, a tower
  // offset by (1, 1) gives 2 against 2.25 and is hit.
  if ((POS() - _rocket->POS()).sqrMagnitude() <= r * r) Hit(_rocket->DAMAGE());
}

void Tower::RepairFullHp(bool _rightNow) {
  if (thisTowerHp.fFACTOR() < 1) {
    // The power-up repairs after 0.1 s; an ordinary repair takes the time in the tower's data, or
    // 0.1 s without data.
    float delay = _rightNow ? 0.1f : (_data ? _data->fREPARING_TIME() : 0.1f);
    StartRoutine(IeRepairFullHp(delay));
  }
  ShowBar();
}

eng::Routine Tower::IeRepairFullHp(float _timeDelay) {
  // One repair at a time: a second request during the wait ends here and does not shorten the
  // first.
  if (isFixing) co_return;
  isFixing = true;
  SetActive(thisTowerEffect.objWrench, true);
  co_await eng::WaitForSeconds{_timeDelay};
  // Fills up to the original value after the wait, so damage taken in the meantime is repaired
  // too.
  thisTowerHp.CURRENT_VALUE(thisTowerHp.ORIGINAL_VALUE());
  thisTowerEffect.UpdateEffect(thisTowerHp.fFACTOR());
  SetActive(thisTowerEffect.objWrench, false);
  ShowBar();
  // The 0.1 s repairs stay below this limit and finish without the sound.
  if (_timeDelay > 0.5f) TheAudioManager::SoundManager::Play(SOUND::sfxFixTowerComplete);
  isFixing = false;
}

eng::Routine Tower::IeHellFire(float _time) {
  // Damage 10 with a reload of 1.5 s becomes 30 with 0.5 s, nine times the damage over time. The
  // wait already running is not shortened; the faster pace starts with the next one.
  iDamage *= 3;
  fReloadTime /= 3;
  SetActive(thisTowerEffect.objHellfireCircle, true);
  co_await eng::WaitForSeconds{_time};
  // Reads the stats again from the data instead of dividing back, so no rounding is left behind.
  eTOWER_LEVEL(_towerLevel);
  SetActive(thisTowerEffect.objHellfireCircle, false);
}

void Tower::Upgrade() {
  // level_7 is the top; the steps below still run there, but ShowRange then shows no next range.
  if (_towerLevel != TOWER_LEVEL::level_7) eTOWER_LEVEL(TOWER_LEVEL(int(_towerLevel) + 1));
  ShowRange(_towerLevel, false);
  thisSfxManager.PlaySoundUpgrade();
  thisTowerEffect.Smock();
  Restart(thisTowerEffect.objUpgrade);
}

void Tower::Sell() {
  // The smoke comes from the pool, not from the tower's own effects, so it plays on after the
  // tower is destroyed.
  thisTowerEffect.Smock();
  gameObject().engine().Destroy(&gameObject());
  thisSfxManager.PlaySoundSell();
  if (TheGameplayObjManager* live = TheGameplayObjManager::GetInstance())
    live->thisTowerManager.Remove(this);
}

void Tower::ShowRange(TOWER_LEVEL _currentLevel, bool _only) {
  if (objCurrentRange.object) {
    // The range is used directly as the scale, so the circle's picture must have a radius of one
    // unit at scale 1.
    objCurrentRange.object->transform.localScale({fRange, fRange, fRange});
    Restart(objCurrentRange);
  }
  if (_currentLevel == TOWER_LEVEL::level_7 || _only || !objNextRange.object || !_data) return;
  const float next = _data->GetRange(int(_towerLevel) + 1);
  objNextRange.object->transform.localScale({next, next, next});
  Restart(objNextRange);
}

// Fills the caller's slots with different enemies, since ARRAY_ENEMY may repeat one. From A, B, A
// and three empty slots, the result is A, B and one slot left empty. Slots whose enemy is still
// alive and in range are kept.
void Tower::FillDistinctSlots(std::vector<eng::Ref<Enemy>>& _slots) {
  const eng::Vec2 at = POS();
  for (const eng::Ref<Enemy>& candidate : thisEnemyTarget.ARRAY_ENEMY) {
    auto freeSlot = std::find_if(_slots.begin(), _slots.end(), [&](const eng::Ref<Enemy>& s) {
      // A dead or distant enemy makes its slot free, but it stays there until a candidate replaces
      // it, so callers must still check what they read.
      return !s || !s->IS_ALIVE() || !InRange(s.get(), at);
    });
    if (freeSlot == _slots.end()) break;
    Enemy* e = candidate.get();
    if (!e || !e->IS_ALIVE() || !InRange(e, at)) continue;
    if (std::find(_slots.begin(), _slots.end(), e) != _slots.end()) continue;
    *freeSlot = e;
  }
}
