#pragma once
#include "data/MissionData.h"

// Three yellow stars on one level.
class BattleMissionData : public MissionData {
 public:
  int _requestingLevel = 1;  // one-based level number

  template <class V>
  void Fields(V& v) {
    MissionData::Fields(v);
    v("_requestingLevel", _requestingLevel, {.min = 1});
  }

  int iRequestingLevel() const { return _requestingLevel; }
  std::string GetContent() const override;
  float GetCurrentValue() const override;
};
