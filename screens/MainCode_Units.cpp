/*
 * Builds and runs a two-tab screen where the player browses towers, buys upgrade items for them
 * with energy, and looks through power-ups. Build creates the widgets and fills the button lists;
 * Open then attaches data and click handlers and makes the first selections. Choosing a tower
 * updates both the stat panel and the item grid, and buying an item redraws both. The parts reach
 * each other through the screen's singleton instance, so they do little or nothing when it is
 * absent. State reads much of its report back from the widgets, so it shows what is drawn.
 */
#include "screens/MainCode_Units.h"

#include <algorithm>

#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "data/TowerUpgradeItemData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ButtonLook.h"
#include "screens/GemBoard.h"
#include "screens/MenuKit.h"
#include "screens/Note.h"
#include "screens/ScreenScene.h"
#include "screens/Shop.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

using TOWER = TheEnumManager::TOWER;
using ITEM = TheEnumManager::TOWER_UPGRADE_ITEMS;
constexpr eng::Color kExtra = eng::Color::Rgb(150, 230, 110);
// Number of levels the arrows cycle through. TOWER_LEVEL values are cast to and from int, so they
// have to run from 0 to kLevels - 1.
constexpr int kLevels = 7;

const TheUnitManager* Units() {
  return TheUnitManager::GetInstance();
}

// Reports 0 when there is no data manager, which a caller cannot tell from an empty balance.
int Energy() {
  const TheDataManager* dm = TheDataManager::GetInstance();
  return dm ? dm->PLAYER_DATA.iPlayerEnergy : 0;
}

MainCode_Units* Screen() {
  return MainCode_Units::GetInstance();
}

std::string Text(const eng::Ref<eng::UIText>& t) {
  return t ? t->text : "";
}

void SetText(const eng::Ref<eng::UIText>& t, const std::string& text) {
  if (t) t->text = text;
}

// State compares the image's colour with kLit to report a target as lit, so any other colour set
// here would read as unlit.
void Light(const eng::Ref<eng::UIImage>& image, bool lit) {
  if (image) image->color = lit ? ScreenScene::kLit : ScreenScene::kGray;
}

// A label on the left of a stat row and its bonus on the right.
eng::UIText* StatLabel(const std::string& name, eng::GameObject* parent, float y, float x, float w,
                       eng::Color colour, eng::UIText::HAlign align) {
  eng::UIText* t =
      UiLayout::Text(name, parent, UiLayout::At({0.5f, 1}, {x, y}, {w, 56}), "", 36, colour);
  t->alignment = align;
  return t;
}

// Moves the choosing ring onto the item at _index after a short wait. It takes an index and not a
// pointer, and looks everything up again after the wait, because the screen may be gone by the
// time the routine resumes.
eng::Routine IeUpdateCirlcePos(int _index) {
  co_await eng::WaitForSeconds{0.01f};
  MainCode_Units* screen = Screen();
  if (!screen) co_return;
  auto& items = screen->thisTowerUpgradeItem;
  if (_index < 0 || _index >= int(items.LIST_BUTTON.size())) co_return;
  const auto& bu = items.LIST_BUTTON[size_t(_index)].buItem;
  auto* ring =
      items.imaChooseCircle ? items.imaChooseCircle->GetComponent<eng::RectTransform>() : nullptr;
  auto* at = bu ? bu->gameObject().GetComponent<eng::RectTransform>() : nullptr;
  if (ring && at)
    ring->anchoredPosition = at->anchoredPosition;  // the ring and items share a parent
}

}  // namespace

// ---- tower list ----

void MainCode_Units::TowerButton::Init() {
  // Gives every tower button its handler and icon, then selects the first one so the info panel
  // and the item grid have a tower to show. The items must already have their data by then, which
  // is why Open runs TowerUpgradeItem::Init first.
  const TheUnitManager* units = Units();
  for (ButtonUI& b : LIST_TOWER_BUTTON) {
    if (!b.buTower) continue;
    // The handler keeps the address of this list entry and looks for it among the current entries.
    // Growing LIST_TOWER_BUTTON after Init could move the entries, and the click would then match
    // none of them.
    const TowerButton::ButtonUI* self = &b;
    b.buTower->onClick.Add([this, self] {
      for (ButtonUI& x : LIST_TOWER_BUTTON)
        if (&x == self) x.Clicked();
    });
    const auto* entry = units ? units->thisTowerManager.Get(b.eTower) : nullptr;
    if (entry)
      if (auto* image = b.buTower->gameObject().GetComponent<eng::UIImage>())
        image->sprite = entry->spiIcon;
  }
  if (!LIST_TOWER_BUTTON.empty()) LIST_TOWER_BUTTON.front().Clicked();
}

