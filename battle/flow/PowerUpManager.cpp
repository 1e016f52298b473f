/*
 * Runs the power-up bag: its layout, the count and reload timer of each button, and the waiting
 * state between choosing a power-up and using it. A click on an unlocked button records it in
 * CURRENT and starts the waiting; the effect goes through DATA->Active, either at once or from a
 * later tap on the map. When PowerUpEffects::UsedHook is called, the count drops, the reload
 * restarts and the waiting ends. Build has to fill LIST_POWER_UP before Init, since Init ties
 * click handlers to the addresses of the list's elements.
 */
#include "battle/flow/PowerUpManager.h"

#include <algorithm>
#include <string>

#include "audio/TheAudioManager.h"
#include "battle/towers/PowerUpEffects.h"
#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UiLayout.h"

namespace {

using POWER_UP = TheEnumManager::POWER_UP;
using PowerUpManager = MainCode_Gameplay::PowerUpManager;

constexpr float kMargin = 24;
constexpr float kBag = 124;
constexpr float kButton = 116;
constexpr float kGap = 24;
constexpr float kPad = 22;
constexpr eng::Color kGroupBack = eng::Color::Rgb(36, 44, 38);
constexpr eng::Color kGrey = eng::Color::Rgb(110, 110, 110);
constexpr eng::Color kShade = eng::Color::Rgb(10, 12, 10, 220);
// The order of the buttons in the group, from left to right.
constexpr POWER_UP kOrder[] = {POWER_UP::freeze, POWER_UP::big_bomb, POWER_UP::hell_fire,
                               POWER_UP::more_heart};

void PlayClick() {
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_click);
}

// A button holds no link to its owner, so it finds the manager through the running game. The
// result is null when there is no game.
PowerUpManager* Manager() {
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  return game ? game->thisPowerUpManager.get() : nullptr;
}

// Freeze and the big bomb land where the player taps; the others act on the whole map.
bool NeedsTarget(POWER_UP _powerup) {
  return _powerup == POWER_UP::freeze || _powerup == POWER_UP::big_bomb;
}

}  // namespace

// ---- PowerUpButton ----

bool PowerUpManager::PowerUpButton::isUnlocked() const {
  // With 3 owned and 2 seconds of reload left the button is locked, and so is a reloaded one with
  // 0 owned.
  return fCountTimeReload <= 0 && iNUMBER() > 0;
}

int PowerUpManager::PowerUpButton::iNUMBER() const {
  return DATA ? DATA->iNUMBER() : 0;
}

void PowerUpManager::PowerUpButton::iNUMBER(int value) {
  // Negative counts become 0. A real change, up or down, restarts the full reload, while setting
  // the same number only redraws: 3 to 2 starts the timer, 2 to 2 does not.
  value = std::max(value, 0);
  if (DATA && value != DATA->iNUMBER()) {
    DATA->iNUMBER(value);
    fCountTimeReload = DATA->fTIME_RELOAD();
  }
  UpdateUI();
}

void PowerUpManager::PowerUpButton::Init() {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  DATA = units ? units->thisPowerUpManager.Get(ePowerUp) : nullptr;
  // Setting the count to itself redraws the label and the tint, and stores 0 if the record held a
  // negative count. The timer is set afterwards in either case, so a power-up with a reload time
  // starts out locked.
  iNUMBER(iNUMBER());
  fCountTimeReload = DATA ? DATA->fTIME_RELOAD() : 0;
  // The handler keeps this button's address, so LIST_POWER_UP must not grow or be rebuilt
  // afterwards. The flag stops a second Init from adding the handler again, which would run
  // Clicked twice for one tap.
  if (!connected_ && buPower) {
    connected_ = true;
    buPower->onClick.Add([this] { Clicked(); });
  }
  if (DATA && buPower)
    if (auto* image = buPower->gameObject().GetComponent<eng::UIImage>())
      image->sprite = DATA->sprIcon;
  // The shade takes the icon's outline, so the sweep follows the picture.
  if (DATA && imaBlack) imaBlack->sprite = DATA->sprIcon;
  Update();
}

