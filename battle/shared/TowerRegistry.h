#pragma once
#include <algorithm>
#include <vector>

#include "battle/shared/Combatant.h"
#include "engine/Random.h"

// The towers standing on the map. A template only so that it needs no Tower definition;
// T derives from Combatant, and enemies draw their targets as Combatants, so enemy code
// needs no Tower definition either. Towers leave it when sold or destroyed.
template <class T>
class TowerRegistry {
 public:
  std::vector<T*> LIST;  // raw: a tower leaves when sold or destroyed, so no entry outlives it

  void Add(T* _tower) {
    if (!_tower || std::find(LIST.begin(), LIST.end(), _tower) != LIST.end()) return;
    LIST.push_back(_tower);
    targets_.push_back(_tower);
  }
  void Remove(T* _tower) {
    auto it = std::find(LIST.begin(), LIST.end(), _tower);
    if (it == LIST.end()) return;
    targets_.erase(targets_.begin() + (it - LIST.begin()));
    LIST.erase(it);
  }
  // Null when no tower stands.
  T* GetRandomTower() const {
    if (LIST.empty()) return nullptr;
    return LIST[size_t(eng::Random::Range(0, int(LIST.size())))];
  }
  // The same draw as GetRandomTower, as what an enemy aims at.
  Combatant* GetRandomTarget() const {
    if (targets_.empty()) return nullptr;
    return targets_[size_t(eng::Random::Range(0, int(targets_.size())))];
  }

 private:
  std::vector<Combatant*> targets_;  // LIST's entries, in the same order
};
