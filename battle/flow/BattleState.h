#pragma once
#include <nlohmann/json.hpp>

#include "engine/Component.h"

// The automation `state` action's "battle" part: present while a battle scene runs, so
// scripts and the simulator's bots can read the battle without reaching into objects.
class BattleState : public eng::Component {
 public:
  // The running battle as JSON; null when no battle controller exists.
  nlohmann::json Snapshot() const;
  // Waves launched so far (the HUD's counter).
  int iWavesStarted() const { return wavesStarted_; }

  void HandleOnStartNewWave() { ++wavesStarted_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int wavesStarted_ = 0;
};
