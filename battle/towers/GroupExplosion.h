#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

// A decoration of several blasts going off one after another, in real time so it runs on
// while the game is paused. The blasts end themselves.
class GroupExplosion : public eng::Component {
 public:
  std::vector<eng::ObjectPath> ArrayExplosion;
  int iExplosionTime = 1;  // cycles
  eng::SoundPath auExplosion;

  template <class V>
  void Fields(V& v) {
    v("ArrayExplosion", ArrayExplosion);
    v("iExplosionTime", iExplosionTime, {.min = 0, .max = 100});
    v("auExplosion", auExplosion);
  }

  eng::Routine ieExplosion(int _time);

 protected:
  void Start() override;
};
