/*
 * Fills and drives the tower panel, either for a built tower or for a kind still to be built.
 * Build lays out the hidden widgets and must run before Init, which connects the buttons.
 * TOWER(value) selects a tower, places the panel near it and passes its data to ShowTowerInfo,
 * which writes the texts and stores the prices. SetButton later charges or pays those stored
 * prices through the battle wallet, so they must be refreshed whenever the level changes. While
 * the panel is open with a tower, Update refreshes hit points and button tints; closing the panel
 * drops the selection.
 */
#include "battle/flow/TowerPropertyUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/TheAudioManager.h"
#include "battle/flow/PanelPlacement.h"
#include "battle/level/TheLevel.h"
#include "battle/towers/Tower.h"
#include "core/TheEventManager.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StdCompat.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UiLayout.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;
using ATTACK_MODE = TheEnumManager::TOWER_ACTACK_MODE;
using TARGET_OF_TOWER = TheEnumManager::TARGET_OF_TOWER;
using TOWER_LEVEL = TheEnumManager::TOWER_LEVEL;

void Click() {
  TheAudioManager::SoundManager::Play(SOUND::ui_click);
}

// With no level or no player the wallet reads as 0, so an action with a positive price is refused.
int Wallet() {
  const TheLevel* level = TheLevel::GetInstance();
  return level && level->thisPlayer ? level->thisPlayer->iMONEY() : 0;
}

// The delta is signed: negative pays, positive earns. The wallet floors at 0 and reports no
// shortage, so a caller that spends has to compare the price with Wallet() first.
void SpendOrEarn(int _delta) {
  TheLevel* level = TheLevel::GetInstance();
  if (level && level->thisPlayer) level->thisPlayer->iMONEY(level->thisPlayer->iMONEY() + _delta);
}

// A missing label is skipped, so the panel's setters also work before Build has made the widgets.
void SetText(const eng::Ref<eng::UIText>& _txt, std::string _value) {
  if (_txt) _txt->text = std::move(_value);
}

// This changes the colour and nothing else: a grey button still receives presses, which is why
// SetButton repeats the checks itself.
void Tint(eng::UIGraphic* _graphic, bool _white) {
  using UI = MainCode_Gameplay::TowerPropertyUI;
  if (_graphic) _graphic->color = _white ? UI::kWhite : UI::kGrey;
}

// Looks at direct children and returns the first text found, which for a CaptionButton is its
// caption. Null when there is no button or no text child.
eng::UIText* ChildText(const eng::UIButton* _bu) {
  if (!_bu) return nullptr;
  const eng::GameObject& obj = _bu->gameObject();
  for (size_t i = 0; i < obj.childCount(); ++i)
    if (auto* t = obj.child(i)->GetComponent<eng::UIText>()) return t;
  return nullptr;
}

// A picture button with a caption under the picture, inside the button's rectangle.
eng::UIButton* CaptionButton(const std::string& _name, eng::GameObject* _parent,
                             const UiLayout::Place& _place, const std::string& _sprite,
                             const std::string& _caption, float _iconSize) {
  eng::UIButton* bu = UiLayout::IconButton(_name, _parent, _place, {_sprite});
  eng::GameObject* obj = &bu->gameObject();
  // The picture keeps its square; the caption sits below it.
  auto* rt = obj->GetComponent<eng::RectTransform>();
  // The full size is copied before sizeDelta is overwritten, as the caption still needs it. For a
  // 130 by 110 place and a 72 icon, 38 units remain: the picture moves up 19 to the top of the
  // place, and the caption gets a 130 by 38 box directly below it.
  const eng::Vec2 size = rt->sizeDelta;
  rt->sizeDelta = {_iconSize, _iconSize};
  rt->anchoredPosition.y += (size.y - _iconSize) * 0.5f;
  // The first two letters of the button's name are dropped, so "buModeNearestTarget" gets a label
  // named "txtModeNearestTarget". A name shorter than two characters would make substr throw.
  UiLayout::Text(
      "txt" + _name.substr(2), obj,
      UiLayout::At({0.5f, 0}, {0, -(size.y - _iconSize) * 0.5f}, {size.x, size.y - _iconSize}),
      _caption, 22)
      ->bestFit = true;
  return bu;
}

}  // namespace

std::string MainCode_Gameplay::TowerPropertyUI::FloatText(float _value) {
  return eng::ShownFloatText(_value);
}

