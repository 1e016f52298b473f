#include "screens/VipTrackUI.h"

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/VipData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ListRow.h"
#include "screens/MenuKit.h"
#include "screens/Note.h"
#include "services/TheFirebaseManager.h"

VipTrackUI& VipTrackUI::Build(eng::GameObject& row, const VipData& data) {
  ListRow& r = ListRow::Build(row, {.icon = data.sprICON,
                                    .title = data.strName,
                                    .detail = data.strContent,
                                    .value = {},
                                    .action = std::to_string(data.iPriceGold),
                                    .actionIcon = {"ui/icon_gold.svg"},
                                    .lockable = true});
  auto* self = row.AddComponent<VipTrackUI>();
  self->VIP_DATA = &data;
  self->txtTitle = r.txtTitle;
  self->txtContent = r.txtDetail;
  self->txtPriceGold = r.txtAction;
  self->imaIcon = r.imaIcon;
  self->buBuy = r.buAction;
  self->objLock = r.objLock;
  return *self;
}

void VipTrackUI::Start() {
  if (eng::UIButton* b = buBuy.get()) b->onClick.Add([this] { Buy(); });
  UpdateUIStatus();
}

void VipTrackUI::OnEnable() {
  UpdateLock();
  if (!subscribed_) TheEventManager::OnUpdatePlayerGem.Subscribe(this, &VipTrackUI::UpdateLock);
  subscribed_ = true;
}

void VipTrackUI::OnDisable() {
  if (subscribed_) TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &VipTrackUI::UpdateLock);
  subscribed_ = false;
}

void VipTrackUI::UpdateUIStatus() {
  if (!VIP_DATA) return;
  if (eng::UIText* t = txtTitle.get()) t->text = VIP_DATA->strName;
  if (eng::UIText* t = txtContent.get()) t->text = VIP_DATA->strContent;
  if (eng::UIText* t = txtPriceGold.get()) t->text = std::to_string(VIP_DATA->iPriceGold);
  if (eng::UIImage* i = imaIcon.get()) i->sprite = VIP_DATA->sprICON;
  MenuKit::Tint(buBuy.get(), !VIP_DATA->isActived());
}

void VipTrackUI::UpdateLock() {
  TheDataManager* dm = TheDataManager::GetInstance();
  eng::GameObject* lock = objLock.get();
  if (!VIP_DATA || !dm || !lock) return;
  const auto& vips = dm->PLAYER_DATA.thisTheVipDataManager;
  const int tier = int(VIP_DATA->eVip);
  lock->SetActive(vips.isVIP() ? tier > int(vips.eCurrentVip()) + 1 : tier != 0);
}

void VipTrackUI::Buy() {
  MenuKit::PlayClick();
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!VIP_DATA || !dm || VIP_DATA->isActived()) return;
  ThePlayerData& p = dm->PLAYER_DATA;
  if (p.iPlayerGold < VIP_DATA->iPriceGold) {
    Note::Open(Note::NOTE::not_enought_gold);
    return;
  }
  p.iPlayerGold -= VIP_DATA->iPriceGold;
  VIP_DATA->isActived(true);
  UpdateUIStatus();
  if (auto* um = TheUnitManager::GetInstance()) um->thisExplosionEffectUI.ExplosionFirework();
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  if (auto* analytics = TheFirebaseManager::GetInstance()) analytics->LogBuyVip(VIP_DATA->strName);
}
