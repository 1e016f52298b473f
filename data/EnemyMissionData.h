#pragma once
#include "data/MissionData.h"

// A number of kills, of every enemy or only of ground or air units.
class EnemyMissionData : public MissionData {
 public:
  bool isOnly = false;
  TheEnumManager::KIND_OF_ENEMY eKindOfEnemy{};

  template <class V>
  void Fields(V& v) {
    MissionData::Fields(v);
    v("isOnly", isOnly);
    v("eKindOfEnemy", eKindOfEnemy);
  }

  std::string GetContent() const override;
  float GetCurrentValue() const override;
};