void MainCode_Gameplay::TowerPropertyUI::Build(eng::GameObject& _safeArea) {
  eng::UIImage* panel = PanelPlacement::Panel("TowerPanel", _safeArea, kSize);
  eng::GameObject* ui = &panel->gameObject();
  objUI = ui;
  const float w = kSize.x;

  // Header: level badge, name, level.
  imaLevel = UiLayout::Image("imaLevel", ui, UiLayout::At({0, 1}, {70, -68}, {88, 88}),
                             {"ui/tower_level_1.svg"});
  txtName = UiLayout::Text("txtName", ui, UiLayout::At({0, 1}, {300, -48}, {380, 56}), "", 44,
                           UiLayout::kTitle);
  txtName->alignment = eng::UIText::HAlign::left;
  txtName->bestFit = true;
  txtLevel = UiLayout::Text("txtLevel", ui, UiLayout::At({0, 1}, {300, -98}, {380, 40}), "", 30);
  txtLevel->alignment = eng::UIText::HAlign::left;

  // Hit points.
  UiLayout::Panel("HpBack", ui, UiLayout::At({0.5f, 1}, {0, -150}, {w - 48, 44}),
                  UiLayout::kPanelInner);
  // The bar lies centred on its backing, 500 by 32 on 512 by 44, which leaves a rim of 6 units on
  // each side. Update and ShowTowerInfo change its fillAmount, not its size.
  eng::UIImage* hp = UiLayout::Panel("imaHP", ui, UiLayout::At({0.5f, 1}, {0, -150}, {w - 60, 32}),
                                     eng::Color::Rgb(98, 190, 70));
  hp->outlineWidth = 0;
  hp->cornerRadius = 12;
  hp->raycastTarget = false;
  imaHP = hp;
  txtCurrenHp =
      UiLayout::Text("txtCurrenHp", ui, UiLayout::At({0.5f, 1}, {0, -150}, {w - 60, 40}), "", 28);

  // Statistics on the left, the kinds it can attack on the right.
  auto stat = [&](const char* name, float y) {
    // Places give the centre of a box, so 36 + 190 puts the left edge of a 380 wide label 36 units
    // from the panel's side.
    eng::UIText* t = UiLayout::Text(name, ui, UiLayout::At({0, 1}, {36 + 190, y}, {380, 40}), "",
                                    30, UiLayout::kText, false);
    t->alignment = eng::UIText::HAlign::left;
    t->bestFit = true;
    return t;
  };
  txtDamage = stat("txtDamage", -208);
  txtBaseHp = stat("txtBaseHp", -250);
  txtRange = stat("txtRange", -292);
  txtReloadTime = stat("txtReloadTime", -334);
  imaSoldier = UiLayout::Image("imaSoldier", ui, UiLayout::At({1, 1}, {-56, -214}, {60, 60}),
                               {"ui/target_soldier.svg"});
  imaTank = UiLayout::Image("imaTank", ui, UiLayout::At({1, 1}, {-56, -272}, {60, 60}),
                            {"ui/target_tank.svg"});
  imaAirforce = UiLayout::Image("imaAirforce", ui, UiLayout::At({1, 1}, {-56, -330}, {60, 60}),
                                {"ui/target_aircraft.svg"});

  // Target modes.
  const float modeW = (w - 40) / 4;
  auto mode = [&](const char* name, int i, const char* sprite, const char* caption) {
    // The panel is 560 wide, so modeW is (560 - 40) / 4 = 130 and the cell centres fall at 85,
    // 215, 345 and 475, with 20 units free at both ends.
    return CaptionButton(name, ui,
                         UiLayout::At({0, 1}, {20 + modeW * (float(i) + 0.5f), -430}, {modeW, 110}),
                         sprite, caption, 72);
  };
  buModeNearestTarget = mode("buModeNearestTarget", 0, "ui/target_nearest.svg", "Nearest");
  buModeWeakestTarget = mode("buModeWeakestTarget", 1, "ui/target_weakest.svg", "Weakest");
  buModeStrongestTarget = mode("buModeStrongestTarget", 2, "ui/target_strongest.svg", "Strongest");
  buModeNeadTheExit = mode("buModeNeadTheExit", 3, "ui/target_exit.svg", "Exit");

  // Actions, each with its price under it.
  auto action = [&](const char* name, int i, const char* sprite) {
    // Centres of three equal columns: w / 6 times 1, 3 and 5, about 93, 280 and 467. The price
    // lambda repeats the formula, so the two must change together to keep prices under their
    // buttons.
    eng::UIButton* bu = UiLayout::IconButton(
        name, ui, UiLayout::At({0, 1}, {w / 6 * float(2 * i + 1), -548}, {96, 96}), {sprite});
    return bu;
  };
  auto price = [&](const char* name, int i) {
    const float x = w / 6 * float(2 * i + 1);
    // The coin and the price text join actions_ here, so isINFO_ONLY hides them along with the
    // buttons.
    actions_.push_back(&UiLayout::Image("Coin", ui, UiLayout::At({0, 1}, {x - 46, -626}, {44, 44}),
                                        {"ui/icon_gold.svg"})
                            ->gameObject());
    eng::UIText* t = UiLayout::Text(name, ui, UiLayout::At({0, 1}, {x + 30, -626}, {100, 40}), "",
                                    32, UiLayout::kTitle);
    t->alignment = eng::UIText::HAlign::left;
    actions_.push_back(&t->gameObject());
    return t;
  };
  buUpgrade = action("buUpgrade", 0, "ui/upgrade.svg");
  buSell = action("buSell", 1, "ui/sell.svg");
  buFixHp = action("buFixHp", 2, "ui/repair.svg");
  txtUpgradePrice = price("txtUpgradePrice", 0);
  txtSellPrice = price("txtSellPrice", 1);
  txtFixPrice = price("txtFixPrice", 2);
  // Runs after the buttons above are assigned, since it stores the objects behind them. A new
  // action has to be listed here too, or it would stay visible in information-only mode.
  for (eng::UIButton* b :
       {buModeNearestTarget.get(), buModeWeakestTarget.get(), buModeStrongestTarget.get(),
        buModeNeadTheExit.get(), buUpgrade.get(), buSell.get(), buFixHp.get()})
    actions_.push_back(&b->gameObject());

  // Information-only: a shade over modes and actions, the kind's description on it.
  eng::UIImage* lock =
      UiLayout::Panel("objLock", ui, UiLayout::At({0.5f, 0}, {0, 165}, {w - 24, 318}),
                      eng::Color::Rgb(20, 26, 22, 246));
  lock->outlineWidth = 0;
  objLock = &lock->gameObject();
  // No padlock on it: the kind shown is one the player can build, and a padlock read as locked.
  txtInfo =
      UiLayout::Text("txtInfo", objLock.get(), UiLayout::At({0.5f, 1}, {0, -156}, {w - 64, 270}),
                     "", 28, UiLayout::kText, false);
  txtInfo->alignment = eng::UIText::HAlign::left;
  txtInfo->verticalAlignment = eng::UIText::VAlign::top;
  txtInfo->bestFit = true;

  // A short pop when it opens.
  auto* anim = ui->AddComponent<eng::Animator>();
  // Grows from 85% to full size in 0.12 seconds. ACTIVE_UI plays the first clip in the list, so
  // this one has to stay in front if more are added.
  eng::Animator::Clip open;
  open.name = "open";
  open.scale = {{0, {0.85f, 0.85f, 1}}, {0.12f, {1, 1, 1}}};
  anim->clips.push_back(open);
  ui->SetActive(false);
}

