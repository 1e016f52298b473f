#pragma once

// The battle's one buzz of the device (a boss down, a power-up, the end of a battle), when
// the player has vibration on.
class Vibration {
 public:
  Vibration() = delete;
  static void Vibrate();
};
