/*
 * Builds the tower shop panel and handles its purchases. Build creates a grid with one button per
 * TOWER value, and Init then loads catalog data and connects the clicks, so Build has to come
 * first. Buying takes two clicks: the first ticks a button and shows the tower's details, the
 * second pays and builds on the chosen site. UpdateUI recolours the buttons from the current gold
 * and level.
 */
#include "battle/flow/BuyingTowerUI.h"

#include <iterator>
#include <string>

#include "audio/TheAudioManager.h"
#include "battle/flow/PanelPlacement.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/level/TheLevel.h"
#include "battle/towers/TowerPos.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UiLayout.h"

namespace {

using TOWER = TheEnumManager::TOWER;
using SOUND = TheAudioManager::SoundManager::SOUND;
using TowerPropertyUI = MainCode_Gameplay::TowerPropertyUI;

constexpr eng::Vec2 kButton{150, 170};
constexpr float kSpacing = 16;
constexpr int kColumns = 4;

// Without a level or player the purse counts as empty.
int Wallet() {
  const TheLevel* level = TheLevel::GetInstance();
  return level && level->thisPlayer ? level->thisPlayer->iMONEY() : 0;
}

int LevelIndex() {
  const TheLevel* level = TheLevel::GetInstance();
  return level ? level->iCurrentLevel() : 0;
}

void Tint(eng::UIGraphic* _graphic, bool _white) {
  if (_graphic) _graphic->color = _white ? TowerPropertyUI::kWhite : TowerPropertyUI::kGrey;
}

}  // namespace

eng::UIImage* MainCode_Gameplay::BuyingTowerUI::BuyingUI::imaBG() const {
  return buBuying ? buBuying->gameObject().GetComponent<eng::UIImage>() : nullptr;
}

void MainCode_Gameplay::BuyingTowerUI::BuyingUI::isSHOW_INFO(bool value) {
  isShowInfo = value;
  if (objTicked) objTicked->SetActive(value);
}

// Missing catalog data counts as locked. Buy and UpdateUiStatus rely on this: they use DATA
// without a null check once isLocked is false. An unlock index of 2 locks level indexes 0 and 1
// and opens at 2.
bool MainCode_Gameplay::BuyingTowerUI::BuyingUI::isLocked() const {
  return !DATA || LevelIndex() < DATA->iLEVEL_UNLOCK();
}

void MainCode_Gameplay::BuyingTowerUI::BuyingUI::Init() {
  if (!buBuying) return;
  eng::GameObject& obj = buBuying->gameObject();
  // Price and icon are found by child position, so inserting a widget ahead of them in Build would
  // break this.
  if (obj.childCount() > 0) txtPrice = obj.child(0)->GetComponent<eng::UIText>();
  if (obj.childCount() > 1) imaIcon = obj.child(1)->GetComponent<eng::UIImage>();
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const auto* entry = units ? units->thisTowerManager.Get(eTower) : nullptr;
  DATA = entry ? entry->DATA() : nullptr;
  if (txtPrice) txtPrice->text = DATA ? std::to_string(DATA->iPRICE_TO_BUILD()) : std::string();
  if (imaIcon && entry) imaIcon->sprite = entry->spiIcon;
  if (objLevelUnlock) objLevelUnlock->SetActive(isLocked());
  // Both level numbers start at 0 internally; an unlock index of 2 is shown as level 3.
  if (txtLevelUnlock && DATA)
    txtLevelUnlock->text = "UNLOCK AT LEVEL " + std::to_string(DATA->iLEVEL_UNLOCK() + 1);
}

void MainCode_Gameplay::BuyingTowerUI::BuyingUI::Buy() {
  // Tested on both clicks, so the details of a tower that is locked or too expensive do not open
  // either.
  if (isLocked() || Wallet() < DATA->iPRICE_TO_BUILD()) return;
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  if (!game) return;
  TheAudioManager::SoundManager::Play(SOUND::ui_click);
  TowerPropertyUI& panel = *game->thisTowerPropertyUI;
  BuyingTowerUI& buying = *game->thisBuyingTowerUI;
  TowerPos* site = game->ChosenSite();
  // Already ticked, so this is the confirming click.
  if (isShowInfo) {
    // A site that got busy meanwhile would take the gold and build nothing.
    if (site && !site->isBuilding && !site->TOWER()) {
      TheLevel* level = TheLevel::GetInstance();
      level->thisPlayer->iMONEY(level->thisPlayer->iMONEY() - DATA->iPRICE_TO_BUILD());
      DATA->Build(site);
    }
    // The panels close even when the site turned out to be busy and no gold was spent.
    buying.BUYING_UI(false);
    panel.ACTIVE_UI(false);
    game->HideChoosingCircle();
    return;
  }
  // Clearing all ticks first keeps at most one button ticked, so a second click can only confirm
  // the tower whose details are on show.
  buying.HideAllTick();
  isSHOW_INFO(true);
  if (panel.objUI && site) PanelPlacement::Place(*panel.objUI, site->POS());
  panel.ACTIVE_UI(true);
  panel.isINFO_ONLY(true);
  panel.ShowTowerInfo(DATA, int(TheEnumManager::TOWER_LEVEL::level_1), true);
}

// Locked buttons are grey throughout; for unlocked ones the gold decides the background and icon.
void MainCode_Gameplay::BuyingTowerUI::BuyingUI::UpdateUiStatus() {
  if (isLocked()) {
    Tint(imaBG(), false);
    Tint(imaIcon.get(), false);
    Tint(txtPrice.get(), false);
    return;
  }
  const bool affordable = Wallet() >= DATA->iPRICE_TO_BUILD();
  Tint(imaBG(), affordable);
  Tint(imaIcon.get(), affordable);
}

