/*
 * Shows one VIP tier as a shop row and sells it for gold. Build draws the row and ties it to its
 * VipData; Start fills in the texts and the button tint, and while enabled the row listens to
 * OnUpdatePlayerGem to refresh its lock. A purchase posts that event through Delivered, which
 * makes the listening rows work out their covers again.
 */
#include "screens/VipTrackUI.h"

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/VipData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ListRow.h"
#include "screens/MenuKit.h"
#include "services/TheFirebaseManager.h"

VipTrackUI& VipTrackUI::Build(eng::GameObject& row, const VipData& data) {
  ListRow& r = ListRow::Build(row, {.icon = data.sprICON,
                                    .title = data.strName,
                                    .detail = data.strContent,
                                    .value = {},
                                    .action = std::to_string(data.iPriceGold),
                                    .actionIcon = {"ui/icon_gold.svg"},
                                    .lockable = true});
  VipTrackUI& self = Attach<VipTrackUI>(r);
  // Only the address is kept, so the data must outlive the row.
  self.VIP_DATA = &data;
  self.txtTitle = r.txtTitle;
  self.txtContent = r.txtDetail;
  self.txtPriceGold = r.txtAction;
  self.objLock = r.objLock;
  return self;
}

void VipTrackUI::Start() {
  ShopTrackUI::Start();
  UpdateUIStatus();
}

void VipTrackUI::OnEnable() {
  UpdateLock();
  // The flag pairs each subscription with one removal in OnDisable.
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
  // Without VIP only tier 0 is open. With current tier 1, tiers up to 2 are open and 3 is covered,
  // as 3 > 1 + 1.
  lock->SetActive(vips.isVIP() ? tier > int(vips.eCurrentVip()) + 1 : tier != 0);
}

void VipTrackUI::Buy() {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!VIP_DATA || !dm || VIP_DATA->isActived()) return;
  // Pay lowers the player's gold in place, so the tier is activated only after it succeeds.
  if (!Pay(dm->PLAYER_DATA.iPlayerGold, VIP_DATA->iPriceGold, Note::NOTE::not_enought_gold)) return;
  VIP_DATA->isActived(true);
  // Comes after the activation, because the button tint is taken from isActived.
  UpdateUIStatus();
  Delivered();
  if (auto* analytics = TheFirebaseManager::GetInstance()) analytics->LogBuyVip(VIP_DATA->strName);
}
