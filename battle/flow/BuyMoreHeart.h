#pragma once
#include "battle/flow/BuyMoreMoney.h"

// The heart version: gems become hearts while the hearts are below the cap.
class BuyMoreHeart : public BuyMoreMoney {
 public:
  static BuyMoreHeart* Build(eng::GameObject* parent, const UiLayout::Place& place, int _price,
                             int _amount);

  void Buy() override;
  void HandleOnUpdateUI() override;

 protected:
  void Start() override;
};
