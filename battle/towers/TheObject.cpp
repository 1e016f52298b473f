/*
 * Reads and writes the position through transform() instead of the cached thisTran, so POS does
 * not depend on Awake.
 */
#include "battle/towers/TheObject.h"

#include "engine/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TheObject)

void TheObject::Awake() {
  thisTran = &transform();
  objGameoject = &gameObject();
}

eng::Vec2 TheObject::POS() const {
  return transform().position().xy();
}

void TheObject::POS(eng::Vec2 value) {
  transform().position({value.x, value.y, 0});
}
