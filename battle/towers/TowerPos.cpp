/*
 * Runs a building site from the order to the finished tower and back to an empty place. Build
 * starts a routine that shows the bar, waits, creates the tower and hands it to the TOWER setter,
 * which hides the marker and turns off the touch box. When a tower's destruction is announced, the
 * site holding that tower calls the same setter with null and can be built on again.
 */
#include "battle/towers/TowerPos.h"

#include "audio/TheAudioManager.h"
#include "battle/towers/Tower.h"
#include "core/TheEventManager.h"
#include "data/TheUnitManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

REDOUBT_REGISTER_COMPONENT(TowerPos)

void TowerPos::Awake() {
  thisTran = &gameObject().transform;
  thisGameobject = &gameObject();
  // The marker is optional: without a child thisSpriteRender stays null, and the setter tests for
  // that.
  if (gameObject().childCount() > 0)
    thisSpriteRender = gameObject().child(0)->GetComponent<eng::SpriteRenderer>();
  thisBoxCollider2D = gameObject().GetComponent<eng::BoxCollider2D>();
  TheEventManager::OnDetroyTower.Subscribe(this, &TowerPos::HandleOnDetroyTower);
  thisTimeToBuild.ACTIVE(false);
}

void TowerPos::OnDestroy() {
  // Pairs with the subscription in Awake; otherwise the event would keep a handler bound to a
  // destroyed site.
  TheEventManager::OnDetroyTower.Unsubscribe(this, &TowerPos::HandleOnDetroyTower);
}

// Only moves the bar. The end of the build is decided by the wait in ieBuild, which is started
// with the same number of seconds.
void TowerPos::Update() {
  if (thisTimeToBuild.CURRENT_VALUE() > 0)
    thisTimeToBuild.CURRENT_VALUE(thisTimeToBuild.CURRENT_VALUE() - eng::Time::deltaTime());
}

// The one place that keeps the tower reference, marker and touch box in step, so assigning
// thisTower directly would leave the other two wrong.
void TowerPos::TOWER(Tower* value) {
  thisTower = value;
  if (value) {
    value->gameObject().SetParent(thisGameobject, true);
    if (thisSpriteRender) thisSpriteRender->color = {0, 0, 0, 0};  // white times 0
    if (thisBoxCollider2D) thisBoxCollider2D->enabled(false);
  } else {
    if (thisSpriteRender) thisSpriteRender->color = eng::Color::White();
    if (thisBoxCollider2D) thisBoxCollider2D->enabled(true);
  }
}

void TowerPos::HandleOnDetroyTower(Tower* _tower) {
  // The event carries whichever tower fell, so each site compares it with its own.
  if (_tower && _tower == thisTower) TOWER(nullptr);
}

void TowerPos::Build(TheEnumManager::TOWER _eTower, float _timeToBuid) {
  // Input already keeps a busy site from being touched; this keeps any other caller out.
  if (isBuilding || thisTower) return;
  StartRoutine(ieBuild(_eTower, _timeToBuid));
}

eng::Routine TowerPos::ieBuild(TheEnumManager::TOWER _eTower, float _timeTobuild) {
  using SOUND = TheAudioManager::SoundManager::SOUND;
  // Stays true through the whole wait, when thisTower is still empty and could not by itself turn
  // away a second order.
  isBuilding = true;
  thisTimeToBuild.ORIGINAL_VALUE(_timeTobuild);
  thisTimeToBuild.CURRENT_VALUE(_timeTobuild);
  thisTimeToBuild.ACTIVE(true);
  TheAudioManager::SoundManager::Play(SOUND::sfxStartBuildTower);
  co_await eng::WaitForSeconds{_timeTobuild};

  // Looked up after the wait, so no pointer to the manager or its entry is held while the routine
  // is suspended.
  TheUnitManager* units = TheUnitManager::GetInstance();
  const auto* entry = units ? units->thisTowerManager.Get(_eTower) : nullptr;
  eng::GameObject* clone = entry && !entry->objPREFAB().empty()
                               ? eng::Resources::Instantiate(entry->objPREFAB().path)
                               : nullptr;
  if (Tower* tower = clone ? clone->GetComponent<Tower>() : nullptr) {
    // The tower is moved to the site before it becomes its child.
    tower->POS(POS());
    TOWER(tower);
    // Set by hand so that the smoke does not depend on the effect's Init having run already.
    tower->thisTowerEffect.thisTower = tower;
    tower->thisTowerEffect.Smock();
  } else if (clone) {
    clone->engine().Destroy(clone);  // not a tower template
  }
  // Reached with or without a tower. If the entry or its prefab is absent, the bar still goes away
  // and the site is free for another order.
  TheAudioManager::SoundManager::Play(SOUND::sfxBuildTowerComplete);
  thisTimeToBuild.ACTIVE(false);
  isBuilding = false;
}

eng::Vec2 TowerPos::POS() const {
  eng::Vec3 p = thisTran->position();
  return {p.x, p.y};
}

void TowerPos::POS(eng::Vec2 value) {
  thisTran->position({value.x, value.y, 0});
}
