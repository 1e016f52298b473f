#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vec2.h"

class TowerPos;
class Tower;

// A simulated player. It reads the battle's public state to decide, but acts only through
// what a player can do, handed to it as Hands.
class Bot {
 public:
  // The player's inputs. UI paths are under the battle canvas, "Canvas/SafeArea/".
  class Hands {
   public:
    virtual ~Hands() = default;
    virtual void TapWorld(eng::Vec2 world) = 0;         // a screen tap at that map point
    virtual bool Click(const std::string& uiPath) = 0;  // false: not shown or not clickable
    virtual bool Shown(const std::string& uiPath) const = 0;
  };

  virtual ~Bot() = default;
  virtual const char* Name() const = 0;
  // Called while the battle is being played and the last input has landed; a bot gives
  // at most one input per call.
  virtual void Think(Hands& hands) = 0;

  // nullptr for an unknown name.
  static std::unique_ptr<Bot> Create(const std::string& name);
  static std::vector<std::string> Names();

 protected:
  // The announced wave's road buttons now shown on the map, by world position.
  static std::vector<eng::Vec2> RoadButtons();
  // Every tower site of the level now active, in tree order.
  std::vector<TowerPos*> Sites();
  static int Gold();
  static int Hearts();
  static int EnemiesAlive();

 private:
  std::vector<TowerPos*> sites_;  // of the level, active or not, as the tree was at sitesAt_
  uint64_t sitesAt_ = 0;
};
