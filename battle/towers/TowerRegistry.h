#pragma once
#include <algorithm>
#include <vector>

#include "engine/Random.h"

// The towers standing on the map. A template only so that it needs no Tower definition.
template <class T>
class TowerRegistry {
 public:
  std::vector<T*> LIST;

  void Add(T* _tower) {
    if (_tower && std::find(LIST.begin(), LIST.end(), _tower) == LIST.end()) LIST.push_back(_tower);
  }
  void Remove(T* _tower) {
    auto it = std::find(LIST.begin(), LIST.end(), _tower);
    if (it != LIST.end()) LIST.erase(it);
  }
  // Null when no tower stands.
  T* GetRandomTower() const {
    if (LIST.empty()) return nullptr;
    return LIST[size_t(eng::Random::Range(0, int(LIST.size())))];
  }
};