bool MainCode_Gameplay::TowerPropertyUI::ACTIVE_UI() const {
  return objUI && objUI->activeSelf();
}

// Opening plays the pop but selects nothing; closing forgets the tower. After a close, TOWER must
// be called again before the panel can act on one.
void MainCode_Gameplay::TowerPropertyUI::ACTIVE_UI(bool value) {
  if (objUI) objUI->SetActive(value);
  if (value) {
    if (thisAnimator && !thisAnimator->clips.empty())
      thisAnimator->Play(thisAnimator->clips.front().name);
  } else {
    _tower.reset();
    shown_ = nullptr;
  }
}

// Switches the mode and the visible parts but rewrites no text. ShowTowerInfo reads isInfoOnly for
// the hit point line, so set the mode before calling it.
void MainCode_Gameplay::TowerPropertyUI::isINFO_ONLY(bool value) {
  isInfoOnly = value;
  if (objLock) objLock->SetActive(value);
  // A kind not yet built has nothing to act on: its greyed buttons would show through.
  for (const auto& part : actions_)
    if (part) part->SetActive(!value);
}

// Keeps the tower twice: _tower is the reference used for calls, shown_ a bare address that is
// still there once the reference has gone empty. Null clears both and leaves the panel's
// visibility and texts as they are.
void MainCode_Gameplay::TowerPropertyUI::TOWER(Tower* value) {
  _tower = value;
  shown_ = value;
  if (!value) return;
  if (objUI) PanelPlacement::Place(*objUI, value->POS());
  // The last argument is false because a built tower shows its action buttons where the
  // description would be.
  ShowTowerInfo(value->DATA(), int(value->eTOWER_LEVEL()), false);
  ShowModeButtons(value->thisEnemyTarget.TOWER_ATTACK_MODE());
}

