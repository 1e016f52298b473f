/*
 * Builds a mission row, shows a mission's record in it and handles the claim tap. Create makes the
 * parts and stores the references, Init sets the number and passes the record to DATA, which
 * redraws the rest, and Start attaches the claim handler. Claim goes through the record, redraws
 * with DATA and then has the mission screen update itself. The row only points to its record, so
 * the record must outlive it.
 */
#include "screens/MissionTrackUI.h"

#include <algorithm>

#include "data/MissionData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MainCode_Mission.h"
#include "screens/MenuKit.h"
#include "screens/ScreenScene.h"
#include "services/TheFirebaseManager.h"
#include "ui/UiLayout.h"

namespace {

// A received mission's label, dimmed to 60 %.
constexpr eng::Color kReceivedLabel = eng::Color::Rgb(153, 153, 153);

// Finds a gift's amount text as the icon's first child, which is where Create puts it. A missing
// icon or one without children gives null, so callers test the result.
eng::UIText* Label(const eng::Ref<eng::UIImage>& icon) {
  if (!icon || icon->gameObject().childCount() == 0) return nullptr;
  return icon->gameObject().child(0)->GetComponent<eng::UIText>();
}

// Returns its argument, so a text can be created, aligned and stored in one expression. The
// pointer must not be null.
eng::UIText* Left(eng::UIText* t) {
  t->alignment = eng::UIText::HAlign::left;
  return t;
}

}  // namespace

MissionTrackUI* MissionTrackUI::Create(eng::GameObject& _row) {
  eng::GameObject* row = &_row;
  UiLayout::Panel("imaRow", row, UiLayout::Fill(), UiLayout::kPanelInner);
  auto* ui = row->AddComponent<MissionTrackUI>();
  // Places a part by its distance from the row's left edge, at half height, so the columns stay
  // put if the row gets wider.
  const auto at = [](float x, float y, eng::Vec2 size) {
    return UiLayout::At({0, 0.5f}, {x, y}, size);
  };
  ui->txtIndex = UiLayout::Text("txtIndex", row, at(50, 0, {70, 70}), "", 44, UiLayout::kTitle);
  ui->imaIcon = UiLayout::Image("imaIcon", row, at(140, 0, {96, 96}), {});
  ui->txtName =
      Left(UiLayout::Text("txtName", row, at(465, 32, {510, 56}), "", 38, UiLayout::kTitle));
  // Two lines of description fit under the name, read from the top.
  ui->txtContent = Left(
      UiLayout::Text("txtContent", row, at(465, -30, {510, 64}), "", 26, UiLayout::kText, false));
  ui->txtContent->verticalAlignment = eng::UIText::VAlign::top;
  UiLayout::Panel("imaBarBack", row, at(900, 0, {300, 44}), eng::Color::Rgb(24, 28, 26));
  // At 292 x 36 on a 300 x 44 back, the bar leaves a rim of 4 units all round.
  eng::UIImage* bar = UiLayout::Panel("imaProccesingBar", row, at(900, 0, {292, 36}),
                                      eng::Color::Rgb(110, 190, 80));
  bar->cornerRadius = 0;
  bar->outlineWidth = 0;
  ui->imaProccesingBar = bar;
  ui->txtCurrentValue = UiLayout::Text("txtCurrentValue", row, at(900, 0, {300, 44}), "", 30);
  const char* gifts[] = {"imaIconGiftGem", "imaIconGiftGold", "imaIconGiftWrench"};
  const char* art[] = {"ui/icon_gem.svg", "ui/icon_gold.svg", "ui/icon_energy.svg"};
  // The three arrays share one order, as the loop pairs them by index. The wrench slot is the one
  // that shows the energy gift.
  eng::Ref<eng::UIImage>* slots[] = {&ui->imaIconGiftGem, &ui->imaIconGiftGold,
                                     &ui->imaIconGiftWrench};
  for (int k = 0; k < 3; ++k) {
    // The icons are 115 apart, at x = 1090, 1205 and 1320.
    eng::UIImage* icon =
        UiLayout::Image(gifts[k], row, at(1090 + float(k) * 115, 14, {56, 56}), {art[k]});
    UiLayout::Text("txtValue", &icon->gameObject(), UiLayout::At({0.5f, 0}, {0, -22}, {120, 40}),
                   "", 30);
    *slots[k] = icon;
  }
  ui->buClaim =
      MenuKit::Button("buClaim", row, UiLayout::At({1, 0.5f}, {-140, 0}, {240, 84}), "CLAIM");
  if (eng::GameObject* label = ui->buClaim->gameObject().Find("txtLabel"))
    ui->txtClaim = label->GetComponent<eng::UIText>();
  ui->objNote =
      &UiLayout::Image("objNote", row, UiLayout::At({1, 1}, {-30, -22}, {50, 50}), {"ui/badge.svg"})
           ->gameObject();
  return ui;
}