// Selects this tower: its button is lit and the others dimmed, the stats go back to level 1, and
// the item grid switches to the same tower. A tower with no entry in the manager passes null data
// on to ShowTowerInfo.
void MainCode_Units::TowerButton::ButtonUI::Clicked() {
  MainCode_Units* screen = Screen();
  if (!screen) return;
  for (ButtonUI& x : screen->thisTowerButton.LIST_TOWER_BUTTON)
    if (x.buTower) ScreenScene::Tint(*x.buTower, x.eTower == eTower);
  const TheUnitManager* units = Units();
  const auto* entry = units ? units->thisTowerManager.Get(eTower) : nullptr;
  screen->thisTowerInfo.ShowTowerInfo(entry ? entry->DATA() : nullptr, TOWER_LEVEL::level_1);
  screen->thisTowerUpgradeItem.eCURRENT_TOWER(eTower);
  MenuKit::PlayClick();
}

// ---- tower info ----

void MainCode_Units::TowerInfo::Init() {
  // The handlers below each copy this lambda, since the local one ends with Init. They share the
  // TowerInfo through the captured pointer, so both arrows step from the level shown last.
  auto browse = [this](int step) {
    // Adding kLevels before the remainder keeps the value from going negative. From level 0, a
    // step of -1 gives (0 - 1 + 7) % 7 = 6, and from level 6 a step of 1 gives 14 % 7 = 0, so the
    // arrows wrap at both ends.
    const int next = (int(TOWER_LEVEL_SHOWN) + step + kLevels) % kLevels;
    ShowTowerInfo(TOWER_DATA, TOWER_LEVEL(next));
    MenuKit::PlayClick();
  };
  if (buNextLevel) buNextLevel->onClick.Add([browse] { browse(1); });
  if (buPreLevel) buPreLevel->onClick.Add([browse] { browse(-1); });
}

// Writes the base stats of one tower at one level, with the upgrade bonus of each in a separate
// label. It recomputes everything from the data, so calling it again with the same tower and level
// refreshes the bonuses after a purchase.
void MainCode_Units::TowerInfo::ShowTowerInfo(const TowerData* _data, TOWER_LEVEL _level) {
  // Both fields are stored before the null check. With null data the old texts stay on screen, but
  // TOWER_DATA is null and State reports an empty kind.
  TOWER_DATA = _data;
  TOWER_LEVEL_SHOWN = _level;
  if (!_data) return;
  const int L = int(_level);
  const auto n = [](float v) { return ScreenScene::Number(v); };
  const auto i = [](int v) { return std::to_string(v); };
  SetText(txtTowerName, _data->strName);
  SetText(txtContent, _data->strContent);
  // Levels count from 0 in the data and from 1 on screen, so L = 0 reads "Level 1". The unlock
  // level below is shifted in the same way.
  SetText(txtLevel, "Level " + i(L + 1));
  SetText(txtDamage, "DAMAGE: " + i(_data->GetBaseDamage(L)));
  SetText(txtHearth, "HEARTH: " + i(_data->GetBaseHp(L)));
  SetText(txtSpeedAttack, "SPEED ATTACK: " + n(_data->GetBaseActtackSpeed(L)));
  SetText(txtRange, "RANGE: " + n(_data->GetBaseRange(L)));
  SetText(txtPrice, "PRICE: " + i(_data->iBaseBuildingPrice));
  SetText(txtLevelUnlock, "UNLOCK AT LEVEL " + i(_data->iLEVEL_UNLOCK() + 1));
  SetText(txtDamageExtra, "(+" + i(_data->GetUpgradingDamage(L)) + ")");
  SetText(txtHearthExtra, "(+" + i(_data->GetUpgradingHp(L)) + ")");
  // Attack speed and price bonuses are shown with a minus sign, as reductions; the other three are
  // shown as additions.
  SetText(txtSpeedAttackExtra, "(-" + n(_data->GetUpgradingAttackSpeed(L)) + ")");
  SetText(txtRangeExtra, "(+" + n(_data->GetUpgradingRange(L)) + ")");
  SetText(txtPriceExtra, "(-" + i(_data->GetUpgradingPriceToBuild()) + ")");
  const TheUnitManager* units = Units();
  // A level without a badge sprite leaves the previous badge in place.
  if (const eng::SpritePath* badge = units ? units->thisTowerLevelSpriteManager.Get(L) : nullptr)
    if (imaLevel) imaLevel->sprite = *badge;
  using TARGET = TheEnumManager::TARGET_OF_TOWER;
  // An only_airforce tower dims the soldier and the tank, and an only_infantry tower dims the
  // aircraft. Any other value lights all three.
  const TARGET t = _data->eTargetOfTower;
  Light(imaSoldier, t != TARGET::only_airforce);
  Light(imaTank, t != TARGET::only_airforce);
  Light(imaAircraft, t != TARGET::only_infantry);
}