// _level is zero-based: 0 is shown as "LEVEL 1". Null data leaves the earlier texts and prices in
// place.
void MainCode_Gameplay::TowerPropertyUI::ShowTowerInfo(const TowerData* _towerData, int _level,
                                                       bool _showTowerContent) {
  if (!_towerData) return;
  const TowerData& d = *_towerData;
  const int L = _level;
  SetText(txtName, d.strName);
  SetText(txtLevel, "LEVEL " + std::to_string(L + 1));
  if (imaLevel)
    if (const TheUnitManager* units = TheUnitManager::GetInstance())
      if (const eng::SpritePath* badge = units->thisTowerLevelSpriteManager.Get(L))
        imaLevel->sprite = *badge;

  // These three members are the amounts SetButton will charge or pay, so the price on screen and
  // the price taken agree. The upgrade part raises the selling price but lowers the repair price.
  iPriceToUpgrade = d.GetPriceToUpgrade(L);
  iPriceToSell = d.GetBasePriceToSell(L) + d.GetUpgradingPriceToSell(L);
  iPriceToFixHp = d.GetBasePriceToFix(L) - d.GetUpgradingPriceToFix(L);
  SetText(txtUpgradePrice, std::to_string(iPriceToUpgrade));
  SetText(txtSellPrice, std::to_string(iPriceToSell));
  SetText(txtFixPrice, std::to_string(iPriceToFixHp));

  SetText(txtDamage, "Damage " + std::to_string(d.GetDamage(L)) + "hp/atk");
  SetText(txtBaseHp, "Base HP " + std::to_string(d.GetHp(L)));
  SetText(txtRange, "Range " + FloatText(d.GetRange(L)) + "m");
  // The figure is a time in seconds, so the upgrade part is subtracted: a base of 1.5 with an
  // upgrade part of 0.5 reads "Attack Speed 1s".
  SetText(
      txtReloadTime,
      "Attack Speed " + FloatText(d.GetBaseActtackSpeed(L) - d.GetUpgradingAttackSpeed(L)) + "s");
  SetText(txtInfo, _showTowerContent ? d.strContent : std::string());

  // A kind not yet built has no live hit points, so the bar is full and both numbers are the first
  // level's: 100 gives "HP 100/100". For a built tower Update writes this line.
  if (isInfoOnly) {
    if (imaHP) imaHP->fillAmount = 1;
    const std::string full = std::to_string(d.GetHp(int(TOWER_LEVEL::level_1)));
    SetText(txtCurrenHp, "HP " + full + "/" + full);
  }

  // Soldier and tank share the ground flag, since the data separates only ground from air.
  auto targets = [&](bool _ground, bool _air) {
    Tint(imaSoldier.get(), _ground);
    Tint(imaTank.get(), _ground);
    Tint(imaAirforce.get(), _air);
  };
  switch (d.eTargetOfTower) {
    case TARGET_OF_TOWER::only_infantry:
      targets(true, false);
      break;
    case TARGET_OF_TOWER::only_airforce:
      targets(false, true);
      break;
    case TARGET_OF_TOWER::all:
      targets(true, true);
      break;
  }
}

void MainCode_Gameplay::TowerPropertyUI::Update() {
  Tower* tower = _tower.get();
  if (!ACTIVE_UI()) return;
  // A tower removed without its event reaching us still takes its panel with it.
  if (!tower) {
    if (shown_) ACTIVE_UI(false);
    return;
  }
  const Hp& hp = tower->thisTowerHp;
  // The bar is held within 0 to 1, while the text below shows the stored values unclamped.
  if (imaHP) imaHP->fillAmount = std::clamp(hp.fFACTOR(), 0.f, 1.f);
  SetText(txtCurrenHp, "HP " + FloatText(hp.fCurrentValue) + "/" + FloatText(hp.fOrignalValue));
  UpdateUiStatus();
}

// Runs from Update, so the tints follow gold earned or damage taken while the panel is open.
// Repair needs both enough gold and some damage.
void MainCode_Gameplay::TowerPropertyUI::UpdateUiStatus() {
  const int money = Wallet();
  if (buUpgrade)
    Tint(buUpgrade->gameObject().GetComponent<eng::UIImage>(), money >= iPriceToUpgrade);
  const bool damaged = _tower && _tower->thisTowerHp.fFACTOR() < 1;
  if (buFixHp)
    Tint(buFixHp->gameObject().GetComponent<eng::UIImage>(), money >= iPriceToFixHp && damaged);
}

