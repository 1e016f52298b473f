/*
 * Builds and runs a shop row that sells one power-up at a time for gems. Build fills a ListRow and
 * links the power-up data and the shop; Start replaces the placeholder texts and wires the info
 * button. Buy goes through Pay first, and only a successful payment raises the count and refreshes
 * the label.
 */
#include "screens/IapPowerUpTrackUI.h"

#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ListRow.h"
#include "screens/MenuKit.h"
#include "screens/Shop.h"
#include "services/TheFirebaseManager.h"

IapPowerUpTrackUI& IapPowerUpTrackUI::Build(eng::GameObject& row, const PowerUpData& data,
                                            Shop& shop) {
  // The value and action must not be empty here, or ListRow would build no count label and no
  // button for Start to fill in.
  ListRow& r = ListRow::Build(row, {.icon = data.sprIcon,
                                    .title = data.strName,
                                    .detail = data.strContent,
                                    .value = "0 + 1",
                                    .action = "0",
                                    .actionIcon = {"ui/icon_gem.svg"},
                                    .lockable = false});
  // A small round "i" over the icon's corner opens the detail panel.
  eng::UIButton* info = MenuKit::Button(
      "buShowInfo", &row,
      {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {112, 14}, .size = {56, 56}}, "i", {},
      MenuKit::kBlueButton);
  // Half of the 56 unit side, which turns the square into a circle.
  if (auto* body = info->gameObject().GetComponent<eng::UIImage>()) body->cornerRadius = 28;
  IapPowerUpTrackUI& self = Attach<IapPowerUpTrackUI>(r);
  self.DATA = &data;
  self.txtName = r.txtTitle;
  self.txtValueToAdd = r.txtValue;
  self.txtPrice = r.txtAction;
  self.buShowInfo = info;
  self.thisShop = &shop;
  return self;
}

void IapPowerUpTrackUI::Start() {
  ShopTrackUI::Start();
  if (!DATA) return;
  if (eng::UIText* t = txtName.get()) t->text = DATA->strName;
  if (eng::UIImage* i = imaIcon.get()) i->sprite = DATA->sprIcon;
  // The owned count plus the one on sale: with 3 owned it reads "3 + 1".
  if (eng::UIText* t = txtValueToAdd.get()) t->text = std::to_string(DATA->iNUMBER()) + " + 1";
  if (eng::UIText* t = txtPrice.get()) t->text = std::to_string(DATA->iPriceGem);
  if (eng::UIButton* b = buShowInfo.get()) b->onClick.Add([this] { ShowInfo(); });
}

void IapPowerUpTrackUI::Buy() {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!DATA || !dm) return;
  if (!Pay(dm->PLAYER_DATA.iPlayerGem, DATA->iPriceGem, Note::NOTE::not_enought_gem)) {
    eng::Log::Info("not enouth coin!");
    return;
  }
  DATA->iNUMBER(DATA->iNUMBER() + 1);
  // Reads the count again after the raise, so "3 + 1" becomes "4 + 1" without rebuilding the row.
  if (eng::UIText* t = txtValueToAdd.get()) t->text = std::to_string(DATA->iNUMBER()) + " + 1";
  Delivered();
  if (auto* analytics = TheFirebaseManager::GetInstance())
    analytics->LogBuyPowerUp(eng::EnumName(DATA->ePowerUp));
}

void IapPowerUpTrackUI::ShowInfo() {
  // Without a shop or data the tap does nothing.
  Shop* shop = thisShop.get();
  if (shop && DATA) shop->thisPowerUpInfo.Show(*DATA);
}
