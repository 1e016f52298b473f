/*
 * Makes the battle's component classes known to the content loader and connects the battle to code
 * outside it: the power-up effects are installed, TowerData's build hook is pointed at the tower
 * site, and the level's template check is added.
 */
#include "battle/BattleTypes.h"

#include "battle/level/TheLevel.h"
#include "battle/towers/PowerUpEffects.h"
#include "battle/towers/TowerPos.h"
#include "data/TowerData.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ObjectTemplate.h"

void BattleTypes::Register() {
  REDOUBT_LINK_COMPONENT(TheGameplayObjManager);
  REDOUBT_LINK_COMPONENT(ThePoolManager);
  REDOUBT_LINK_COMPONENT(TheObject);
  REDOUBT_LINK_COMPONENT(TimeLife);
  REDOUBT_LINK_COMPONENT(TranRotation);
  REDOUBT_LINK_COMPONENT(TheLevel);
  REDOUBT_LINK_COMPONENT(Road);
  REDOUBT_LINK_COMPONENT(RoadButton);
  REDOUBT_LINK_COMPONENT(MovingIconRoad);
  REDOUBT_LINK_COMPONENT(MainCode_Gameplay);
  REDOUBT_LINK_COMPONENT(TowerPos);
  REDOUBT_LINK_COMPONENT(Tower);
  REDOUBT_LINK_COMPONENT(TowerAntiaircraft);
  REDOUBT_LINK_COMPONENT(TowerCannon);
  REDOUBT_LINK_COMPONENT(TowerDvina);
  REDOUBT_LINK_COMPONENT(TowerGunMachine);
  REDOUBT_LINK_COMPONENT(TowerLazer);
  REDOUBT_LINK_COMPONENT(TowerRocketLaucher);
  REDOUBT_LINK_COMPONENT(TowerSoldier);
  REDOUBT_LINK_COMPONENT(TowerFreeze);
  REDOUBT_LINK_COMPONENT(Rocket);
  REDOUBT_LINK_COMPONENT(BigBomb);
  REDOUBT_LINK_COMPONENT(GroupExplosion);
  PowerUpEffects::Install();
  // The catalog's TowerData::Build starts the build on the battle's site.
  TowerData::BuildHook = [](TowerPos* _site, TheEnumManager::TOWER _tower, float _time) {
    // The hook uses _site unchecked, so TowerData::Build has to pass an existing site.
    _site->Build(_tower, _time);
  };
  // Boss has no line because its constructor is protected and needs an achievement id. Its
  // subclasses are named here and in a REDOUBT_REGISTER_COMPONENT line of their own source.
  REDOUBT_LINK_COMPONENT(Enemy);
  REDOUBT_LINK_COMPONENT(EnemyCar);
  REDOUBT_LINK_COMPONENT(BossBug);
  REDOUBT_LINK_COMPONENT(BossTankTiger);
  REDOUBT_LINK_COMPONENT(BossScifiShip);
  REDOUBT_LINK_COMPONENT(BossTankSherman);
  REDOUBT_LINK_COMPONENT(EnemyGun);
  eng::ObjectTemplate::AddTreeCheck(&TheLevel::CheckTemplate);
}
