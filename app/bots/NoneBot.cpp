#include "app/bots/NoneBot.h"

void NoneBot::Think(Hands& hands) {
  // Without its button the first wave would wait forever.
  const auto buttons = RoadButtons();
  if (!buttons.empty()) hands.TapWorld(buttons.front());
}
