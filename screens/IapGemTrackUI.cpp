/*
 * Builds and runs a shop row that sells one currency package. Build lays out a ListRow, adds a
 * sale ribbon and links the package data; Start later writes the real texts, and Buy goes through
 * LocalStore before delivering. The row keeps only a pointer to the package data, so that data
 * must outlive the row.
 */
#include "screens/IapGemTrackUI.h"

#include <cmath>
#include <sstream>

#include "data/IapGemData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ListRow.h"
#include "screens/MenuKit.h"
#include "screens/Note.h"
#include "services/LocalStore.h"
#include "services/TheFirebaseManager.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {
// 20 -> "20", 12.5 -> "12.5".
std::string Number(float v) {
  // Default stream formatting drops trailing zeros, which std::to_string would keep, as in
  // 20.000000.
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

IapGemTrackUI& IapGemTrackUI::Build(eng::GameObject& row, const IapGemData& data) {
  // The value "+0" is a placeholder: ListRow builds a value label only for non-empty text, and
  // Start fills in the real amount.
  ListRow& r = ListRow::Build(row, {.icon = data.sprIcon,
                                    .title = data.strName,
                                    .detail = data.strContent,
                                    .value = "+0",
                                    .action = "BUY",
                                    .actionIcon = {},
                                    .lockable = false});
  // A ribbon over the icon's corner.
  eng::UIImage* badge = UiLayout::Panel("objSaleOff", &row,
                                        {.anchorMin = {0, 1},
                                         .anchorMax = {0, 1},
                                         .position = {8, 6},
                                         .size = {124, 50},
                                         .pivot = {0, 1}},
                                        MenuKit::kBadge);
  badge->cornerRadius = 16;
  // Keeps the ribbon from catching taps, as it is only decoration.
  badge->raycastTarget = false;
  eng::UIText* sale = UiLayout::Text("txtSaleOff", &badge->gameObject(), UiLayout::Fill(4), "", 32);
  IapGemTrackUI& self = Attach<IapGemTrackUI>(r);
  self.DATA = &data;
  self.txtName = r.txtTitle;
  self.txtValueToAdd = r.txtValue;
  self.txtSaleOff = sale;
  return self;
}

// The ribbon is found as the parent of its own label, so the label must stay a direct child of it.
eng::GameObject* IapGemTrackUI::objSaleOff() const {
  eng::UIText* t = txtSaleOff.get();
  return t ? t->gameObject().parent() : nullptr;
}

void IapGemTrackUI::Start() {
  ShopTrackUI::Start();
  if (!DATA) return;
  if (eng::UIText* t = txtName.get()) t->text = DATA->strName;
  if (eng::UIImage* i = imaIcon.get()) i->sprite = DATA->sprIcon;
  if (eng::UIText* t = txtValueToAdd.get()) t->text = "+" + std::to_string(DATA->iValueToAdd);
  // A value of 12.5 shows "+12.5%", while exactly 0 hides the ribbon.
  if (DATA->fSaleOff != 0) {
    if (eng::UIText* t = txtSaleOff.get()) t->text = "+" + Number(DATA->fSaleOff) + "%";
  } else if (eng::GameObject* badge = objSaleOff()) {
    badge->SetActive(false);
  }
}

void IapGemTrackUI::Buy() {
  if (!DATA) return;
  const std::string product =
      std::string(eng::EnumName(DATA->eKindOfGem)) + "." + std::string(eng::EnumName(DATA->ePack));
  // The purchase must succeed before Get delivers and analytics logs it, so a refusal leaves both
  // undone.
  if (!LocalStore::Purchase(product)) {
    // The store refused: nothing is delivered, and the player is told.
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::note);
    if (Note* n = Note::Instance.get()) n->ShowContent("The store did not take the purchase.");
    return;
  }
  DATA->Get();
  if (auto* analytics = TheFirebaseManager::GetInstance())
    analytics->LogBuyCurrency(DATA->eKindOfGem, DATA->iValueToAdd);
}
