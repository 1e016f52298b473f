#include "battle/BattleTypes.h"

#include "engine/resources/ComponentRegistry.h"

void BattleTypes::Register() {
  REDOUBT_LINK_COMPONENT(TheGameplayObjManager);
  REDOUBT_LINK_COMPONENT(ThePoolManager);
  REDOUBT_LINK_COMPONENT(TheObject);
  REDOUBT_LINK_COMPONENT(TimeLife);
  REDOUBT_LINK_COMPONENT(TranRotation);
}
