#pragma once

// The battle wallet: hearts and gold of the running battle, held by the level driver. It
// tells the HUD and the controller through the bus.
class ThePlayer {
 public:
  int iHeart = 0;
  int iMoney = 0;

  ThePlayer(int _coin, int _heart);

  int iHEART() const { return iHeart; }
  // Fewer hearts post OnHeartLost and play the lost-heart sound; 0 posts OnGameover.
  void iHEART(int value);
  int iMONEY() const { return iMoney; }
  void iMONEY(int value);  // stored floored at 0; OnMoneyChanged carries the value as written
};