void MissionTrackUI::Init(int _index, const MissionData* _data) {
  if (txtIndex) txtIndex->text = std::to_string(_index);
  DATA(_data);
}

// The handler reads the record only when tapped, so the row may get its record before or after
// this runs.
void MissionTrackUI::Start() {
  if (buClaim) buClaim->onClick.Add([this] { Claim(); });
}

void MissionTrackUI::DATA(const MissionData* value) {
  // Null is ignored: the row keeps its former record and everything it shows.
  if (!value) return;
  _data = value;
  const float progress = value->fFACTOR();
  const std::pair<const eng::Ref<eng::UIImage>*, int> gifts[] = {
      {&imaIconGiftGem, value->iGiftGem},
      {&imaIconGiftGold, value->iGiftGold},
      {&imaIconGiftWrench, value->iGiftEnergy}};
  // A gift of zero keeps its place in the row, greyed and reading "+0".
  for (auto [icon, amount] : gifts) {
    if (*icon) (*icon)->color = amount > 0 ? ScreenScene::kLit : ScreenScene::kGray;
    if (eng::UIText* t = Label(*icon)) t->text = "+" + std::to_string(amount);
  }
  // Being received matters only once the progress is full. Below 1 the button is grey and the note
  // hidden in either case; from 1 on, the flag decides between a lit "CLAIM" with the note and a
  // grey "RECEIVED" without it.
  const bool received = value->isReceived();
  if (progress >= 1 && received) {
    if (txtClaim) {
      txtClaim->text = "RECEIVED";
      txtClaim->color = kReceivedLabel;
    }
    if (buClaim) ScreenScene::Tint(*buClaim, false);
    if (objNote) objNote->SetActive(false);
  } else if (progress >= 1) {
    if (txtClaim) {
      txtClaim->text = "CLAIM";
      txtClaim->color = UiLayout::kText;
    }
    if (buClaim) ScreenScene::Tint(*buClaim, true);
    if (objNote) objNote->SetActive(true);
  } else {
    if (buClaim) ScreenScene::Tint(*buClaim, false);
    if (objNote) objNote->SetActive(false);
  }
  // Clamped for the bar alone: a progress of 1.5 fills it to 1, while the text beside it still
  // shows the real value against the target.
  if (imaProccesingBar) imaProccesingBar->fillAmount = std::clamp(progress, 0.f, 1.f);
  if (imaIcon) imaIcon->sprite = value->sprIcon;
  if (txtName) txtName->text = value->strName;
  if (txtContent) txtContent->text = value->GetContent();
  if (txtCurrentValue)
    txtCurrentValue->text =
        ScreenScene::Number(value->GetCurrentValue()) + "/" + std::to_string(value->iTargetValue);
}

void MissionTrackUI::Claim() {
  MenuKit::PlayClick();
  // The conditions are tested here again and do not rely on the button being grey.
  if (!_data || _data->isReceived()) return;
  if (_data->fFACTOR() >= 1) {
    _data->Claim();
    // Asked again after the claim, so that only a claim that took effect is logged.
    if (_data->isReceived())
      if (TheFirebaseManager* analytics = TheFirebaseManager::GetInstance())
        analytics->LogMissionGift(_data->strID);
    DATA(_data);
  }
  // Also runs after a tap on an unfinished mission. A received or missing one has already returned
  // above.
  if (MainCode_Mission* screen = MainCode_Mission::GetInstance()) screen->UpdateUiStatus();
}

// A row without a record gives a JSON null. The texts are the ones on show, and progress is the
// bar's fill, so it stays between 0 and 1 once DATA has set it.
nlohmann::json MissionTrackUI::State() const {
  if (!_data) return nlohmann::json();
  return {{"index", txtIndex ? txtIndex->text : ""},
          {"mission", _data->strID},
          {"name", txtName ? txtName->text : ""},
          {"content", txtContent ? txtContent->text : ""},
          {"value", txtCurrentValue ? txtCurrentValue->text : ""},
          {"progress", imaProccesingBar ? imaProccesingBar->fillAmount : 0.f},
          {"button", txtClaim ? txtClaim->text : ""},
          {"claimLit", ScreenScene::Lit(buClaim.get())},
          {"note", objNote && objNote->activeSelf()},
          {"gifts",
           {{"gem", Label(imaIconGiftGem) ? Label(imaIconGiftGem)->text : ""},
            {"gold", Label(imaIconGiftGold) ? Label(imaIconGiftGold)->text : ""},
            {"energy", Label(imaIconGiftWrench) ? Label(imaIconGiftWrench)->text : ""}}}};
}