// ---- upgrade items ----

bool MainCode_Units::TowerUpgradeItem::ButtonUI::isBought() const {
  // Ownership is kept per tower: the same item can be bought for one tower and not for another, so
  // the answer depends on eTower being current. An item without data counts as not bought.
  return _data && _data->isActived(eTower);
}

// Can be const because it changes only the widgets behind the references. The tick is found by its
// child name, which has to match the "imaBought" given in Build.
void MainCode_Units::TowerUpgradeItem::ButtonUI::Redraw() const {
  if (!buItem) return;
  ScreenScene::Tint(*buItem, isBought());
  if (eng::GameObject* tick = buItem->gameObject().Find("imaBought")) tick->SetActive(isBought());
}

void MainCode_Units::TowerUpgradeItem::ButtonUI::Click() {
  MenuKit::PlayClick();
  MainCode_Units* screen = Screen();
  if (!screen) return;
  auto& items = screen->thisTowerUpgradeItem;
  // Finds its own index by address, so this must be an element of LIST_BUTTON; a copy of the
  // button would select nothing.
  for (size_t k = 0; k < items.LIST_BUTTON.size(); ++k)
    if (&items.LIST_BUTTON[k] == this) items.CURRENT_BUTTON_UI(int(k));
  Redraw();
}

// Switches the whole grid to another tower and returns the selection to the first item.
void MainCode_Units::TowerUpgradeItem::eCURRENT_TOWER(TOWER value) {
  _currentTower = value;
  // Every button gets the new tower before anything is drawn, because isBought reads eTower.
  // Selecting first would tint the buy button by the previous tower's purchases.
  for (ButtonUI& b : LIST_BUTTON) b.eTower = value;
  if (!LIST_BUTTON.empty()) CURRENT_BUTTON_UI(0);
  for (ButtonUI& b : LIST_BUTTON) b.Redraw();
}

// Returns null when the stored index is outside the list, which includes an empty list. The setter
// stores its index unchecked and relies on this test.
const MainCode_Units::TowerUpgradeItem::ButtonUI*
MainCode_Units::TowerUpgradeItem::CURRENT_BUTTON_UI() const {
  return _buttonUi >= 0 && _buttonUi < int(LIST_BUTTON.size()) ? &LIST_BUTTON[size_t(_buttonUi)]
                                                               : nullptr;
}

// Selects an item and fills the name, text and price beside the grid. If the index is out of range
// or the item has no data, the index is still stored, but the texts and the ring stay where they
// were.
void MainCode_Units::TowerUpgradeItem::CURRENT_BUTTON_UI(int index) {
  _buttonUi = index;
  const ButtonUI* b = CURRENT_BUTTON_UI();
  if (!b || !b->DATA()) return;
  SetText(txtName, b->DATA()->strName);
  SetText(txtContent, b->DATA()->strContent);
  SetText(txtPrice, std::to_string(b->DATA()->iWrenchPriceToUpgrade));
  // The buy button is lit while the item is still for sale, the reverse of the item's own tint,
  // which lights once it is bought.
  if (buUpgrade) ScreenScene::Tint(*buUpgrade, !b->isBought());
  if (MainCode_Units* screen = Screen()) screen->StartRoutine(IeUpdateCirlcePos(index));
}

// Looks up the data for each item and connects the clicks. It has to run before a tower is
// selected, since selecting an item without data shows nothing.
void MainCode_Units::TowerUpgradeItem::Init() {
  const TheUnitManager* units = Units();
  for (size_t k = 0; k < LIST_BUTTON.size(); ++k) {
    ButtonUI& b = LIST_BUTTON[k];
    b._data = units ? units->thisTowerUpgradeItemManager.Get(b.eItem) : nullptr;
    if (!b.buItem) continue;
    if (b._data)
      if (auto* icon = b.buItem->gameObject().Find("imaIcon"))
        if (auto* image = icon->GetComponent<eng::UIImage>()) image->sprite = b._data->sprIcon;
    // Captures the index instead of a pointer, so the handler still finds its button if the
    // vector's storage moves.
    b.buItem->onClick.Add([this, k] {
      if (k < LIST_BUTTON.size()) LIST_BUTTON[k].Click();
    });
    // eTower still has the value from Build here; the tower selection that follows in Open sets it
    // and redraws the buttons.
    b.Redraw();
  }
  if (buUpgrade) buUpgrade->onClick.Add([this] { Upgrade(); });
}

