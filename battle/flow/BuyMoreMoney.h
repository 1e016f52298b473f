#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UiLayout.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// A battle-screen button that turns gems of the profile into battle gold.
class BuyMoreMoney : public eng::Component {
 public:
  // Fills of the button: it can be bought, or not.
  static constexpr eng::Color kAffordable = UiLayout::kButton;
  static constexpr eng::Color kGrey = eng::Color::Rgb(110, 110, 106);

  eng::Ref<eng::UIButton> buThis;
  int iPriceGem = 0;
  int iValueMoneyToAdd = 0;
  eng::Ref<eng::UIText> txtPrice, txtValueToAdd;
  eng::Ref<eng::GameObject> objEffectMoney;  // optional, shown briefly on a purchase

  // A finished button under parent: the gold icon, the amount and the price in gems.
  static BuyMoreMoney* Build(eng::GameObject* parent, const UiLayout::Place& place, int _price,
                             int _amount);

  virtual void Buy();
  virtual void HandleOnUpdateUI();

 protected:
  // The button shared by both kinds: icon, amount and price labels.
  static eng::GameObject* BuildButton(eng::GameObject* parent, const UiLayout::Place& place,
                                      const char* _icon);
  // Fills the authored fields from a button made by BuildButton.
  void Attach(int _price, int _amount);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void PlayEffect();
  void Colour(bool _white);
  static bool HasGems(int _price);

 private:
  bool subscribed_ = false;
};