void MainCode_Gameplay::BuyingTowerUI::Build(eng::GameObject& _safeArea) {
  const int count = int(std::size(eng::EnumNames<TOWER>::names));
  // Rounds up to whole rows: 4 towers give (4 + 3) / 4 = 1 row, 5 give 2.
  const int rows = (count + kColumns - 1) / kColumns;
  eng::UIImage* panel = PanelPlacement::Panel("BuildPanel", _safeArea, kSize);
  eng::GameObject* group = &panel->gameObject();
  objGROUP = group;
  // Centres the grid: four buttons of 150 and three gaps of 16 take 648 of the panel's width, and
  // the rest is split between both sides.
  const float left = (kSize.x - (kButton.x * kColumns + kSpacing * (kColumns - 1))) / 2;
  const float top = (kSize.y - (kButton.y * float(rows) + kSpacing * float(rows - 1))) / 2;
  for (int i = 0; i < count; ++i) {
    const TOWER kind = TOWER(i);
    const float x = left + (kButton.x + kSpacing) * float(i % kColumns) + kButton.x / 2;
    // Positions are button centres measured from the panel's top left corner, with y negative
    // going down. Button 5 sits in column 1 of row 1, at x = left + 166 + 75 and y = -top - 186 -
    // 85.
    const float y = -top - (kButton.y + kSpacing) * float(i / kColumns) - kButton.y / 2;
    eng::UIButton* bu =
        UiLayout::IconButton("buTower_" + std::string(eng::EnumName(kind)), group,
                             UiLayout::At({0, 1}, {x, y}, kButton), {"ui/slot.svg"});
    eng::GameObject* obj = &bu->gameObject();
    // Child 0 the price, child 1 the icon: the order Init reads them in.
    eng::UIText* price = UiLayout::Text(
        "txtPrice", obj, UiLayout::At({0.5f, 0}, {24, 28}, {92, 40}), "", 32, UiLayout::kTitle);
    price->alignment = eng::UIText::HAlign::left;
    UiLayout::Image("imaIcon", obj, UiLayout::At({0.5f, 1}, {0, -62}, {104, 104}), {});
    UiLayout::Image("imaCoin", obj, UiLayout::At({0.5f, 0}, {-46, 28}, {42, 42}),
                    {"ui/icon_gold.svg"});
    eng::UIImage* tick = UiLayout::Image(
        "objTicked", obj, UiLayout::At({1, 1}, {-14, -14}, {54, 54}), {"ui/tick.svg"});
    eng::UIImage* lock =
        UiLayout::Panel("objLevelUnlock", obj, UiLayout::Fill(6), eng::Color::Rgb(14, 18, 16, 190));
    lock->outlineWidth = 0;
    lock->cornerRadius = 16;
    // Lets clicks pass through to the button underneath, where Buy turns locked towers away.
    lock->raycastTarget = false;
    // Padlock and level above the price row, so the greyed price still reads beneath them.
    UiLayout::Image("imaLock", &lock->gameObject(), UiLayout::At({0.5f, 1}, {0, -36}, {52, 52}),
                    {"ui/lock.svg"});
    eng::UIText* unlock =
        UiLayout::Text("txtLevelUnlock", &lock->gameObject(),
                       UiLayout::At({0.5f, 1}, {0, -88}, {140, 52}), "", 22, UiLayout::kTitle);
    tick->gameObject().SetActive(false);
    BuyingUI b;
    b.eTower = kind;
    b.buBuying = bu;
    b.objTicked = &tick->gameObject();
    b.objLevelUnlock = &lock->gameObject();
    b.txtLevelUnlock = unlock;
    // The entry is stored without its catalog data, price text or icon; Init fills those in.
    LIST_BUYING_BUTTON.push_back(b);
  }
  group->SetActive(false);
}

bool MainCode_Gameplay::BuyingTowerUI::BUYING_UI() const {
  return objGROUP && objGROUP->activeSelf();
}

// Opening moves the panel to the chosen site before showing it. Ticks are cleared on opening, not
// on closing, so a tower ticked last time again needs two clicks.
void MainCode_Gameplay::BuyingTowerUI::BUYING_UI(bool value) {
  if (value && objGROUP) {
    const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
    if (const TowerPos* site = game ? game->ChosenSite() : nullptr)
      PanelPlacement::Place(*objGROUP, site->POS());
  }
  if (objGROUP) objGROUP->SetActive(value);
  if (value) HideAllTick();
}

void MainCode_Gameplay::BuyingTowerUI::Init() {
  for (BuyingUI& b : LIST_BUYING_BUTTON) {
    b.Init();
    // Connected on the first Init only: a second handler would run Buy twice per click, ticking
    // and purchasing at once. The handler keeps a reference to the list element, so entries must
    // not be added or moved afterwards.
    if (!initialised_ && b.buBuying) b.buBuying->onClick.Add([&b] { b.Buy(); });
  }
  initialised_ = true;
  BUYING_UI(false);
  // Needs the DATA and icons set by the loop above.
  UpdateUI();
}

// Has to be called again when the gold changes, since the colours are not computed anywhere else.
void MainCode_Gameplay::BuyingTowerUI::UpdateUI() {
  for (BuyingUI& b : LIST_BUYING_BUTTON) b.UpdateUiStatus();
}

void MainCode_Gameplay::BuyingTowerUI::HideAllTick() {
  for (BuyingUI& b : LIST_BUYING_BUTTON) b.isSHOW_INFO(false);
}