// Buys the selected item for the current tower. Nothing happens if there is no selection, data or
// data manager, or if the item is already bought, so a second tap cannot charge twice.
void MainCode_Units::TowerUpgradeItem::Upgrade() {
  const ButtonUI* b = CURRENT_BUTTON_UI();
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!b || !b->DATA() || !dm || b->isBought()) return;
  // The price field is named after a wrench, but the amount is taken from iPlayerEnergy.
  const int price = b->DATA()->iWrenchPriceToUpgrade;
  // A balance equal to the price is enough: 50 energy buys an item at 50 and leaves 0, while 49
  // opens the note and changes nothing.
  if (dm->PLAYER_DATA.iPlayerEnergy < price) {
    Note::Open(Note::NOTE::not_enought_energy);
    eng::Log::Info("not enought gem!!!");
    return;
  }
  dm->PLAYER_DATA.iPlayerEnergy -= price;
  // Activates the item before the redraws below, because they call isBought and read the bonuses
  // from the tower data.
  b->DATA()->Upgrade(_currentTower, true);
  if (buUpgrade) ScreenScene::Tint(*buUpgrade, false);
  for (ButtonUI& x : LIST_BUTTON) x.Redraw();
  // Shows the same tower and level again, so the new bonus appears without moving the player back
  // to level 1.
  if (MainCode_Units* screen = Screen())
    screen->thisTowerInfo.ShowTowerInfo(screen->thisTowerInfo.TOWER_DATA,
                                        screen->thisTowerInfo.TOWER_LEVEL_SHOWN);
  // Posted after the deduction, so a listener that reads the balance gets the new amount.
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  MenuKit::PlayClick();
}

// ---- power-ups ----

void MainCode_Units::PowerUpButton::Element::Init() {
  if (!_buPowerUp) return;
  // The button's address identifies the element. The handler searches List_Element for it, so it
  // does not depend on where the vector keeps its elements.
  const eng::UIButton* self = _buPowerUp.get();
  _buPowerUp->onClick.Add([self] {
    if (MainCode_Units* screen = Screen())
      for (Element& e : screen->thisPowerUpButton.List_Element)
        if (e._buPowerUp.get() == self) e.Show();
  });
  if (_data)
    if (auto* icon = _buPowerUp->gameObject().Find("imaIcon"))
      if (auto* image = icon->GetComponent<eng::UIImage>()) image->sprite = _data->sprIcon;
}

// Makes this power-up the current one: its details go to the info panel, and its button is the
// only one left lit.
void MainCode_Units::PowerUpButton::Element::Show() {
  MenuKit::PlayClick();
  MainCode_Units* screen = Screen();
  if (!screen) return;
  screen->thisPowerUpInfo.DATA(_data);
  screen->thisPowerUpButton.UpdateUI(_buPowerUp.get());
}

// Pairs each button with the power-up of the same index, then shows the first. It appends to
// List_Element and adds handlers, so a second call would double both.
void MainCode_Units::PowerUpButton::Init() {
  const TheUnitManager* units = Units();
  for (size_t k = 0; k < Array_button.size(); ++k) {
    Element e;
    e._buPowerUp = Array_button[k];
    e._data = units ? units->thisPowerUpManager.Get(int(k)) : nullptr;
    List_Element.push_back(e);
  }
  // A separate pass, so that every element is in the list before any of them is connected or
  // shown.
  for (Element& e : List_Element) e.Init();
  if (!List_Element.empty()) List_Element.front().Show();
}

void MainCode_Units::PowerUpButton::UpdateUI(const eng::UIButton* _bu) {
  for (auto& b : Array_button)
    if (b) ScreenScene::Tint(*b, b.get() == _bu);
}

// Stores the power-up and redraws the panel. Null is stored too, but leaves the old texts and icon
// on screen.
void MainCode_Units::PowerUpInfo::DATA(const PowerUpData* value) {
  _data = value;
  if (!value) return;
  SetText(txtName, value->strName);
  SetText(txtContent, value->strContent);
  if (imaIcon) imaIcon->sprite = value->sprIcon;
  // The owned count is read from the player data at the moment of the call and does not follow
  // later changes by itself.
  if (TheDataManager* dm = TheDataManager::GetInstance())
    SetText(txtOwned, "OWNED: " + std::to_string(
                                      dm->PLAYER_DATA.thisPowerupData.Get(value->ePowerUp).iValue));
}

