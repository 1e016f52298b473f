#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"

// A tower or an enemy as the other side's shots see it: towers aim at enemies, enemy guns
// and the bug boss's rockets at towers. Enemy and Tower make POS and IS_ALIVE final, so
// calls through their own types stay direct.
class Combatant : public eng::Component {
 public:
  virtual eng::Vec2 POS() const = 0;
  virtual bool IS_ALIVE() const = 0;  // hit points above 0
  virtual void Hit(int _damage) = 0;
};
