#pragma once
#include "battle/level/TheLevel.h"
#include "battle/towers/TheObject.h"
#include "engine/Fields.h"

namespace eng {
class SpriteRenderer;
class TextLabel;
}  // namespace eng

// The button that announces a wave on its road: a skull before the first wave (it waits
// for a tap), otherwise a countdown that launches the wave when it runs out. Touch input
// recognises it by the identifier "road_button".
class RoadButton : public TheObject {
 public:
  eng::SpritePath sprSkull;
  eng::SpritePath sprText;       // plate behind the countdown
  eng::ObjectPath txtCount;      // object with the seconds' TextLabel
  eng::ObjectPath sprRenderder;  // object with the SpriteRenderer
  float fCountTime = -1;         // counts only while >= 0
  // A wave of the level's schedule, not an object: the schedule is built once a battle and
  // never moves, and the button is a pooled object of the same battle.
  TheLevel::Wave* CURRENT_WAVE = nullptr;

  template <class V>
  void Fields(V& v) {
    TheObject::Fields(v);
    v("sprSkull", sprSkull);
    v("sprText", sprText);
    v("txtCount", txtCount);
    v("sprRenderder", sprRenderder);
  }

  void CountTime(TheLevel::Wave* _currenWave);
  void SetTimeText(float _time);  // whole seconds, truncated

  eng::TextLabel* TEXT() const;
  eng::SpriteRenderer* RENDERER() const;

 protected:
  void Update() override;
};