void MainCode_Units::PowerUpInfo::Init() {
  if (buBuy) buBuy->onClick.Add([this] { Buy(); });
}

// Spends nothing here; it opens the shop pop-up at its power-up group.
void MainCode_Units::PowerUpInfo::Buy() {
  MenuKit::PlayClick();
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::shop);
  // The shop instance is looked up only after Show, and if there is none the pop-up keeps whatever
  // group it has.
  if (Shop* shop = Shop::Instance.get()) shop->thisGroupUIManager.ShowUpGroup(Shop::POWER_UP);
}

// ---- the controller ----

void MainCode_Units::Open() {
  thisTowerUpgradeItem.Init();
  thisTowerButton.Init();
  thisTowerInfo.Init();
  thisPowerUpInfo.Init();
  thisPowerUpButton.Init();
  if (buBack)
    buBack->onClick.Add([] {
      ScreenScene::OpenLevelSelection();
      MenuKit::PlayBack();
    });
  if (buCallTowerInfo) buCallTowerInfo->onClick.Add([this] { ShowPanel("tower"); });
  if (buCallPowerUpInfo) buCallPowerUpInfo->onClick.Add([this] { ShowPanel("powerup"); });
  ShowPanel("tower");
}

// Switches between "tower" and "powerup". Any other id plays the click and changes nothing else,
// so tab_ holds one of these two values.
void MainCode_Units::ShowPanel(const std::string& _id) {
  MenuKit::PlayClick();
  if (_id != "tower" && _id != "powerup") return;
  const bool tower = _id == "tower";
  tab_ = _id;
  if (buCallTowerInfo) ScreenScene::Tint(*buCallTowerInfo, tower);
  if (buCallPowerUpInfo) ScreenScene::Tint(*buCallPowerUpInfo, !tower);
  // The upgrade items are not listed because their panel is a child of the tower info panel and is
  // hidden along with it.
  for (auto* panel : {thisTowerButton.objPanel.get(), thisTowerInfo.objPanel.get()})
    if (panel) panel->SetActive(tower);
  for (auto* panel : {thisPowerUpButton.objPanel.get(), thisPowerUpInfo.objPanel.get()})
    if (panel) panel->SetActive(!tower);
  SetText(txtGroupTitle, tower ? "TOWERS" : "POWER-UPS");
  if (tower && thisPowerUpInfo.DATA()) thisPowerUpInfo.DATA(thisPowerUpInfo.DATA());
}

// Describes the open tab only: the tower keys are missing while the power-ups are shown, and the
// other way round. Stat values are the label and its bonus joined, in the form "DAMAGE: 12 (+3)".
nlohmann::json MainCode_Units::State() const {
  nlohmann::json s;
  s["tab"] = tab_;
  s["title"] = Text(txtGroupTitle);
  s["energy"] = Energy();
  if (tab_ == "tower") {
    nlohmann::json towers = nlohmann::json::array();
    for (const auto& b : thisTowerButton.LIST_TOWER_BUTTON)
      towers.push_back(
          {{"tower", eng::EnumName(b.eTower)}, {"lit", ScreenScene::Lit(b.buTower.get())}});
    s["towers"] = towers;
    const TowerInfo& t = thisTowerInfo;
    s["tower"] = {{"kind", t.TOWER_DATA ? std::string(eng::EnumName(t.TOWER_DATA->eTower)) : ""},
                  {"name", Text(t.txtTowerName)},
                  {"level", Text(t.txtLevel)},
                  {"damage", Text(t.txtDamage) + " " + Text(t.txtDamageExtra)},
                  {"hearth", Text(t.txtHearth) + " " + Text(t.txtHearthExtra)},
                  {"speedAttack", Text(t.txtSpeedAttack) + " " + Text(t.txtSpeedAttackExtra)},
                  {"range", Text(t.txtRange) + " " + Text(t.txtRangeExtra)},
                  {"price", Text(t.txtPrice) + " " + Text(t.txtPriceExtra)},
                  {"unlock", Text(t.txtLevelUnlock)},
                  {"targets",
                   {{"soldier", t.imaSoldier && t.imaSoldier->color == ScreenScene::kLit},
                    {"tank", t.imaTank && t.imaTank->color == ScreenScene::kLit},
                    {"aircraft", t.imaAircraft && t.imaAircraft->color == ScreenScene::kLit}}}};
    nlohmann::json items = nlohmann::json::array();
    for (const auto& b : thisTowerUpgradeItem.LIST_BUTTON)
      items.push_back({{"item", eng::EnumName(b.eItem)},
                       {"bought", b.isBought()},
                       {"price", b.DATA() ? b.DATA()->iWrenchPriceToUpgrade : 0}});
    s["items"] = items;
    const auto* chosen = thisTowerUpgradeItem.CURRENT_BUTTON_UI();
    // An empty string means that no item is selected.
    s["chosenItem"] = chosen ? std::string(eng::EnumName(chosen->eItem)) : "";
    s["buyLit"] = ScreenScene::Lit(thisTowerUpgradeItem.buUpgrade.get());
  } else {
    nlohmann::json powerUps = nlohmann::json::array();
    for (const auto& e : thisPowerUpButton.List_Element)
      powerUps.push_back({{"name", e._data ? e._data->strName : ""},
                          {"lit", ScreenScene::Lit(e._buPowerUp.get())}});
    s["powerUps"] = powerUps;
    s["powerUp"] = {{"name", Text(thisPowerUpInfo.txtName)},
                    {"content", Text(thisPowerUpInfo.txtContent)},
                    {"owned", Text(thisPowerUpInfo.txtOwned)}};
  }
  return s;
}

