/*
 * Keeps a current and a full value and mirrors their ratio in the fill's x scale; without a fill
 * object only the numbers change.
 */
#include "battle/shared/Hp.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

bool Hp::ACTIVE() const {
  return objBAR.object && objBAR.object->activeInHierarchy();
}

void Hp::ACTIVE(bool value) {
  if (objBAR.object) objBAR.object->SetActive(value);
}

void Hp::ORIGINAL_VALUE(float value) {
  if (value <= 0) {
    fOrignalValue = 0.01f;  // keeps the fraction finite
  } else {
    fOrignalValue = value;
    // Needs fOrignalValue stored first, because the setter divides by it: 50 / 50 gives a full
    // bar.
    CURRENT_VALUE(value);
  }
  vHp.x = 1;
  if (eng::Transform* fill = Fill()) fill->localScale({1, vHp.y, vHp.z});
}

void Hp::CURRENT_VALUE(float value) {
  if (value < 0) value = 0;
  fCurrentValue = value;
  const float f = value / fOrignalValue;
  vHp.x = std::isnan(f) ? 0 : f;
  if (eng::Transform* fill = Fill()) fill->localScale(vHp);
}

void Hp::Init(int _hp) {
  objHpBar = tranHP.object ? tranHP.object->parent() : nullptr;
  ORIGINAL_VALUE(float(_hp));
  // For _hp 0 the call above leaves the old current value, so this one brings it to 0.
  CURRENT_VALUE(float(_hp));
}

eng::Routine Hp::IeSetCurrentHp(int _value, float _delayTime) {
  co_await eng::WaitForSeconds{_delayTime};
  CURRENT_VALUE(float(_value));
}

eng::Transform* Hp::Fill() const {
  return tranHP.object ? &tranHP.object->transform : nullptr;
}
