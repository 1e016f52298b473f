#pragma once
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace eng {
class Component;
class GameObject;
class Transform;
}  // namespace eng

// Hit points with a bar whose fill's x scale shows what is left. Enemies and towers use
// it for their health; a tower site uses it as its build countdown, in seconds.
class Hp {
 public:
  eng::ObjectPath objBAR;  // the whole bar
  eng::ObjectPath tranHP;  // the fill
  float fOrignalValue = 0.01f;
  float fCurrentValue = 0;
  eng::Vec3 vHp{1, 1, 1};
  eng::GameObject* objHpBar = nullptr;  // the fill's parent in the owner's template, set by Init

  template <class V>
  void Fields(V& v) {
    v("objBAR", objBAR);
    v("tranHP", tranHP);
  }

  bool ACTIVE() const;
  void ACTIVE(bool value);
  float ORIGINAL_VALUE() const { return fOrignalValue; }
  void ORIGINAL_VALUE(float value);  // at most 0 stores 0.01; otherwise also refills
  float CURRENT_VALUE() const { return fCurrentValue; }
  void CURRENT_VALUE(float value);  // floored at 0
  float fFACTOR() const { return fCurrentValue / fOrignalValue; }
  bool ALIVE() const { return fCurrentValue > 0; }
  bool IS_DEAD() const { return fCurrentValue == 0; }
  void IS_DEAD(bool value) {
    if (value) CURRENT_VALUE(0);
  }
  eng::GameObject* objHP_BAR() const { return objHpBar; }

  void Init(int _hp);
  void SetCurrentHp(int _value) { CURRENT_VALUE(float(_value)); }
  eng::Routine IeSetCurrentHp(int _value, float _delayTime);

 private:
  eng::Transform* Fill() const;
};
