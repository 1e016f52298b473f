#pragma once

// The battle wallet: hearts and gold of the running battle, held by the level driver.
class ThePlayer {
 public:
  int iHeart = 0;
  int iMoney = 0;

  ThePlayer(int _coin, int _heart);

  int iHEART() const { return iHeart; }
  // Fewer hearts show the blood overlay and the lost-heart sound; 0 ends the battle.
  void iHEART(int value);
  int iMONEY() const { return iMoney; }
  void iMONEY(int value);  // stored floored at 0; the HUD shows the value as written
};