void PowerUpManager::PowerUpButton::Clicked() {
  PlayClick();
  if (!isUnlocked()) return;
  PowerUpManager* manager = Manager();
  if (!manager) return;
  // Has to be set before a map tap can arrive, because player input looks the button up by
  // CURRENT.
  manager->CURRENT = ePowerUp;
  if (manager->objTextHint && DATA)
    if (auto* label = manager->objTextHint->GetComponentInChildren<eng::UIText>(true))
      label->text = "Tap the map to drop " + DATA->strName;
  // Waiting starts before the effect, even for a power-up that acts at once. The used hook ends
  // the waiting and flips the group; if it ran first, this call would leave the bag waiting with
  // nothing left to drop.
  manager->WAITTING_FOR_PLAYER_INPUT(true);
  if (NeedsTarget(ePowerUp)) {
    if (DATA) manager->SetSpriteForButtonBag(DATA->sprIcon);
  } else {
    // No target is needed, so the origin is passed in place of a tapped point.
    Active({0, 0});
  }
}

void PowerUpManager::PowerUpButton::Active(eng::Vec2 _pos) {
  if (DATA) DATA->Active(_pos);
}

void PowerUpManager::PowerUpButton::Used() {
  iNUMBER(iNUMBER() - 1);
  // An empty path brings back the bag's own icon.
  if (PowerUpManager* manager = Manager()) manager->SetSpriteForButtonBag({});
}

void PowerUpManager::PowerUpButton::UpdateUI() {
  // The grey tint depends on the count alone; a running reload shows only in the shade.
  const bool none = iNUMBER() <= 0;
  if (txtValue) txtValue->text = none ? "+" : std::to_string(iNUMBER());
  if (buPower)
    if (auto* image = buPower->gameObject().GetComponent<eng::UIImage>())
      image->color = none ? kGrey : eng::Color::White();
}

void PowerUpManager::PowerUpButton::Update() {
  // The last step can take the timer a little below 0, which isUnlocked and the shade both treat
  // as finished.
  if (fCountTimeReload > 0) fCountTimeReload -= eng::Time::deltaTime();
  if (!imaBlack) return;
  const float full = DATA ? DATA->fTIME_RELOAD() : 0;
  // The share of the reload still to run: 5 left of 20 gives 0.25. Testing full first avoids
  // dividing by zero when there is no record or no reload time.
  imaBlack->fillAmount =
      full > 0 && fCountTimeReload > 0 ? std::clamp(fCountTimeReload / full, 0.0f, 1.0f) : 0;
}

// ---- PowerUpManager ----

