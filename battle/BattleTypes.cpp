#include "battle/BattleTypes.h"

#include "battle/level/TheLevel.h"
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
  REDOUBT_LINK_COMPONENT(TowerPos);
  eng::ObjectTemplate::AddTreeCheck(&TheLevel::CheckTemplate);
}
