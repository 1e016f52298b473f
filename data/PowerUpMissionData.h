#pragma once
#include "data/MissionData.h"

// A number of power-ups used in battles, of any kind.
class PowerUpMissionData : public MissionData {
 public:
  template <class V>
  void Fields(V& v) {
    MissionData::Fields(v);
  }

  std::string GetContent() const override;
  float GetCurrentValue() const override;
};