void PowerUpManager::Build(eng::GameObject& _safeArea) {
  eng::GameObject* root = UiLayout::Object("PowerUps", &_safeArea, UiLayout::Fill());

  // 4 * 116 + 3 * 24 + 2 * 22 = 580 units. The 4 and the 3 match the length of kOrder, so adding a
  // power-up there means changing them too.
  const float groupWidth = 4 * kButton + 3 * kGap + 2 * kPad;
  eng::UIImage* group = UiLayout::Panel("Group", root,
                                        {.anchorMin = {1, 0},
                                         .anchorMax = {1, 0},
                                         .position = {-kMargin - kBag - kGap, kMargin},
                                         .size = {groupWidth, kButton + 2 * kPad + 34},
                                         .pivot = {1, 0}},
                                        kGroupBack);
  group->raycastTarget = true;  // a tap between the buttons stays on the panel
  objPowerUpButtonGroup = &group->gameObject();

  // Emptied first, so that building again does not list a power-up twice.
  LIST_POWER_UP.clear();
  // The first centre is at 22 + 58 = 80 and the step is 140, giving 80, 220, 360 and 500. The last
  // button ends at 558, which leaves the same 22 units of padding on the right.
  float x = kPad + kButton / 2;
  for (POWER_UP p : kOrder) {
    PowerUpButton b;
    b.ePowerUp = p;
    const std::string name = "buPower_" + std::string(eng::EnumName(p));
    const TheUnitManager* units = TheUnitManager::GetInstance();
    const PowerUpData* data = units ? units->thisPowerUpManager.Get(p) : nullptr;
    const eng::SpritePath icon = data ? data->sprIcon : eng::SpritePath{};
    b.buPower = UiLayout::IconButton(name, &group->gameObject(),
                                     {.anchorMin = {0, 1},
                                      .anchorMax = {0, 1},
                                      .position = {x, -kPad - kButton / 2},
                                      .size = {kButton, kButton}},
                                     icon);
    eng::GameObject& bu = b.buPower->gameObject();
    eng::UIImage* shade = UiLayout::Image("imaBlack", &bu, UiLayout::Fill(), icon);
    shade->color = kShade;
    shade->fillMethod = eng::UIImage::FillMethod::radial360;
    b.imaBlack = shade;
    // The count sits on a small dark badge at the lower right of the icon.
    eng::UIImage* badge = UiLayout::Panel("imaBadge", &bu,
                                          {.anchorMin = {1, 0},
                                           .anchorMax = {1, 0},
                                           .position = {6, -6},
                                           .size = {58, 44},
                                           .pivot = {1, 0}},
                                          UiLayout::kPanelInner);
    badge->cornerRadius = 20;
    badge->raycastTarget = false;
    b.txtValue = UiLayout::Text("txtValue", &badge->gameObject(), UiLayout::Fill(4), "0", 30);
    b.txtValueToAdd = UiLayout::Text("txtValueToAdd", &bu,
                                     {.anchorMin = {0.5f, 0},
                                      .anchorMax = {0.5f, 0},
                                      .position = {0, -22},
                                      .size = {kButton, 30}},
                                     "", 24, UiLayout::kTitle);
    // The name under the icon, so the four can be told apart at a glance.
    if (data) {
      eng::UIText* label = UiLayout::Text("txtName", &bu,
                                          {.anchorMin = {0.5f, 0},
                                           .anchorMax = {0.5f, 0},
                                           .position = {0, -22},
                                           .size = {kButton + kGap, 30}},
                                          data->strName, 20, UiLayout::kText);
      label->bestFit = false;  // one size for all four names
      label->wrap = false;
    }
    // The list stores a copy, so the references above must be filled in before this.
    LIST_POWER_UP.push_back(b);
    x += kButton + kGap;
  }

  // The centre lies 24 + 62 = 86 units in from the right and bottom edges. The bag's left side is
  // then 148 units in, and the group ends at 172, one kGap away.
  buBag = UiLayout::IconButton(
      "buBag", root, UiLayout::At({1, 0}, {-kMargin - kBag / 2, kMargin + kBag / 2}, {kBag, kBag}),
      sprBag);
  imaBagIcon = buBag->gameObject().GetComponent<eng::UIImage>();
  eng::GameObject* close =
      &UiLayout::Image(
           "imaClose", &buBag->gameObject(),
           {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-6, -6}, .size = {56, 56}},
           {"ui/close.svg"})
           ->gameObject();
  close->SetActive(false);
  objBagCloseIcon = close;

  eng::UIImage* hint = UiLayout::Panel("txtHint", root,
                                       {.anchorMin = {0.5f, 1},
                                        .anchorMax = {0.5f, 1},
                                        .position = {0, -kMargin - 110},
                                        .size = {760, 76},
                                        .pivot = {0.5f, 1}},
                                       kGroupBack);
  hint->cornerRadius = 38;
  hint->raycastTarget = false;
  UiLayout::Text("txtLabel", &hint->gameObject(), UiLayout::Fill(10),
                 "Tap the map to drop the power-up", 38, UiLayout::kTitle);
  objTextHint = &hint->gameObject();
  hint->gameObject().SetActive(false);
}

