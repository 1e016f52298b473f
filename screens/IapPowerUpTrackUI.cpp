#include "screens/IapPowerUpTrackUI.h"

#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ListRow.h"
#include "screens/MenuKit.h"
#include "screens/Note.h"
#include "screens/Shop.h"
#include "services/TheFirebaseManager.h"

IapPowerUpTrackUI& IapPowerUpTrackUI::Build(eng::GameObject& row, const PowerUpData& data,
                                            Shop& shop) {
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
  if (auto* body = info->gameObject().GetComponent<eng::UIImage>()) body->cornerRadius = 28;
  auto* self = row.AddComponent<IapPowerUpTrackUI>();
  self->DATA = &data;
  self->txtName = r.txtTitle;
  self->imaIcon = r.imaIcon;
  self->txtValueToAdd = r.txtValue;
  self->txtPrice = r.txtAction;
  self->buBuy = r.buAction;
  self->buShowInfo = info;
  self->thisShop = &shop;
  return *self;
}

void IapPowerUpTrackUI::Start() {
  if (!DATA) return;
  if (eng::UIText* t = txtName.get()) t->text = DATA->strName;
  if (eng::UIImage* i = imaIcon.get()) i->sprite = DATA->sprIcon;
  if (eng::UIText* t = txtValueToAdd.get()) t->text = std::to_string(DATA->iNUMBER()) + " + 1";
  if (eng::UIText* t = txtPrice.get()) t->text = std::to_string(DATA->iPriceGem);
  if (eng::UIButton* b = buBuy.get()) b->onClick.Add([this] { Buy(); });
  if (eng::UIButton* b = buShowInfo.get()) b->onClick.Add([this] { ShowInfo(); });
}

void IapPowerUpTrackUI::Buy() {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (DATA && dm) {
    ThePlayerData& p = dm->PLAYER_DATA;
    if (p.iPlayerGem < DATA->iPriceGem) {
      Note::Open(Note::NOTE::not_enought_gem);
      eng::Log::Info("not enouth coin!");
    } else {
      p.iPlayerGem -= DATA->iPriceGem;
      DATA->iNUMBER(DATA->iNUMBER() + 1);
      if (eng::UIText* t = txtValueToAdd.get()) t->text = std::to_string(DATA->iNUMBER()) + " + 1";
      if (auto* um = TheUnitManager::GetInstance()) um->thisExplosionEffectUI.ExplosionFirework();
      TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
      if (auto* analytics = TheFirebaseManager::GetInstance())
        analytics->LogBuyPowerUp(eng::EnumName(DATA->ePowerUp));
    }
  }
  MenuKit::PlayClick();
}

void IapPowerUpTrackUI::ShowInfo() {
  Shop* shop = thisShop.get();
  if (shop && DATA) shop->thisPowerUpInfo.Show(*DATA);
}
