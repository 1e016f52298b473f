/*
 * Damages several enemies at once and draws the beams that link them. The search fills
 * ARRAY_ENEMY, Shot hurts the living enemies in it, and Update redraws or hides the beams every
 * frame. Slot k belongs to laser k, so Init limits the slot count to the lasers at hand before it
 * creates the slots.
 */
#include "battle/towers/TowerLazer.h"

#include <algorithm>

#include "audio/TheAudioManager.h"
#include "battle/enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerLazer)

namespace {

eng::LineRenderer* Line(const eng::ObjectPath& p) {
  return p.object ? p.object->GetComponent<eng::LineRenderer>() : nullptr;
}

}  // namespace

// Falls back to the tower's own position when the template names no origin object, and to zero
// before Init has set thisTower.
eng::Vec2 TowerLazer::LazerManager::ROOT_POS() const {
  if (tranRootPos.object) return tranRootPos.object->transform.position().xy();
  return thisTower ? thisTower->POS() : eng::Vec2{};
}

void TowerLazer::LazerManager::Init(Tower* _tower) {
  thisTower = _tower;
  HideAll();
}

void TowerLazer::LazerManager::ActiveLazer(int _index, eng::Vec2 _from, eng::Vec2 _to) {
  // Has to come before the clamp, whose upper bound would be -1 with no lasers.
  if (ARRAY_LAZER.empty()) return;
  _index = std::clamp(_index, 0, iTotalLazer() - 1);
  eng::LineRenderer* line = Line(ARRAY_LAZER[size_t(_index)]);
  if (!line) return;
  line->useWorldSpace = true;
  line->points = {{_from.x, _from.y, -1}, {_to.x, _to.y, -1}};
  // The flash list may be shorter than the laser list; a laser without a flash still draws its
  // beam.
  if (size_t(_index) < ARRAY_FIRE_EXPLOSION.size())
    if (eng::GameObject* flash = ARRAY_FIRE_EXPLOSION[size_t(_index)].object) {
      flash->transform.position({_to.x, _to.y, -1});
      if (!flash->activeSelf()) flash->SetActive(true);
    }
  if (!line->enabled()) line->enabled(true);
}

void TowerLazer::LazerManager::Hide(int _indexLazer) {
  // Unlike ActiveLazer, an index out of range is ignored, not clamped, so no other beam is hidden
  // by mistake.
  if (_indexLazer < 0 || _indexLazer >= iTotalLazer()) return;
  if (eng::LineRenderer* line = Line(ARRAY_LAZER[size_t(_indexLazer)])) line->enabled(false);
  if (size_t(_indexLazer) < ARRAY_FIRE_EXPLOSION.size())
    if (eng::GameObject* flash = ARRAY_FIRE_EXPLOSION[size_t(_indexLazer)].object)
      flash->SetActive(false);
}

void TowerLazer::LazerManager::HideAll() {
  for (int i = 0; i < iTotalLazer(); ++i) Hide(i);
}

void TowerLazer::TOTAL_ENEMY_TO_SHOT(int value) {
  // With three lasers a value of 5 becomes 3. The inner max keeps the bounds valid with no lasers,
  // where the result is 1.
  _totalEnemyToShot = std::clamp(value, 1, std::max(1, thisLazerManager.iTotalLazer()));
}

void TowerLazer::Init() {
  thisLazerManager.Init(this);
  // More slots than lasers would leave targets without a beam.
  TOTAL_ENEMY_TO_SHOT(_totalEnemyToShot);
  ARRAY_ENEMY.assign(size_t(_totalEnemyToShot), nullptr);
}

void TowerLazer::FindEnemy() {
  Tower::FindEnemy();
  FillDistinctSlots(ARRAY_ENEMY);
}

// Replaces the base shot completely. The damage is not divided: three living targets at 20 damage
// take 20 each.
void TowerLazer::Shot() {
  for (const eng::Ref<Enemy>& slot : ARRAY_ENEMY) {
    Enemy* e = slot.get();
    if (!e || !e->IS_ALIVE()) continue;
    TheAudioManager::SoundManager::Loop(
        TheAudioManager::SoundManager::SOUND_BG::tower_lazer_shot_bg, true);
    e->Hit(iDamage);
  }
}

// Does not call Tower::Update, so the badge and the shot timer are driven from here. The turret
// follows slot 0.
void TowerLazer::Update() {
  KeepBadgeUpright();
  RunShotTimer();
  for (size_t k = 0; k < ARRAY_ENEMY.size(); ++k) {
    Enemy* e = ARRAY_ENEMY[k].get();
    if (!e || !e->IS_ALIVE() || !InRange(e)) {
      thisLazerManager.Hide(int(k));
      // An emptied slot can take a new enemy at the next search. Slot 0 is handled first, so the
      // later slots already see whether the primary target is gone.
      ARRAY_ENEMY[k].reset();
      continue;
    }
    if (k == 0) {
      thisRotationClass.thisRotation.SetRotation(e->POS(), false);
      thisLazerManager.ActiveLazer(0, thisLazerManager.ROOT_POS(), e->POS());
    } else if (ARRAY_ENEMY[0]) {
      thisLazerManager.ActiveLazer(int(k), ARRAY_ENEMY[0]->POS(), e->POS());
    }
  }
  // With the primary target gone, the loop neither redraws nor hides the beams of the other valid
  // slots, so they would stay frozen at their last position.
  if (ARRAY_ENEMY.empty() || !ARRAY_ENEMY[0] || !ARRAY_ENEMY[0]->IS_ALIVE())
    thisLazerManager.HideAll();
}