bool PowerUpManager::POWER_UP_UI() const {
  return objPowerUpButtonGroup && objPowerUpButtonGroup->activeSelf();
}

void PowerUpManager::POWER_UP_UI(bool value) {
  if (objPowerUpButtonGroup) objPowerUpButtonGroup->SetActive(value);
}

void PowerUpManager::WAITTING_FOR_PLAYER_INPUT(bool value) {
  isWaitingForPlayerInput = value;
  if (objBagCloseIcon) objBagCloseIcon->SetActive(value);
  // The group is flipped here, not set from value. From an open group, the start of waiting closes
  // it and the end opens it again. A caller that needs a certain state has to set it afterwards,
  // as SetButton does when cancelling.
  POWER_UP_UI(!POWER_UP_UI());
  if (objTextHint) objTextHint->SetActive(value);
}

void PowerUpManager::SetSpriteForButtonBag(const eng::SpritePath& _spr) {
  if (imaBagIcon) imaBagIcon->sprite = _spr.empty() ? sprBag : _spr;
}

// The pointer leads into the vector, so it is good only until the list changes.
PowerUpManager::PowerUpButton* PowerUpManager::Get(POWER_UP _powerup) {
  for (PowerUpButton& b : LIST_POWER_UP)
    if (b.ePowerUp == _powerup) return &b;
  return nullptr;
}

void PowerUpManager::HandOnPowerUpActived(POWER_UP, eng::Vec2, float) {}

void PowerUpManager::HandleOnUpdatePlayerGem() {
  // Counts are read from DATA on each redraw, so this is enough to show new numbers, and the
  // reload timers are left alone.
  for (PowerUpButton& b : LIST_POWER_UP) b.UpdateUI();
}

void PowerUpManager::Init() {
  if (!connected_ && buBag) {
    connected_ = true;
    eng::UIButton* bag = buBag.get();
    bag->onClick.Add([this, bag] { SetButton(bag); });
  }
  for (PowerUpButton& b : LIST_POWER_UP) b.Init();
  // The group starts closed, so the bag has to be tapped before a power-up can be chosen.
  POWER_UP_UI(false);
  InstallUsedHook();
}

void PowerUpManager::SetButton(eng::UIButton* _bu) {
  if (!_bu || _bu != buBag.get()) return;
  if (isWaitingForPlayerInput) {
    // Cancelling: the toggle reopens the group; make sure it ends open.
    WAITTING_FOR_PLAYER_INPUT(false);
    POWER_UP_UI(true);
  } else {
    POWER_UP_UI(!POWER_UP_UI());
  }
  PlayClick();
}

void PowerUpManager::Update() {
  for (PowerUpButton& b : LIST_POWER_UP) b.Update();
}

void PowerUpManager::InstallUsedHook() {
  // UsedHook is a single shared slot, so installing it again replaces the earlier hook instead of
  // adding a second. Waiting ends even if the power-up has no button in the list.
  PowerUpEffects::UsedHook = [this](POWER_UP _powerup) {
    if (PowerUpButton* b = Get(_powerup)) b->Used();
    WAITTING_FOR_PLAYER_INPUT(false);
  };
}

void PowerUpManager::OnEnable() {
  TheEventManager::OnPowerUpActived.Subscribe(this, &PowerUpManager::HandOnPowerUpActived);
  TheEventManager::OnUpdatePlayerGem.Subscribe(this, &PowerUpManager::HandleOnUpdatePlayerGem);
  InstallUsedHook();
}

void PowerUpManager::OnDisable() {
  TheEventManager::OnPowerUpActived.Unsubscribe(this, &PowerUpManager::HandOnPowerUpActived);
  TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &PowerUpManager::HandleOnUpdatePlayerGem);
  // The hook captures this manager, so it is removed here to keep later effects from calling into
  // a disabled or destroyed one.
  PowerUpEffects::UsedHook = nullptr;
}
