#pragma once
#include "battle/towers/TowerRocketLaucher.h"

// The two-rocket launcher: slower salvoes of at most two rockets.
class TowerDvina : public TowerRocketLaucher {
 public:
  template <class V>
  void Fields(V& v) {
    TowerRocketLaucher::Fields(v);
  }

  void Init() override;
  void Shot() override;
};
