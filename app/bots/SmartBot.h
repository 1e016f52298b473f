#pragma once
#include "app/bots/GreedyBot.h"

// The greedy player who also spends the profile's power-ups when heavy enemies near the
// exit: freeze then the big bomb on the leading group, hell fire when the map is crowded,
// more heart when towers are badly hurt.
class SmartBot : public GreedyBot {
 public:
  const char* Name() const override { return "smart"; }
  void Think(Hands& hands) override;

 private:
  using POWER_UP = TheEnumManager::POWER_UP;
  enum class Step { idle, openBag, choose, target, closeBag };

  // The power-up worth using now, with its target for those that need one.
  bool Choose(POWER_UP& powerUp, eng::Vec2& target);

  Step step_ = Step::idle;
  POWER_UP powerUp_{};
  eng::Vec2 target_;
  int waited_ = 0;
};