// The order is a contract: SetButton casts a button's position to ATTACK_MODE and ShowModeButtons
// compares it with the mode's number. Reordering this list without the enum would select a
// different mode from the one pressed.
std::array<eng::UIButton*, 4> MainCode_Gameplay::TowerPropertyUI::ModeButtons() const {
  return {buModeNearestTarget.get(), buModeWeakestTarget.get(), buModeStrongestTarget.get(),
          buModeNeadTheExit.get()};
}

// Lights the button whose position equals the mode, so 2 lights "Strongest". If the tower's kind
// does not allow choosing, or no tower is selected, the four buttons turn grey.
void MainCode_Gameplay::TowerPropertyUI::ShowModeButtons(ATTACK_MODE _mode) {
  const bool allowed = _tower && _tower->DATA() && _tower->DATA()->ALLOW_CHOOSING_ATTACK_MODES();
  const auto buttons = ModeButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    const bool white = allowed && int(i) == int(_mode);
    Tint(buttons[i]->gameObject().GetComponent<eng::UIImage>(), white);
    Tint(ChildText(buttons[i]), white);
  }
}

// Finds the action by comparing button addresses. An action that cannot apply returns early
// without the click sound, while a press that fails for lack of gold still clicks.
void MainCode_Gameplay::TowerPropertyUI::SetButton(eng::UIButton* _bu) {
  Tower* tower = _tower.get();
  const auto modes = ModeButtons();
  const auto mode = std::find(modes.begin(), modes.end(), _bu);
  if (_bu == buUpgrade.get()) {
    if (!tower || tower->eTOWER_LEVEL() == TOWER_LEVEL::level_7) return;
    if (Wallet() >= iPriceToUpgrade) {
      // Payment comes first, while iPriceToUpgrade still holds the price that was shown. Selecting
      // the same tower again then loads the new level's statistics and its next prices.
      SpendOrEarn(-iPriceToUpgrade);
      tower->Upgrade();
      TOWER(tower);
    }
  } else if (_bu == buSell.get()) {
    if (!tower) return;
    // The price is paid from the stored member before the tower goes. Clearing the selection and
    // closing both tolerate an empty selection, so it does no harm if a destroy event has already
    // closed the panel by then.
    SpendOrEarn(iPriceToSell);
    tower->Sell();
    TOWER(nullptr);
    ACTIVE_UI(false);
  } else if (_bu == buFixHp.get()) {
    // At full hit points nothing is charged.
    if (!tower || tower->thisTowerHp.fFACTOR() == 1) return;
    if (Wallet() >= iPriceToFixHp) {
      SpendOrEarn(-iPriceToFixHp);
      tower->RepairFullHp(false);
    }
  } else if (mode != modes.end() && _bu) {
    if (!tower || !tower->DATA() || !tower->DATA()->ALLOW_CHOOSING_ATTACK_MODES()) return;
    // The position in the list becomes the mode: the exit button is at position 3, giving
    // ATTACK_MODE(3).
    const auto m = ATTACK_MODE(int(mode - modes.begin()));
    tower->thisEnemyTarget.TOWER_ATTACK_MODE(m);
    ShowModeButtons(m);
  }
  Click();
}

// Safe to repeat for the handlers: connected_ keeps them from being added twice, which would make
// one press pay for two upgrades. Because the flag is set on the first call, buttons built after
// it would not be connected.
void MainCode_Gameplay::TowerPropertyUI::Init() {
  if (objUI) thisAnimator = objUI->GetComponent<eng::Animator>();
  if (!connected_) {
    connected_ = true;
    for (eng::UIButton* bu :
         {buUpgrade.get(), buSell.get(), buFixHp.get(), buModeNearestTarget.get(),
          buModeWeakestTarget.get(), buModeStrongestTarget.get(), buModeNeadTheExit.get()})
      if (bu) bu->onClick.Add([this, bu] { SetButton(bu); });
  }
  isINFO_ONLY(false);
  ACTIVE_UI(false);
}

void MainCode_Gameplay::TowerPropertyUI::OnEnable() {
  // The event is static and keeps this subscriber until OnDisable removes the same object and
  // method pair, so the two calls must stay matched.
  TheEventManager::OnDetroyTower.Subscribe(this, &TowerPropertyUI::HandleOnDestroyTower);
}

void MainCode_Gameplay::TowerPropertyUI::OnDisable() {
  TheEventManager::OnDetroyTower.Unsubscribe(this, &TowerPropertyUI::HandleOnDestroyTower);
}

// Compares addresses without touching the tower, which may already be going away. The null check
// matters because shown_ is null while a kind to build is on display, and a null event would
// otherwise match it.
void MainCode_Gameplay::TowerPropertyUI::HandleOnDestroyTower(Tower* _tower_) {
  if (_tower_ && shown_ == _tower_) ACTIVE_UI(false);
}
