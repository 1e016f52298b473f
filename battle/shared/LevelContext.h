#pragma once
#include "core/MySingleton.h"

class ThePlayer;

// The running level as the pieces below it see it: how tough the enemies it sends are and
// the battle's wallet they pay into. The level driver is the one implementation and is
// found like any singleton; without a level (tests, tools) there is none.
class LevelContext : public MySingleton<LevelContext> {
 public:
  virtual float EnemyDifficulty() const = 0;   // the mode's multiplier of enemy damage
  virtual int EnemyHp(int _baseHp) const = 0;  // hit points of an enemy starting a life now
  virtual ThePlayer* Wallet() const = 0;       // null before the level's first frame
};
