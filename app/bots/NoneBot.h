#pragma once
#include "app/bots/Bot.h"

// Builds nothing; only calls each announced wave. It should lose every level.
class NoneBot : public Bot {
 public:
  const char* Name() const override { return "none"; }
  void Think(Hands& hands) override;
};
