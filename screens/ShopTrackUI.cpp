/*
 * Wires a shop row's button to Buy and gives row kinds the shared payment and after-purchase
 * steps.
 */
#include "screens/ShopTrackUI.h"

#include "core/TheEventManager.h"
#include "data/TheUnitManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "screens/MenuKit.h"

void ShopTrackUI::Start() {
  if (eng::UIButton* b = buBuy.get())
    b->onClick.Add([this] {
      MenuKit::PlayClick();
      Buy();
    });
}

bool ShopTrackUI::Pay(int& purse, int price, Note::NOTE shortOf) {
  // A purse equal to the price is enough: 50 gold pays 50 and leaves 0.
  if (purse < price) {
    Note::Open(shortOf);
    return false;
  }
  purse -= price;
  return true;
}

void ShopTrackUI::Delivered() {
  if (auto* um = TheUnitManager::GetInstance()) um->thisExplosionEffectUI.ExplosionFirework();
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
}