// ---- the scene ----

void MainCode_Units::Build(eng::Engine& engine) {
  const auto [screen, frame] =
      Create(engine, "MainCode_Units", "TOWERS", eng::Color::Rgb(48, 54, 62));
  eng::GameObject* safe = frame.safe;
  screen->buBack = frame.buBack;
  // The frame's title doubles as the group title, so ShowPanel replaces the "TOWERS" passed to
  // Create.
  screen->txtGroupTitle = frame.txtTitle;

  // Energy board, top right: a tap opens the shop.
  GemBoard::Build("GemBoard_energy", safe, UiLayout::At({1, 1}, {-220, -70}, GemBoard::kSize),
                  TheEnumManager::KIND_OF_GEM::energy);

  // Tabs under the title.
  screen->buCallTowerInfo =
      MenuKit::Button("buCallTowerInfo", safe, UiLayout::At({0.5f, 1}, {-180, -175}, {320, 84}),
                      "TOWERS", {"ui/units.svg"});
  screen->buCallPowerUpInfo =
      MenuKit::Button("buCallPowerUpInfo", safe, UiLayout::At({0.5f, 1}, {180, -175}, {320, 84}),
                      "POWER-UPS", {"ui/bag.svg"});

  // Towers tab: the list, left.
  const TheUnitManager* units = Units();
  eng::GameObject* list =
      &UiLayout::Panel("TowerList", safe, ScreenScene::Column(-700, 380, 230, 110))->gameObject();
  screen->thisTowerButton.objPanel = list;
  std::vector<const TowerData*> kinds;
  if (units)
    for (const auto& t : units->thisTowerManager.LIST_TOWER)
      if (t.DATA()) kinds.push_back(t.DATA());
  // Orders the towers by unlock level. The sort is stable, so towers with the same level keep
  // their order from LIST_TOWER. The first one after sorting is the one selected when the screen
  // opens.
  std::stable_sort(kinds.begin(), kinds.end(), [](const TowerData* a, const TowerData* b) {
    return a->iLEVEL_UNLOCK() < b->iLEVEL_UNLOCK();
  });
  for (size_t k = 0; k < kinds.size(); ++k) {
    // Two columns, filled row by row. k = 0 is at (-85, 270), k = 1 at (85, 270) and k = 2 at
    // (-85, 95); k / 2 is an integer division, so both buttons of a pair share a row.
    const float x = k % 2 == 0 ? -85 : 85, y = 270 - float(k / 2) * 175;
    auto* bu = MenuKit::IconButton("buTower_" + std::string(eng::EnumName(kinds[k]->eTower)), list,
                                   UiLayout::At({0.5f, 0.5f}, {x, y}, {150, 150}), {});
    // The button is made without an icon; TowerButton::Init sets it from the tower's entry.
    screen->thisTowerButton.LIST_TOWER_BUTTON.push_back({kinds[k]->eTower, bu});
  }

  // Towers tab: the info panel, centre.
  eng::GameObject* info =
      &UiLayout::Panel("TowerInfo", safe, ScreenScene::Column(-50, 860, 230, 110))->gameObject();
  TowerInfo& ti = screen->thisTowerInfo;
  ti.objPanel = info;
  ti.txtTowerName = UiLayout::Text(
      "txtTowerName", info, UiLayout::At({0.5f, 1}, {0, -50}, {800, 70}), "", 50, UiLayout::kTitle);
  ti.buPreLevel =
      MenuKit::IconButton("buPreLevel", info, UiLayout::At({0.5f, 1}, {-230, -140}, {80, 80}),
                          {"tutorial/arrow_back.svg"});
  ti.imaLevel = UiLayout::Image("imaLevel", info, UiLayout::At({0.5f, 1}, {-110, -140}, {90, 90}),
                                {"ui/tower_level_1.svg"});
  ti.txtLevel =
      UiLayout::Text("txtLevel", info, UiLayout::At({0.5f, 1}, {40, -140}, {200, 60}), "", 44);
  ti.buNextLevel =
      MenuKit::IconButton("buNextLevel", info, UiLayout::At({0.5f, 1}, {230, -140}, {80, 80}),
                          {"tutorial/arrow_next.svg"});
  eng::UIText* content =
      UiLayout::Text("txtContent", info, UiLayout::At({0.5f, 1}, {0, -250}, {780, 110}), "", 30,
                     UiLayout::kText, false);
  ti.txtContent = content;
  const float labelX = -110, extraX = 250;
  // Pairs of pointers to the members, so the loop can create each label and its bonus and store
  // them in the right fields. The order must match names, which supplies the object names.
  const std::pair<eng::Ref<eng::UIText>*, eng::Ref<eng::UIText>*> rows[] = {
      {&ti.txtDamage, &ti.txtDamageExtra},
      {&ti.txtHearth, &ti.txtHearthExtra},
      {&ti.txtSpeedAttack, &ti.txtSpeedAttackExtra},
      {&ti.txtRange, &ti.txtRangeExtra},
      {&ti.txtPrice, &ti.txtPriceExtra}};
  const char* names[] = {"Damage", "Hearth", "SpeedAttack", "Range", "Price"};
  for (size_t r = 0; r < std::size(rows); ++r) {
    // Rows go down in steps of 62: Damage is at -345, Hearth at -407 and Price, the fifth, at
    // -593.
    const float y = -345 - float(r) * 62;
    *rows[r].first = StatLabel(std::string("txt") + names[r], info, y, labelX, 540, UiLayout::kText,
                               eng::UIText::HAlign::left);
    *rows[r].second = StatLabel(std::string("txt") + names[r] + "Extra", info, y, extraX, 200,
                                kExtra, eng::UIText::HAlign::left);
  }
  ti.txtLevelUnlock =
      UiLayout::Text("txtLevelUnlock", info, UiLayout::At({0.5f, 0}, {-150, 60}, {500, 56}), "", 34,
                     UiLayout::kTitle);
  ti.imaSoldier = UiLayout::Image("imaSoldier", info, UiLayout::At({0.5f, 0}, {170, 60}, {80, 80}),
                                  {"ui/target_soldier.svg"});
  ti.imaTank = UiLayout::Image("imaTank", info, UiLayout::At({0.5f, 0}, {260, 60}, {80, 80}),
                               {"ui/target_tank.svg"});
  ti.imaAircraft =
      UiLayout::Image("imaAircraft", info, UiLayout::At({0.5f, 0}, {350, 60}, {80, 80}),
                      {"ui/target_aircraft.svg"});

  // Towers tab: the items, right (inside the info panel's group so they share its tab).
  eng::GameObject* shop =
      &UiLayout::Panel("TowerUpgradeItem", info, ScreenScene::Column(700, 520, 0, 0))->gameObject();
  TowerUpgradeItem& ui = screen->thisTowerUpgradeItem;
  UiLayout::Text("txtItemsTitle", shop, UiLayout::At({0.5f, 1}, {0, -45}, {480, 60}), "ITEMS", 44,
                 UiLayout::kTitle);
  // Five items to a row: k = 4 is at (192, 250) and k = 5 starts the next row at (-192, 150). The
  // cast ITEM(k) needs the enum values to run from 0 without gaps.
  for (int k = 0; k < eng::EnumCount<ITEM>(); ++k) {
    const float x = -192 + float(k % 5) * 96, y = 250 - float(k / 5) * 100;
    eng::UIImage* slot =
        UiLayout::Image("buItem_" + std::string(eng::EnumName(ITEM(k))), shop,
                        UiLayout::At({0.5f, 0.5f}, {x, y}, {88, 88}), {"ui/slot.svg"});
    slot->raycastTarget = true;
    // Init and Redraw find these children by the names "imaIcon" and "imaBought", so a rename has
    // to be made in both places.
    UiLayout::Image("imaIcon", &slot->gameObject(), UiLayout::Fill(8), {});
    UiLayout::Image("imaBought", &slot->gameObject(), UiLayout::At({1, 0}, {-10, 10}, {36, 36}),
                    {"ui/tick.svg"});
    auto* bu = slot->gameObject().AddComponent<eng::UIButton>();
    ButtonLook::Of(*bu);
    // The tower and the data pointer are placeholders, filled in later by eCURRENT_TOWER and Init.
    ui.LIST_BUTTON.push_back({TOWER{}, ITEM(k), nullptr, bu});
  }
  // Starts at the position of item 0, the first selection. It is larger than an 88-unit slot, so
  // it surrounds it.
  ui.imaChooseCircle =
      &UiLayout::Image("imaChooseCircle", shop, UiLayout::At({0.5f, 0.5f}, {-192, 250}, {112, 112}),
                       {"ui/choosing_ring.svg"})
           ->gameObject();
  ui.txtName = UiLayout::Text("txtName", shop, UiLayout::At({0.5f, 0.5f}, {0, 70}, {480, 56}), "",
                              36, UiLayout::kTitle);
  ui.txtContent =
      UiLayout::Text("txtContent", shop, UiLayout::At({0.5f, 0.5f}, {0, -40}, {470, 130}), "", 30,
                     UiLayout::kText, false);
  UiLayout::Image("imaPrice", shop, UiLayout::At({0.5f, 0}, {-90, 210}, {64, 64}),
                  {"ui/icon_energy.svg"});
  eng::UIText* price =
      UiLayout::Text("txtPrice", shop, UiLayout::At({0.5f, 0}, {20, 210}, {140, 64}), "", 46);
  price->alignment = eng::UIText::HAlign::left;
  ui.txtPrice = price;
  ui.buUpgrade = MenuKit::Button("buUpgrade", shop, UiLayout::At({0.5f, 0}, {0, 90}, {300, 96}),
                                 "BUY", {"ui/wrench.svg"});

  // Power-ups tab.
  eng::GameObject* powerList =
      &UiLayout::Panel("PowerUpList", safe, ScreenScene::Column(-620, 380, 230, 110))->gameObject();
  screen->thisPowerUpButton.objPanel = powerList;
  // Without a unit manager the count is 0 and the tab has no buttons.
  const int powerUps = units ? units->thisPowerUpManager.iTotalItem() : 0;
  for (int k = 0; k < powerUps; ++k) {
    eng::UIImage* slot = UiLayout::Image(
        "buPowerUp_" + std::to_string(k), powerList,
        UiLayout::At({0.5f, 1}, {0, -110 - float(k) * 175}, {150, 150}), {"ui/slot.svg"});
    slot->raycastTarget = true;
    UiLayout::Image("imaIcon", &slot->gameObject(), UiLayout::Fill(14), {});
    // Buttons are added in index order, which PowerUpButton::Init relies on when it uses the
    // position in Array_button to look up the power-up.
    screen->thisPowerUpButton.Array_button.push_back(
        slot->gameObject().AddComponent<eng::UIButton>());
  }
  eng::GameObject* powerInfo =
      &UiLayout::Panel("PowerUpInfo", safe, ScreenScene::Column(200, 1100, 230, 110))->gameObject();
  PowerUpInfo& pi = screen->thisPowerUpInfo;
  pi.objPanel = powerInfo;
  // One column about the panel's middle, so a taller panel (4:3) keeps it together.
  const auto middle = [](float y, eng::Vec2 size) {
    return UiLayout::At({0.5f, 0.5f}, {0, y}, size);
  };
  pi.imaIcon = UiLayout::Image("imaIcon", powerInfo, middle(220, {200, 200}), {});
  pi.txtName =
      UiLayout::Text("txtName", powerInfo, middle(70, {1000, 70}), "", 54, UiLayout::kTitle);
  pi.txtContent = UiLayout::Text("txtContent", powerInfo, middle(-40, {960, 140}), "", 34,
                                 UiLayout::kText, false);
  pi.txtOwned = UiLayout::Text("txtOwned", powerInfo, middle(-160, {600, 56}), "", 38);
  pi.buBuy =
      MenuKit::Button("buBuy", powerInfo, middle(-260, {420, 100}), "BUY IN SHOP", {"ui/shop.svg"});
}
